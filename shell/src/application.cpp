// Building and running the application on GTK's main loop.
//
// The web view keeps its storage (IndexedDB, local storage, caches,
// cookies) in the local data folder: WebKit is given that one folder as
// both its data and its cache directory, so the folders it writes there
// are the ones the file-system scope denies to the fs plug-in.
//
// The embedded interface is served on the custom scheme. The scheme is
// registered as secure (a secure context, which the interface needs for
// crypto.randomUUID) and CORS-enabled (module scripts are fetched in CORS
// mode, and the page fetches its own dictionary and fonts).

#include "shell/application.hpp"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <utility>

#include "shell/automation.hpp"
#include "shell/plugins.hpp"
#include "shell/pool.hpp"

namespace shell {
namespace {

// The plug-ins of the permission set that the shell has but which carry no
// command of ours: their allowed commands are answered "not supported".
constexpr const char* empty_builtin_plugins[] = {"webview", "image", "menu"};

}  // namespace

[[noreturn]] void fatal(std::string_view message) {
  std::fprintf(stderr, "quillmere: %.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  std::exit(101);
}

std::string start_uri(const Context& context, const WindowConfig& config) {
  return interface_page_uri(context.interface_source, config.page);
}

Builder& Builder::plugin(PluginSpec spec) {
  plugins_.push_back(std::move(spec));
  return *this;
}

Builder& Builder::setup(SetupHook hook) {
  setup_ = std::move(hook);
  return *this;
}

Builder& Builder::invoke_handler(CommandHandler handler) {
  handler_ = std::move(handler);
  return *this;
}

Result<std::unique_ptr<App>> Builder::build(Context context) && {
  auto folders = app_folders();
  if (!folders) return fail("cannot find the application folders: " + folders.error());
  std::unique_ptr<App> app(new App(std::move(context), std::move(folders.value()),
                                   std::move(setup_), std::move(handler_)));
  if (auto started = app->start(); !started) return started.failure();
  for (const PluginSpec& spec : plugins_)
    if (auto added = app->add_plugin(spec); !added) return added.failure();
  return app;
}

App::App(Context context, AppFolders folders, SetupHook setup, CommandHandler handler)
    : context_(std::move(context)),
      folders_(std::move(folders)),
      setup_(std::move(setup)),
      dispatcher_(context_.capability.allowed),
      events_(std::make_shared<EventHub>()),
      resources_(std::make_shared<ResourceTable>()) {
  dispatcher_.set_command_handler(std::move(handler));
}

App::~App() {
  windows_.clear();
  closed_windows_.clear();
  if (web_context_ != nullptr) g_object_unref(web_context_);
  if (gtk_app_ != nullptr) g_object_unref(gtk_app_);
}

Result<Done> App::start() {
  // The event loop: GTK needs its display before anything else.
  if (!gtk_init_check(nullptr, nullptr)) return fail("cannot open the display");
  gtk_app_ = gtk_application_new(context_.identity.identifier.c_str(), G_APPLICATION_NON_UNIQUE);
  if (gtk_app_ == nullptr) return fail("cannot create the GTK application");
  g_signal_connect(gtk_app_, "activate", G_CALLBACK(on_activate), this);

  // The web view's storage folder is created now, so a folder that cannot
  // be made stops the start instead of the author's work going unsaved.
  const std::string data_dir = folders_.local_data.string();
  if (g_mkdir_with_parents(data_dir.c_str(), 0700) != 0)
    return fail("cannot create the folder " + data_dir + ": " + std::strerror(errno));
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", data_dir.c_str(), "base-cache-directory", data_dir.c_str(), nullptr);
  web_context_ = webkit_web_context_new_with_website_data_manager(data);
  WebKitCookieManager* cookies = webkit_website_data_manager_get_cookie_manager(data);
  const std::string cookie_file = (folders_.local_data / "cookies").string();
  webkit_cookie_manager_set_persistent_storage(cookies, cookie_file.c_str(),
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  g_object_unref(data);

  const std::string scheme(app_scheme);
  webkit_web_context_register_uri_scheme(web_context_, scheme.c_str(), on_scheme_request, this,
                                         nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context_);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());

  automation_ = automation::setup(*this);

  // The shell's built-in plug-ins.
  PathPluginFolders paths{
      .app = folders_, .resource = resource_dir(), .temp = std::filesystem::temp_directory_path()};
  dispatcher_.add_plugin(path_plugin(std::move(paths)));
  dispatcher_.add_plugin(event_plugin(events_, "main"));
  dispatcher_.add_plugin(window_plugin(*this, "main"));
  for (const char* id : empty_builtin_plugins)
    dispatcher_.add_plugin(Plugin{.id = id, .commands = {}});
  dispatcher_.add_plugin(app_plugin());
  dispatcher_.add_plugin(resources_plugin(resources_));
  return Done{};
}

Result<Done> App::add_plugin(const PluginSpec& spec) {
  if (!spec.init) return fail("the plug-in " + spec.id + " cannot be initialised");
  auto plugin = spec.init(*this);
  if (!plugin) return fail("the plug-in " + spec.id + " failed to initialise: " + plugin.error());
  dispatcher_.add_plugin(std::move(plugin.value()));
  return Done{};
}

int App::run() {
  int status = g_application_run(G_APPLICATION(gtk_app_), 0, nullptr);
  for (auto& hook : exit_hooks_) hook(*this);
  return status;
}

Window* App::window(std::string_view label) const {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second.get();
}

void App::on_activate(GApplication*, gpointer self) noexcept {
  try {
    static_cast<App*>(self)->activate();
  } catch (const std::exception& e) {
    fatal(std::string("running the application failed: ") + e.what());
  }
}

void App::activate() {
  if (activated_) return;
  activated_ = true;
  if (automation_) {
    // The WebDriver session asks for the window; until then the
    // application has none and must not quit for lack of one.
    g_application_hold(G_APPLICATION(gtk_app_));
    return;
  }
  for (const WindowConfig& config : context_.windows) create_window(config.label, false);
  run_setup();
}

Window* App::create_window(std::string_view label, bool controlled_by_automation) {
  const WindowConfig* config = nullptr;
  for (const WindowConfig& c : context_.windows)
    if (c.label == label) config = &c;
  if (config == nullptr || windows_.contains(label)) return nullptr;

  std::unique_ptr<Window> window(new Window(*this, *config));
  window->build(gtk_app_, web_context_, controlled_by_automation);
  Window* raw = window.get();
  windows_.emplace(config->label, std::move(window));
  for (auto& hook : created_hooks_) hook(*raw);
  raw->load();
  raw->show();

  if (automation_) {
    g_application_release(G_APPLICATION(gtk_app_));
    run_setup();
  }
  return raw;
}

void App::run_setup() {
  if (setup_done_) return;
  setup_done_ = true;
  if (!setup_) return;
  auto done = setup_(*this);
  if (!done) fatal("Failed to setup app: " + done.error());
}

bool App::close_requested(Window& window) {
  for (auto& hook : close_hooks_) hook(window);
  if (events_->has_listeners(close_requested_event)) {
    events_->emit(close_requested_event, Json(nullptr));
    return true;
  }
  before_destroy(window);
  return false;
}

void App::before_destroy(Window& window) {
  for (auto& hook : destroy_hooks_) hook(window);
}

void App::moved(Window& window) {
  for (auto& hook : moved_hooks_) hook(window);
}

void App::destroyed(Window& window) {
  auto it = windows_.find(window.label());
  if (it == windows_.end() || it->second.get() != &window) return;
  // Still inside the window's own destroy signal: keep the object alive
  // until the application ends.
  closed_windows_.push_back(std::move(it->second));
  windows_.erase(it);
}

void App::on_scheme_request(WebKitURISchemeRequest* request, gpointer self) noexcept {
  try {
    static_cast<App*>(self)->serve(request);
  } catch (const std::exception& e) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, e.what());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
  }
}

