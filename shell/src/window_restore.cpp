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
//   - The page may also save the file or restore a window's saved state
//     through the plug-in's commands (window_state.hpp).

#include <memory>

#include "shell/application.hpp"

namespace shell {
namespace {

// Applies the kinds in `flags` of a plan. A window being created takes only
// what differs from its configuration and is shown later as the plan says;
// a running one is also brought out of states the plan does not hold.
void apply(Window& window, const RestorePlan& plan, unsigned flags, bool creating) {
  GtkWindow* w = window.gtk_window();
  if ((flags & state_size) && plan.width > 0 && plan.height > 0)
    gtk_window_resize(w, plan.width, plan.height);
  if ((flags & state_position) && plan.position) {
    gtk_window_set_position(w, GTK_WIN_POS_NONE);
    gtk_window_move(w, plan.position->x, plan.position->y);
  }
  if (flags & state_decorations) gtk_window_set_decorated(w, plan.decorated ? TRUE : FALSE);
  if (flags & state_maximized) {
    if (plan.maximized)
      gtk_window_maximize(w);
    else if (!creating)
      gtk_window_unmaximize(w);
  }
  if (flags & state_fullscreen) window.set_fullscreen(plan.fullscreen);
  if (flags & state_visible) {
    if (creating)
      window.set_initially_visible(plan.visible);
    else if (plan.visible)
      gtk_widget_show(GTK_WIDGET(w));
    else
      gtk_widget_hide(GTK_WIDGET(w));
  }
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
            apply(window, plan_restore(*saved, window.monitors(), window.scale()), all_state_flags,
                  true);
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
        WindowStateHost host{
            .live_windows =
                [&app] {
                  std::vector<std::pair<std::string, LiveWindow>> open;
                  for (const WindowConfig& config : app.context().windows)
                    if (Window* window = app.window(config.label))
                      open.emplace_back(config.label, window->live());
                  return open;
                },
            .is_open = [&app](std::string_view label) { return app.window(label) != nullptr; },
            .restore =
                [&app](std::string_view label, const WindowState& state, unsigned flags) {
                  if (Window* window = app.window(label))
                    apply(*window, plan_restore(state, window->monitors(), window->scale()), flags,
                          false);
                },
        };
        return window_state_commands(store, std::move(host));
      },
  };
}

}  // namespace shell
