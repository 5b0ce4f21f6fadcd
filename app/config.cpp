// The configuration the shell is built with.

#include "config.hpp"

#include <shell/assets.hpp>
#include <shell/capability.hpp>
#include <shell/folders.hpp>
#include <shell/plugins.hpp>

// Set by the development build only (CMake option QUILL_DEV_SERVER).
#ifndef QUILL_DEV_SERVER
#define QUILL_DEV_SERVER 0
#endif

namespace app_lib {
namespace {

shell::WindowConfig main_window() {
  shell::WindowConfig w;
  // The dialog plug-in finds its parent window by asking the application for "main", so this label
  // and that lookup have to change together.
  w.label = "main";
  w.title = "Quillmere";
  w.page = "index.html";
  w.width = 1280;
  w.height = 820;
  w.min_width = 900;
  w.min_height = 600;
  w.centered = true;
  w.background = shell::Rgba{.r = 0x16, .g = 0x22, .b = 0x2f, .a = 0xff};
  w.resizable = true;
  w.maximizable = true;
  w.minimizable = true;
  w.closable = true;
  w.decorations = true;
  w.visible = true;
  w.focus = true;
  w.fullscreen = false;
  w.maximized = false;
  w.transparent = false;
  w.always_on_top = false;
  w.always_on_bottom = false;
  w.visible_on_all_workspaces = false;
  w.skip_taskbar = false;
  return w;
}

}  // namespace

shell::Context build_context() {
  shell::Context context;
  context.identity = shell::Identity{
      .product_name = std::string(shell::app_name),
      .version = std::string(shell::app_version),
      .identifier = std::string(shell::app_identifier),
      .description = "A desktop application for writing novels",
      .executable = "quillmere",
  };
  // The context tests require exactly one window here and take the start address from it.
  context.windows = {main_window()};
  // The fs plug-in builds its scope from this capability when it is initialised, so the capability
  // must be in the context before the application is built.
  context.capability = shell::app_capability();
  context.assets = shell::assets::embedded();
  context.icon = window_icon();
  context.shell_open_scope = shell::shell_open_pattern(maker_host);
  // The macro is 0 unless the build defines it, so the choice is made at compile time; the
  // embedded assets are set in both cases.
  context.interface_source =
      QUILL_DEV_SERVER ? shell::InterfaceSource::DevServer : shell::InterfaceSource::Embedded;
  return context;
}

}  // namespace app_lib
