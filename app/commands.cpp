// The command handler of the two typesetting commands.
//
// The typesetter is not part of this build yet: both commands are
// recognised and answer with a rejection that says so, from a task of
// their own, as the real commands will.

#include "commands.hpp"

#include <shell/pool.hpp>

#include <cstring>
#include <string>

namespace app_lib {
namespace {

constexpr std::string_view typeset_preview = "typeset_preview";
constexpr std::string_view typeset_pdf = "typeset_pdf";

bool same_bytes(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

void start_unavailable(std::string_view command, const shell::CallPtr& call) {
  std::string message(command);
  message += ": the typesetter is not built into this version of Quillmere";
  shell::Pool::shared().submit([call, message = std::move(message)] { call->reject(message); });
}

}  // namespace

AppCommand app_command(std::string_view name) {
  if (same_bytes(name, typeset_preview)) return AppCommand::TypesetPreview;
  if (same_bytes(name, typeset_pdf)) return AppCommand::TypesetPdf;
  return AppCommand::None;
}

bool handle_command(std::string_view name, const shell::CallPtr& call) {
  switch (app_command(name)) {
    case AppCommand::TypesetPreview:
      start_unavailable(typeset_preview, call);
      return true;
    case AppCommand::TypesetPdf:
      start_unavailable(typeset_pdf, call);
      return true;
    case AppCommand::None:
      break;
  }
  return false;
}

}  // namespace app_lib