void App::serve(WebKitURISchemeRequest* request) {
  std::string uri = webkit_uri_scheme_request_get_uri(request);
  const char* path = webkit_uri_scheme_request_get_path(request);
  if (path != nullptr && path == binary_ipc_path) {
    WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
    for (const auto& [label, window] : windows_) {
      if (window->web_view() == view) {
        window->handle_binary_request(request);
        return;
      }
    }
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED,
                                        "IPC request from no window of ours");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  g_object_ref(request);
  // Decompressing the larger files (the script, the dictionary) takes a
  // moment; it runs off the main thread, and the answer comes back to it.
  Pool::shared().submit([request, uri = std::move(uri), table = context_.assets] {
    auto served = std::make_shared<std::optional<assets::Served>>(serve_app_uri(table, uri));
    post_to_main([request, uri, served] {
      if (!*served) {
        GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no embedded file answers %s",
                                    uri.c_str());
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        g_object_unref(request);
        return;
      }
      const std::pair<std::string, std::string> headers[] = {
          {"Content-Security-Policy", std::string(app_content_security_policy)}};
      finish_scheme_request(request, std::move((*served)->bytes), 200, "OK",
                            std::string((*served)->media_type), headers);
      g_object_unref(request);
    });
  });
}

Plugin window_plugin(App& app, std::string label) {
  Plugin plugin{.id = "window", .commands = {}};
  plugin.commands["is_fullscreen"] = [&app, label](const CallPtr& call) {
    Window* window = app.window(label);
    if (window == nullptr) {
      call->reject("the window " + label + " is closed");
      return;
    }
    call->resolve(Json(window->is_fullscreen()));
  };
  plugin.commands["set_fullscreen"] = [&app, label](const CallPtr& call) {
    const Json& args = call->args();
    auto value = args.is_object() ? args.find("value") : args.end();
    if (value == args.end() || !value->is_boolean()) {
      call->reject("set_fullscreen: the argument `value` must be true or false");
      return;
    }
    Window* window = app.window(label);
    if (window == nullptr) {
      call->reject("the window " + label + " is closed");
      return;
    }
    window->set_fullscreen(value->get<bool>());
    call->resolve(Json(nullptr));
  };
  plugin.commands["destroy"] = [&app, label](const CallPtr& call) {
    // Answer first: once the window is gone its page cannot take the
    // answer any more.
    call->resolve(Json(nullptr));
    post_to_main([&app, label] {
      if (Window* window = app.window(label)) window->destroy();
    });
  };
  return plugin;
}

}  // namespace shell
