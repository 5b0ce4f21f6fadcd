// The application's own IPC commands, which are not plug-in commands:
// `typeset_preview` and `typeset_pdf`.
#pragma once

#include <shell/ipc.hpp>
#include <string_view>

namespace app_lib {

enum class AppCommand { None, TypesetPreview, TypesetPdf };

// Which command `name` is. Names are compared byte for byte, length
// first: a name that differs in one letter, in case, or by a trailing
// byte is no command of ours.
AppCommand app_command(std::string_view name);

// The command handler: starts the command's task without waiting for it
// and answers true, or answers false for any other name and leaves the call
// alone (the shell rejects it as not found).
bool handle_command(std::string_view name, const shell::CallPtr& call);

}  // namespace app_lib
