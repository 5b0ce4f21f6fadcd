// The window "main" and its web view.
//
// The GTK window carries the configured title, size, minimum size, icon and
// background. The web view paints the same background before the first
// page, so nothing white flashes while the interface loads.
//
// What the page may do:
//   - Every frame may navigate only within the interface's origins (the
//     app's, and the development server's in the development build; plus the
//     empty documents frames start with, and blob addresses the page made
//     itself). WebKit's policy signal does not tell the top frame from the
//     others, so the rule covers all of them: no content from elsewhere
//     ever runs in the window.
//   - New windows are refused.
//   - IPC messages are answered only while the top document is on an
//     interface origin. WebKit's script-message signal does not name the frame
//     that sent a message; with the navigation rule above, every frame
//     that can send one holds the interface's own document.
//
// Units: GTK works in logical pixels; the window-state file keeps physical
// pixels, so sizes and positions are multiplied by the scale factor on the
// way out and divided on the way in.

#include "shell/window.hpp"

#include <glib.h>
#include <libsoup/soup.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "shell/application.hpp"

namespace shell {
namespace {

template <auto Release>
struct Releaser {
  template <class P>
  void operator()(P* p) const noexcept {
    if (p != nullptr) Release(p);
  }
};
void free_g(void* p) noexcept { g_free(p); }
void unref_g(void* p) noexcept { g_object_unref(p); }
using GText = std::unique_ptr<char, Releaser<free_g>>;

template <class T>
using GObj = std::unique_ptr<T, Releaser<unref_g>>;

// The script every top-level document of the app starts with: the flag by
// which the interface knows it runs in the desktop shell.
constexpr const char* desktop_flag_script =
    "window.__QUILLMERE__ = Object.freeze({ desktop: true });";

// The name of the script message handler: window.webkit.messageHandlers.quillmere.
constexpr const char* message_handler = "quillmere";

std::int32_t clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::uint32_t clamp_u32(std::int64_t v) {
  return static_cast<std::uint32_t>(
      std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::uint32_t>::max()));
}

// Floor division, so a position just left of the origin stays left of it.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::string js_to_string(JSCValue* value) {
  GText text{jsc_value_to_string(value)};
  return text ? std::string(text.get()) : std::string();
}

// The raw bytes of an ArrayBuffer or typed array (only the viewed part).
std::optional<Bytes> js_bytes(JSCValue* value) {
  if (jsc_value_is_array_buffer(value)) {
    gsize size = 0;
    auto* data = static_cast<const std::uint8_t*>(jsc_value_array_buffer_get_data(value, &size));
    if (size == 0 || data == nullptr) return Bytes{};
    return Bytes(data, data + size);
  }
  if (jsc_value_is_typed_array(value)) {
    gsize length = 0;
    auto* data = static_cast<const std::uint8_t*>(jsc_value_typed_array_get_data(value, &length));
    gsize size = jsc_value_typed_array_get_size(value);
    if (size == 0 || data == nullptr) return Bytes{};
    return Bytes(data, data + size);
  }
  return std::nullopt;
}

JSCValue* js_from_json(JSCContext* js, const Value& value) {
  const std::string text = json_text(value).value_or("null");
  return jsc_value_new_from_json(js, text.c_str());
}

void free_bytes(gpointer data) noexcept { delete static_cast<Bytes*>(data); }

// Reads a request body to its end. The body WebKit gives a scheme request
// is already in memory, so this does not wait on anything.
std::optional<Bytes> read_all(GInputStream* stream) {
  Bytes bytes;
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    GError* error = nullptr;
    gssize n = g_input_stream_read(stream, chunk, sizeof chunk, nullptr, &error);
    if (n < 0) {
      g_clear_error(&error);
      return std::nullopt;
    }
    if (n == 0) return bytes;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
}

using Headers = std::vector<std::pair<std::string, std::string>>;

// The CORS headers that let a page on the development server read an
// answer of the app's scheme; none for the interface's own origin.
Headers cors_headers(const std::optional<std::string>& caller) {
  if (!caller) return {};
  return {{"Access-Control-Allow-Origin", *caller},
          {"Access-Control-Expose-Headers", std::string(channels_header)},
          {"Vary", "Origin"}};
}

