// The window-state plug-in: the state file's rules wired to the live GTK
// window.
//
//   - Initialised: the file is read (an unreadable file gives no entries).
//   - A window is created: its saved entry, if any, is applied before it is
//     first shown; a window without one gets an entry from its live state.
//   - It moves: the old position is kept as prev_x/prev_y.
//   - It is asked to close, or is about to be destroyed: its entry is
//     refreshed from the live window, while the window still exists.
//   - Exit: the entries of windows still open are refreshed and the whole
//     map is written. A failure to write is ignored.

#include <memory>

#include "shell/application.hpp"

namespace shell {
namespace {

void apply(Window& window, const RestorePlan& plan) {
  GtkWindow* w = window.gtk_window();
  if (plan.width > 0 && plan.height > 0) gtk_window_resize(w, plan.width, plan.height);
  if (plan.position) {
    gtk_window_set_position(w, GTK_WIN_POS_NONE);
    gtk_window_move(w, plan.position->x, plan.position->y);
  }
  gtk_window_set_decorated(w, plan.decorated ? TRUE : FALSE);
  if (plan.maximized) gtk_window_maximize(w);
  if (plan.fullscreen) gtk_window_fullscreen(w);
  window.set_initially_visible(plan.visible);
}

void refresh(WindowStateStore& store, const Window& window) {
  LiveWindow live = window.live();
  store.update(
      window.label(), [&] { return state_from_window(live); },
      [&](WindowState& state) { refresh_from_window(state, live); });
}

}  // namespace

PluginSpec window_state_plugin() {
  return PluginSpec{
      .id = "window-state",
      .init = [](App& app) -> Result<Plugin> {
        auto store = std::make_shared<WindowStateStore>(window_state_path(app.folders()));
        store->load();

        app.on_window_created([store](Window& window) {
          if (auto saved = store->get(window.label())) {
            apply(window, plan_restore(*saved, window.monitors(), window.scale()));
          } else {
            LiveWindow live = window.live();
            store->update(
                window.label(), [&] { return state_from_window(live); }, [](WindowState&) {});
          }
        });
        app.on_moved([store](Window& window) {
          LiveWindow live = window.live();
          store->update(
              window.label(), [&] { return state_from_window(live); },
              [&](WindowState& state) {
                record_move(state, Position{live.x, live.y}, window.restoring(),
                            window.is_minimized());
              });
        });
        app.on_close_requested([store](Window& window) { refresh(*store, window); });
        app.on_before_destroy([store](Window& window) { refresh(*store, window); });
        app.on_exit([store](App& a) {
          for (const WindowConfig& config : a.context().windows)
            if (Window* window = a.window(config.label)) refresh(*store, *window);
          // Failures at exit are ignored: there is nobody left to tell.
          (void)store->save();
        });
        // Its commands are allowed but not provided; the dispatcher answers
        // them "not supported".
        return Plugin{.id = "window-state", .commands = {}};
      },
  };
}

}  // namespace shell
