// The permission set of the main window: the plug-in commands the
// interface may invoke, and the file-system scope.
//
// Some plug-ins listed here are not registered (tray) or implement only
// the commands the interface uses; the dispatcher answers the rest with
// "not found" or "is not supported". `close` is deliberately absent from
// the window commands: the interface ends the window with `destroy`.
#include "shell/capability.hpp"

namespace shell {

Capability app_capability() {
  Capability c;
  c.allowed = {
      {"app",
       {"name", "version", "identifier", "bundle_type", "supports_multiple_windows",
        "register_listener", "remove_listener", "shell_version"}},
      {"dialog", {"open", "save", "message"}},
      {"event", {"listen", "unlisten", "emit", "emit_to"}},
      {"fs",
       {"exists", "mkdir", "open", "read_dir", "read_file", "read_text_file",
        "read_text_file_lines", "read_text_file_lines_next", "remove", "write", "write_file",
        "write_text_file"}},
      {"image", {"new", "from_bytes", "from_path", "rgba", "size"}},
      {"log", {"log"}},
      {"menu",
       {"new",
        "append",
        "prepend",
        "insert",
        "remove",
        "remove_at",
        "items",
        "get",
        "popup",
        "create_default",
        "set_as_app_menu",
        "set_as_window_menu",
        "set_as_help_menu_for_nsapp",
        "set_as_windows_menu_for_nsapp",
        "text",
        "set_text",
        "is_enabled",
        "set_enabled",
        "set_accelerator",
        "is_checked",
        "set_checked",
        "set_icon"}},
      {"path",
       {"resolve_directory", "resolve", "normalize", "join", "dirname", "extname", "basename",
        "is_absolute"}},
      {"resources", {"close"}},
      {"shell", {"open"}},
      {"tray",
       {"new", "get_by_id", "remove_by_id", "set_icon", "set_menu", "set_tooltip", "set_title",
        "set_visible", "set_temp_dir_path", "set_icon_as_template", "set_icon_with_as_template",
        "set_show_menu_on_left_click"}},
      {"webview",
       {"get_all_webviews", "webview_position", "webview_size", "internal_toggle_devtools"}},
      {"window-state", {"filename", "restore_state", "save_window_state"}},
      {"window",
       {"get_all_windows",
        "scale_factor",
        "inner_position",
        "outer_position",
        "inner_size",
        "outer_size",
        "is_fullscreen",
        "is_maximized",
        "is_minimized",
        "is_focused",
        "is_decorated",
        "is_resizable",
        "is_maximizable",
        "is_minimizable",
        "is_closable",
        "is_visible",
        "is_enabled",
        "is_always_on_top",
        "title",
        "current_monitor",
        "primary_monitor",
        "monitor_from_point",
        "available_monitors",
        "cursor_position",
        "theme",
        "activity_name",
        "scene_identifier",
        "internal_toggle_maximize",
        "set_fullscreen",
        "destroy"}},
  };

  ScopePatterns& global = c.fs_scope.global;
  global.allow = {"$APPCONFIG",    "$APPCONFIG/**",    "$APPDATA",  "$APPDATA/**",
                  "$APPLOCALDATA", "$APPLOCALDATA/**", "$APPCACHE", "$APPCACHE/**",
                  "$APPLOG",       "$APPLOG/**"};
  // The web view's own storage, which it keeps in the local data folder.
  global.deny = {"$APPLOCALDATA/CacheStorage/**",     "$APPLOCALDATA/cookies",
                 "$APPLOCALDATA/hsts-storage.sqlite", "$APPLOCALDATA/serviceworkers/**",
                 "$APPLOCALDATA/WebKitCache/**",      "$APPLOCALDATA/databases/**",
                 "$APPLOCALDATA/localstorage/**",     "$APPLOCALDATA/mediakeys/**",
                 "$APPLOCALDATA/storage/**"};
  for (const char* command : {"exists", "mkdir", "open", "read_dir", "read_file", "read_text_file",
                              "remove", "write", "write_file", "write_text_file"}) {
    c.fs_scope.commands[command] = ScopePatterns{{"/**", "**"}, {}};
  }
  return c;
}

}  // namespace shell