void finish_http(WebKitURISchemeRequest* request,
                 const HttpReply& http,
                 const std::optional<std::string>& caller) {
  Headers headers = cors_headers(caller);
  headers.emplace_back(std::string(channels_header), http.channels);
  finish_scheme_request(request, http.body, http.status,
                        http.status == 200 ? "OK" : "Command failed", http.content_type, headers);
}

// The answer to a CORS preflight from the development server: a POST with
// the invocation header may follow.
void finish_preflight(WebKitURISchemeRequest* request, const std::string& caller) {
  Headers headers = cors_headers(caller);
  headers.emplace_back("Access-Control-Allow-Methods", "POST");
  headers.emplace_back("Access-Control-Allow-Headers",
                       std::string(invoke_header) + ", Content-Type");
  finish_scheme_request(request, {}, 204, "No Content", "text/plain", headers);
}

}  // namespace

void finish_scheme_request(WebKitURISchemeRequest* request,
                           Bytes body,
                           unsigned status,
                           const char* reason,
                           const std::string& content_type,
                           std::span<const std::pair<std::string, std::string>> headers) {
  auto* owned = new Bytes(std::move(body));
  const auto length = static_cast<gint64>(owned->size());
  GBytes* data = g_bytes_new_with_free_func(owned->data(), owned->size(), free_bytes, owned);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(data);
  g_bytes_unref(data);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, length);
  g_object_unref(stream);
  webkit_uri_scheme_response_set_status(response, status, reason);
  webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
  SoupMessageHeaders* soup_headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(soup_headers, "Content-Type", content_type.c_str());
  for (const auto& [name, value] : headers) {
    soup_message_headers_append(soup_headers, name.c_str(), value.c_str());
  }
  // The response takes the headers over.
  webkit_uri_scheme_response_set_http_headers(response, soup_headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
}

RestorePlan plan_restore(const WindowState& state, std::span<const Rect> monitors, int scale) {
  scale = std::max(scale, 1);
  RestorePlan plan;
  plan.width = static_cast<int>(state.width / static_cast<std::uint32_t>(scale));
  plan.height = static_cast<int>(state.height / static_cast<std::uint32_t>(scale));
  if (auto at = restore_position(state, monitors))
    plan.position = Position{clamp32(floor_div(at->x, scale)), clamp32(floor_div(at->y, scale))};
  plan.maximized = state.maximized;
  plan.fullscreen = state.fullscreen;
  plan.decorated = state.decorated;
  plan.visible = state.visible;
  return plan;
}

Window::Window(App& app, WindowConfig config) : app_(app), config_(std::move(config)) {}

Window::~Window() {
  if (page_) page_->close();
  if (content_ != nullptr) {
    g_signal_handlers_disconnect_by_data(content_, this);
    g_object_unref(content_);
  }
  if (!destroyed_ && window_ != nullptr) {
    g_signal_handlers_disconnect_by_data(window_, this);
    if (web_view_ != nullptr) g_signal_handlers_disconnect_by_data(web_view_, this);
    gtk_widget_destroy(GTK_WIDGET(window_));
  }
}

