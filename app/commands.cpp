// The command handler of the two typesetting commands.

#include "commands.hpp"

#include <cstring>
#include <string>

#include "typeset_commands.hpp"

namespace app_lib {
namespace {

constexpr std::string_view typeset_preview = "typeset_preview";
constexpr std::string_view typeset_pdf = "typeset_pdf";

// The size test has to come first: memcmp reads a.size() bytes from both views, so "typeset_pd"
// (10 bytes) against "typeset_pdf" (11) must be settled before it.
bool same_bytes(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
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
      // True means taken, not successful: a call with wrong arguments has already been rejected in
      // here, so the caller must not answer it.
      start_typeset_preview(call);
      return true;
    case AppCommand::TypesetPdf:
      start_typeset_pdf(call);
      return true;
    case AppCommand::None:
      break;
  }
  return false;
}

}  // namespace app_lib
