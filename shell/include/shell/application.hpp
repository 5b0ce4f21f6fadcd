// The application: what it is built with, how it is put together, and its
// life on the GTK main loop.
//
// Life of an application:
//   1. A Builder collects the plug-ins, the setup hook and the command
//      handler.
//   2. build() makes the App from the builder and the context: the event
//      loop, the built-in plug-ins (path, event, window, webview, app,
//      resources, image, menu), then each registered plug-in initialised in
//      the order it was added.
//   3. run() runs the loop. When it reports ready, every configured window
//      is created and shown on its page, then the setup hook runs. When the
//      last window has gone the exit hooks run and run() returns.
//
// Plug-ins take part in the window's life through hooks: when a window has
// been created (before it is first shown), when the user asks to close it,
// just before it is destroyed, and at exit.
//
// Everything here runs on the main thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/assets.hpp"
#include "shell/capability.hpp"
#include "shell/dispatcher.hpp"
#include "shell/events.hpp"
#include "shell/folders.hpp"
#include "shell/ipc.hpp"
#include "shell/origins.hpp"
#include "shell/resources.hpp"
#include "shell/result.hpp"
#include "shell/window.hpp"

namespace shell {

struct Identity {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::string description;
  std::string executable;
};

// Everything the shell is built with, fixed when the program is built.
struct Context {
  Identity identity;
  std::vector<WindowConfig> windows;
  Capability capability;
  std::span<const assets::Entry> assets;
  RgbaImage icon;
  // The shell plug-in's open scope, a regular expression.
  std::string shell_open_scope;
  // Where the window loads the interface from; only the development
  // build's context names the development server.
  InterfaceSource interface_source = InterfaceSource::Embedded;
};

// The address the web view of the window `config` is given at start.
std::string start_uri(const Context& context, const WindowConfig& config);

class App;

// A plug-in as registered on the builder: its id and how to make it once
// the application exists. `init` may register hooks on the App.
struct PluginSpec {
  std::string id;
  std::function<Result<Plugin>(App&)> init;
};

using SetupHook = std::function<Result<Done>(App&)>;
using WindowHook = std::function<void(Window&)>;
using ExitHook = std::function<void(App&)>;

class Builder {
 public:
  Builder& plugin(PluginSpec spec);
  Builder& setup(SetupHook hook);
  Builder& invoke_handler(CommandHandler handler);

  // Fails with the reason when the event loop cannot start or a plug-in
  // cannot be initialised.
  Result<std::unique_ptr<App>> build(Context context) &&;

 private:
  std::vector<PluginSpec> plugins_;
  SetupHook setup_;
  CommandHandler handler_;
};

class App {
 public:
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Runs the event loop until the application exits; returns the exit
  // status. Fatal failures of the setup hook end the process here.
  int run();

  const Context& context() const { return context_; }
  const AppFolders& folders() const { return folders_; }
  Dispatcher& dispatcher() { return dispatcher_; }
  const std::shared_ptr<EventHub>& events() const { return events_; }
  // What the page holds by resource id; emptied when it loads a new document.
  const std::shared_ptr<ResourceTable>& resources() const { return resources_; }

  // The live window with this label, or null.
  Window* window(std::string_view label) const;

  // Registers and initialises a plug-in while the application runs.
  Result<Done> add_plugin(const PluginSpec& spec);

  void on_window_created(WindowHook hook) { created_hooks_.push_back(std::move(hook)); }
  void on_close_requested(WindowHook hook) { close_hooks_.push_back(std::move(hook)); }
  void on_before_destroy(WindowHook hook) { destroy_hooks_.push_back(std::move(hook)); }
  // After the window's outer position changed.
  void on_moved(WindowHook hook) { moved_hooks_.push_back(std::move(hook)); }
  void on_exit(ExitHook hook) { exit_hooks_.push_back(std::move(hook)); }

  // Creates the configured window `label` (used by the automation session,
  // whose web views must be made at its request). Null when there is no
  // such window in the configuration or it already exists.
  Window* create_window(std::string_view label, bool controlled_by_automation);

  WebKitWebContext* web_context() const { return web_context_; }

 private:
  friend class Builder;
  friend class Window;
  App(Context context, AppFolders folders, SetupHook setup, CommandHandler handler);

  Result<Done> start();
  void activate();
  void run_setup();

  // Window callbacks.
  bool close_requested(Window& window);
  void before_destroy(Window& window);
  void moved(Window& window);
  void destroyed(Window& window);
  void serve(WebKitURISchemeRequest* request);

  static void on_activate(GApplication*, gpointer self) noexcept;
  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer self) noexcept;

  Context context_;
  AppFolders folders_;
  SetupHook setup_;
  Dispatcher dispatcher_;
  std::shared_ptr<EventHub> events_;
  std::shared_ptr<ResourceTable> resources_;
  GtkApplication* gtk_app_ = nullptr;
  WebKitWebContext* web_context_ = nullptr;
  std::map<std::string, std::unique_ptr<Window>, std::less<>> windows_;
  std::vector<std::unique_ptr<Window>> closed_windows_;
  std::vector<WindowHook> created_hooks_;
  std::vector<WindowHook> close_hooks_;
  std::vector<WindowHook> destroy_hooks_;
  std::vector<WindowHook> moved_hooks_;
  std::vector<ExitHook> exit_hooks_;
  bool activated_ = false;
  bool setup_done_ = false;
  bool automation_ = false;
};

// The window plug-in: is_fullscreen, set_fullscreen {value}, destroy, for
// the window `label`.
Plugin window_plugin(App& app, std::string label);

// The window-state plug-in: reads the state file when initialised, applies
// each window's saved entry when it is created, tracks moves, refreshes an
// entry when its window is asked to close or is destroyed, and writes the
// file at exit.
PluginSpec window_state_plugin();

// Ends the process after a fatal failure: the message on standard error,
// exit status 101.
[[noreturn]] void fatal(std::string_view message);

}  // namespace shell