void Window::build(GtkApplication* application,
                   WebKitWebContext* context,
                   bool controlled_by_automation) {
  window_ = GTK_WINDOW(gtk_application_window_new(application));
  gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(window_), FALSE);
  gtk_window_set_title(window_, config_.title.c_str());
  gtk_window_set_default_size(window_, config_.width, config_.height);
  if (config_.min_width > 0 || config_.min_height > 0) {
    GdkGeometry hints{};
    hints.min_width = config_.min_width;
    hints.min_height = config_.min_height;
    gtk_window_set_geometry_hints(window_, nullptr, &hints, GDK_HINT_MIN_SIZE);
  }
  gtk_window_set_position(window_, config_.centered ? GTK_WIN_POS_CENTER : GTK_WIN_POS_NONE);
  gtk_window_set_resizable(window_, config_.resizable);
  gtk_window_set_deletable(window_, config_.closable);
  gtk_window_set_decorated(window_, config_.decorations);
  gtk_window_set_accept_focus(window_, config_.focus);
  gtk_window_set_keep_above(window_, config_.always_on_top);
  gtk_window_set_keep_below(window_, config_.always_on_bottom);
  gtk_window_set_skip_taskbar_hint(window_, config_.skip_taskbar);
  if (config_.visible_on_all_workspaces) gtk_window_stick(window_);
  if (config_.maximized) gtk_window_maximize(window_);
  if (config_.fullscreen) gtk_window_fullscreen(window_);

  const Rgba& bg = config_.background;
  {
    // The window's own background, painted before the web view has drawn
    // anything.
    char css[96];
    std::snprintf(css, sizeof css, "window { background-color: #%02x%02x%02x; }", bg.r, bg.g, bg.b);
    GObj<GtkCssProvider> provider{gtk_css_provider_new()};
    gtk_css_provider_load_from_data(provider.get(), css, -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window_)),
                                   GTK_STYLE_PROVIDER(provider.get()),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }

  const RgbaImage& icon = app_.context().icon;
  if (icon.width > 0 && icon.height > 0 &&
      icon.pixels.size() ==
          static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height) * 4) {
    // The pixels are static data, so the picture may borrow them.
    GObj<GdkPixbuf> pixbuf{gdk_pixbuf_new_from_data(icon.pixels.data(), GDK_COLORSPACE_RGB, TRUE, 8,
                                                    icon.width, icon.height, icon.width * 4,
                                                    nullptr, nullptr)};
    gtk_window_set_icon(window_, pixbuf.get());
  }

  content_ = webkit_user_content_manager_new();
  g_signal_connect(content_, "script-message-with-reply-received::quillmere",
                   G_CALLBACK(on_script_message), this);
  webkit_user_content_manager_register_script_message_handler_with_reply(content_, message_handler,
                                                                         nullptr);
  WebKitUserScript* flag =
      webkit_user_script_new(desktop_flag_script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content_, flag);
  webkit_user_script_unref(flag);
  const std::string redirect = dev_server_fetch_script(app_.context().interface_source);
  if (!redirect.empty()) {
    WebKitUserScript* script =
        webkit_user_script_new(redirect.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content_, script);
    webkit_user_script_unref(script);
  }

  web_view_ = WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content_,
      "is-controlled-by-automation", controlled_by_automation ? TRUE : FALSE, nullptr));
  GdkRGBA background{bg.r / 255.0, bg.g / 255.0, bg.b / 255.0, bg.a / 255.0};
  webkit_web_view_set_background_color(web_view_, &background);

  WebKitSettings* settings = webkit_web_view_get_settings(web_view_);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
  // The page is a long run of text edited a key at a time: painting the few
  // changed lines straight into the window reaches the screen a frame sooner
  // than compositing layers, by far so where OpenGL is drawn in software.
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

  page_ = PageLink::create([view = web_view_](const std::string& script) {
    webkit_web_view_evaluate_javascript(view, script.data(), static_cast<gssize>(script.size()),
                                        nullptr, nullptr, nullptr, nullptr, nullptr);
  });

  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(web_view_));

  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(on_configure), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(on_window_state), this);
  g_signal_connect(window_, "map-event", G_CALLBACK(on_map), this);
  g_signal_connect(web_view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(web_view_, "create", G_CALLBACK(on_create), this);
  g_signal_connect(web_view_, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(web_view_, "web-process-terminated", G_CALLBACK(on_web_process_terminated),
                   this);
  g_signal_connect(web_view_, "close", G_CALLBACK(on_view_close), this);
}

void Window::load() {
  webkit_web_view_load_uri(web_view_, start_uri(app_.context(), config_).c_str());
}

void Window::show() {
  gtk_widget_show(GTK_WIDGET(web_view_));
  if (!initially_visible_) return;
  gtk_widget_show(GTK_WIDGET(window_));
  if (config_.focus) gtk_window_present(window_);
}

void Window::set_fullscreen(bool on) {
  if (destroyed_) return;
  if (on)
    gtk_window_fullscreen(window_);
  else
    gtk_window_unfullscreen(window_);
}

void Window::destroy() {
  if (destroyed_ || window_ == nullptr) return;
  app_.before_destroy(*this);
  gtk_widget_destroy(GTK_WIDGET(window_));
}

int Window::scale() const {
  if (window_ == nullptr) return 1;
  return std::max(gtk_widget_get_scale_factor(GTK_WIDGET(window_)), 1);
}

LiveWindow Window::live() const {
  LiveWindow live;
  if (window_ == nullptr || destroyed_) return live;
  const std::int64_t s = scale();
  int width = 0;
  int height = 0;
  gtk_window_get_size(window_, &width, &height);
  int x = 0;
  int y = 0;
  gtk_window_get_position(window_, &x, &y);
  live.width = clamp_u32(width * s);
  live.height = clamp_u32(height * s);
  live.x = clamp32(x * s);
  live.y = clamp32(y * s);
  live.maximized = gtk_window_is_maximized(window_) != FALSE;
  live.minimized = minimized_;
  live.visible = gtk_widget_get_visible(GTK_WIDGET(window_)) != FALSE;
  live.decorated = gtk_window_get_decorated(window_) != FALSE;
  live.fullscreen = fullscreen_;
  return live;
}

std::vector<Rect> Window::monitors() const {
  std::vector<Rect> rects;
  GdkDisplay* display =
      window_ != nullptr ? gtk_widget_get_display(GTK_WIDGET(window_)) : gdk_display_get_default();
  if (display == nullptr) return rects;
  int count = gdk_display_get_n_monitors(display);
  for (int i = 0; i < count; ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    if (monitor == nullptr) continue;
    GdkRectangle g{};
    gdk_monitor_get_geometry(monitor, &g);
    // GDK gives monitor geometry in the same logical units as window
    // positions; the window's scale turns both into physical pixels.
    const std::int64_t s = scale();
    rects.push_back(Rect{g.x * s, g.y * s, g.width * s, g.height * s});
  }
  return rects;
}

gboolean Window::on_delete(GtkWidget*, GdkEvent*, gpointer self) noexcept {
  try {
    auto* window = static_cast<Window*>(self);
    // TRUE keeps the window open: the page decides.
    return window->app_.close_requested(*window) ? TRUE : FALSE;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillmere: close request failed: %s\n", e.what());
    return FALSE;
  }
}

void Window::on_destroy(GtkWidget*, gpointer self) noexcept {
  auto* window = static_cast<Window*>(self);
  if (window->destroyed_) return;
  window->destroyed_ = true;
  if (window->page_) window->page_->close();
  try {
    window->app_.destroyed(*window);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillmere: window teardown failed: %s\n", e.what());
  }
}

gboolean Window::on_configure(GtkWidget*, GdkEventConfigure*, gpointer self) noexcept {
  auto* window = static_cast<Window*>(self);
  try {
    int x = 0;
    int y = 0;
    gtk_window_get_position(window->window_, &x, &y);
    const std::int64_t s = window->scale();
    Position now{clamp32(x * s), clamp32(y * s)};
    if (now != window->last_position_) {
      window->last_position_ = now;
      window->app_.moved(*window);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillmere: tracking a move failed: %s\n", e.what());
  }
  return FALSE;
}

gboolean Window::on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self) noexcept {
  auto* window = static_cast<Window*>(self);
  window->fullscreen_ = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  window->minimized_ = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
  return FALSE;
}

gboolean Window::on_map(GtkWidget*, GdkEvent*, gpointer self) noexcept {
  static_cast<Window*>(self)->restoring_ = false;
  return FALSE;
}

gboolean Window::on_decide_policy(WebKitWebView*,
                                  WebKitPolicyDecision* decision,
                                  WebKitPolicyDecisionType type,
                                  gpointer self) noexcept {
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
      auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
      WebKitNavigationAction* action =
          webkit_navigation_policy_decision_get_navigation_action(navigation);
      WebKitURIRequest* request = webkit_navigation_action_get_request(action);
      const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
      const InterfaceSource source = static_cast<Window*>(self)->app_.context().interface_source;
      if (uri == nullptr || !navigation_allowed(uri, source)) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }
      return FALSE;  // WebKit's default: go ahead
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      webkit_policy_decision_ignore(decision);
      return TRUE;
    default:
      return FALSE;
  }
}

