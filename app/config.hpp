// The embedded application context: identity, the one window, the
// permission set, the interface files and the window icon. Every value is
// fixed when the program is built; nothing is read at start.
#pragma once

#include <shell/application.hpp>

namespace app_lib {

// The host of the maker's web site, the only one the shell plug-in opens.
inline constexpr const char* maker_host = "vantorel.com";

shell::Context build_context();

// The window's 32 x 32 icon.
shell::RgbaImage window_icon();

}  // namespace app_lib
