// The dialog plug-in: native GTK open, save and message dialogs.
//
//   open {title?, defaultPath?, directory?, multiple?, filters?}
//     -> a path, a list of paths (multiple), or null when cancelled
//   save {title?, defaultPath?, filters?} -> a path, or null when cancelled
//   message {title?, message, kind?} -> null once dismissed;
//     kind is "info" (the default), "warning" or "error"
//
// A filter is {name, extensions: [...]}; an extension matches file names
// ending in "." and it, without regard to letter case ("*" matches every
// file). The dialogs are modal to the window and answer when closed.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <string_view>

#include "shell/ipc.hpp"

namespace shell {

// The glob GTK matches for one extension: "pdf" -> "*.[pP][dD][fF]".
// GTK 3's file filters compare case-sensitively, hence the brackets; glob
// characters in the extension are taken literally.
std::string extension_glob(std::string_view extension);

// The window the dialogs belong to, or null while there is none.
using ParentWindow = std::function<GtkWindow*()>;

Plugin dialog_plugin(ParentWindow parent);

}  // namespace shell