GtkWidget* Window::on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) noexcept {
  return nullptr;  // no new windows
}

void Window::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) noexcept {
  if (event != WEBKIT_LOAD_COMMITTED) return;
  // A new document: the old one's channels, listeners and handles are gone.
  auto* window = static_cast<Window*>(self);
  window->page_->new_document();
  window->app_.events()->clear();
  window->app_.resources()->clear();
}

void Window::on_web_process_terminated(WebKitWebView* view,
                                       WebKitWebProcessTerminationReason reason,
                                       gpointer self) noexcept {
  // The page's data lives in its database, so loading the interface again
  // brings the author back instead of leaving an empty window. A page that
  // ends its process again right after a reload is left alone, so a crash
  // at load cannot turn into an endless loop.
  auto* window = static_cast<Window*>(self);
  const auto now = std::chrono::steady_clock::now();
  const bool again = window->last_reload_ && now - *window->last_reload_ < std::chrono::seconds(10);
  const bool reload = reason != WEBKIT_WEB_PROCESS_TERMINATED_BY_API && !again;
  std::fprintf(stderr, "quillmere: the web content process %s%s\n",
               reason == WEBKIT_WEB_PROCESS_CRASHED ? "crashed" : "ended",
               reload ? "; loading the interface again" : "");
  if (!reload) return;
  window->last_reload_ = now;
  webkit_web_view_reload(view);
}

void Window::on_view_close(WebKitWebView*, gpointer self) noexcept {
  static_cast<Window*>(self)->destroy();
}

gboolean Window::on_script_message(WebKitUserContentManager*,
                                   JSCValue* value,
                                   WebKitScriptMessageReply* reply,
                                   gpointer self) noexcept {
  try {
    static_cast<Window*>(self)->handle_message(value, reply);
  } catch (const std::exception& e) {
    webkit_script_message_reply_return_error_message(reply, e.what());
  }
  return TRUE;
}

void Window::handle_message(JSCValue* value, WebKitScriptMessageReply* reply) {
  auto held = std::shared_ptr<WebKitScriptMessageReply>(webkit_script_message_reply_ref(reply),
                                                        webkit_script_message_reply_unref);
  auto js = std::shared_ptr<JSCContext>(JSC_CONTEXT(g_object_ref(jsc_value_get_context(value))),
                                        [](JSCContext* c) { g_object_unref(c); });

  ReplyFn answer = [held, js](Reply r) {
    if (r.ok && std::holds_alternative<Bytes>(r.value)) {
      // WebKitGTK would hand the page an empty object instead.
      r = Reply::failure(
          "the answer is bytes, which cannot travel in a script message; call this command over "
          "the binary transport");
    }
    if (!r.ok) {
      webkit_script_message_reply_return_error_message(held.get(), r.error.c_str());
      return;
    }
    GObj<JSCValue> result{jsc_value_new_object(js.get(), nullptr, nullptr)};
    GObj<JSCValue> inner{js_from_json(js.get(), r.value)};
    jsc_value_object_set_property(result.get(), "value", inner.get());
    GObj<JSCValue> channels{jsc_value_new_object(js.get(), nullptr, nullptr)};
    for (const auto& [id, count] : r.channels) {
      GObj<JSCValue> n{jsc_value_new_number(js.get(), static_cast<double>(count))};
      jsc_value_object_set_property(channels.get(), std::to_string(id).c_str(), n.get());
    }
    jsc_value_object_set_property(result.get(), "channels", channels.get());
    webkit_script_message_reply_return_value(held.get(), result.get());
  };

  const char* uri = webkit_web_view_get_uri(web_view_);
  if (uri == nullptr || !is_interface_uri(uri, app_.context().interface_source)) {
    answer(Reply::failure("IPC is answered only for the application's own pages"));
    return;
  }
  if (!jsc_value_is_object(value)) {
    answer(Reply::failure("malformed IPC message: expected {cmd, args, payload?}"));
    return;
  }
  GObj<JSCValue> cmd{jsc_value_object_get_property(value, "cmd")};
  if (!cmd || !jsc_value_is_string(cmd.get())) {
    answer(Reply::failure("malformed IPC message: `cmd` must be a string"));
    return;
  }
  std::string name = js_to_string(cmd.get());

  Json args = Json::object();
  GObj<JSCValue> raw_args{jsc_value_object_get_property(value, "args")};
  if (raw_args && !jsc_value_is_undefined(raw_args.get()) && !jsc_value_is_null(raw_args.get())) {
    GText text{jsc_value_to_json(raw_args.get(), 0)};
    if (!text) {
      answer(Reply::failure("malformed IPC message: the arguments of " + name + " are not JSON"));
      return;
    }
    auto parsed = parse_message_args(name, text.get());
    if (auto* error = std::get_if<std::string>(&parsed)) {
      answer(Reply::failure(*error));
      return;
    }
    args = std::move(std::get<Json>(parsed));
  }

  std::optional<Bytes> payload;
  GObj<JSCValue> raw_payload{jsc_value_object_get_property(value, "payload")};
  if (raw_payload && !jsc_value_is_undefined(raw_payload.get()) &&
      !jsc_value_is_null(raw_payload.get())) {
    payload = js_bytes(raw_payload.get());
    if (!payload) {
      answer(Reply::failure(
          name + ": bytes cannot travel in a script message; send them over the binary transport"));
      return;
    }
  }

  CallPtr call =
      make_call(std::move(name), std::move(args), std::move(payload), page_, std::move(answer));
  app_.dispatcher().dispatch(call);
}

void Window::handle_binary_request(WebKitURISchemeRequest* request) {
  GObj<WebKitURISchemeRequest> held{WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))};
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* origin =
      headers != nullptr ? soup_message_headers_get_one(headers, "Origin") : nullptr;
  const char* referer =
      headers != nullptr ? soup_message_headers_get_one(headers, "Referer") : nullptr;
  const char* uri = webkit_web_view_get_uri(web_view_);
  const InterfaceSource source = app_.context().interface_source;
  const std::optional<std::string> caller = cross_origin_caller(origin, source);
  auto reject = [&](const std::string& message) {
    finish_http(request, http_reply(Reply::failure(message)), caller);
  };
  if (caller && method != nullptr && std::string_view(method) == "OPTIONS" && uri != nullptr &&
      is_interface_uri(uri, source)) {
    finish_preflight(request, *caller);
    return;
  }
  if (!binary_request_allowed(uri, origin, referer, source)) {
    reject("IPC is answered only for the application's own pages");
    return;
  }
  if (method == nullptr || std::string_view(method) != "POST") {
    reject("IPC requests must be POST requests");
    return;
  }
  const char* invoke = soup_message_headers_get_one(headers, std::string(invoke_header).c_str());
  auto parsed = parse_invocation(invoke != nullptr ? invoke : "");
  if (auto* error = std::get_if<std::string>(&parsed)) {
    reject(*error);
    return;
  }
  Invocation& invocation = std::get<Invocation>(parsed);
  std::optional<Bytes> payload;
  if (invocation.has_payload) {
    GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
    if (body == nullptr) {
      payload = Bytes{};  // an empty body
    } else {
      payload = read_all(body);
      g_object_unref(body);
      if (!payload) {
        reject(invocation.cmd + ": the payload could not be read");
        return;
      }
    }
  }
  auto keep =
      std::shared_ptr<WebKitURISchemeRequest>(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)),
                                              [](WebKitURISchemeRequest* r) { g_object_unref(r); });
  ReplyFn answer = [keep, caller](Reply r) { finish_http(keep.get(), http_reply(r), caller); };
  CallPtr call = make_call(std::move(invocation.cmd), std::move(invocation.args),
                           std::move(payload), page_, std::move(answer));
  app_.dispatcher().dispatch(call);
}

}  // namespace shell
