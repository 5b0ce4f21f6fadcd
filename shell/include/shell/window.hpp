// The window and its web view. What the web view may show is decided by
// the rules of origins.hpp; requests for new windows are refused.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/assets.hpp"
#include "shell/bridge.hpp"
#include "shell/origins.hpp"
#include "shell/window_state.hpp"

namespace shell {

class App;

// Answers a request on the app's scheme: `body`, which the response owns
// from here on, with the status and its reason phrase, and the content type
// both as WebKit's and as a Content-Type header; `headers` follow that one.
// The caller still holds its own reference to the request. Main thread.
void finish_scheme_request(WebKitURISchemeRequest* request,
                           Bytes body,
                           unsigned status,
                           const char* reason,
                           const std::string& content_type,
                           std::span<const std::pair<std::string, std::string>> headers = {});

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
};

// A picture of raw RGBA pixels, rows top to bottom, no padding.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::span<const std::uint8_t> pixels;  // width * height * 4 bytes
};

struct WindowConfig {
  std::string label;
  std::string title;
  std::string page;  // the embedded file the window opens
  int width = 800;   // logical pixels
  int height = 600;
  int min_width = 0;  // 0: no minimum
  int min_height = 0;
  bool centered = true;
  Rgba background;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool decorations = true;
  bool visible = true;
  bool focus = true;
  bool fullscreen = false;
  bool maximized = false;
  bool transparent = false;
  bool always_on_top = false;
  bool always_on_bottom = false;
  bool visible_on_all_workspaces = false;
  bool skip_taskbar = false;
};

// How a window saved in the state file is brought back: the saved size and
// flags always, the position only when it lands on a monitor that is
// present.
struct RestorePlan {
  int width = 0;  // logical pixels
  int height = 0;
  std::optional<Position> position;  // logical pixels, the outer top-left
  bool maximized = false;
  bool fullscreen = false;
  bool decorated = true;
  bool visible = true;
};
// `monitors` in physical pixels; `scale` the window's device scale (1, 2…).
RestorePlan plan_restore(const WindowState& state, std::span<const Rect> monitors, int scale);

class Window {
 public:
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const std::string& label() const { return config_.label; }
  const WindowConfig& config() const { return config_; }
  GtkWindow* gtk_window() const { return window_; }
  WebKitWebView* web_view() const { return web_view_; }
  const std::shared_ptr<PageLink>& page() const { return page_; }

  bool is_fullscreen() const { return fullscreen_; }
  bool is_minimized() const { return minimized_; }
  void set_fullscreen(bool on);
  // Closes the window for good, without asking the page.
  void destroy();

  // The live size, position and flags, in physical pixels.
  LiveWindow live() const;
  // The monitors of the window's display, in physical pixels.
  std::vector<Rect> monitors() const;
  int scale() const;

  // Answers a call made over the binary transport (a POST to
  // binary_ipc_path on the app's scheme). Main thread.
  void handle_binary_request(WebKitURISchemeRequest* request);

  // True until the window is first mapped: the saved state is still being
  // applied, and moves are not recorded.
  bool restoring() const { return restoring_; }
  // Whether the window is shown when created (the saved state may say no).
  void set_initially_visible(bool on) { initially_visible_ = on; }

 private:
  friend class App;
  Window(App& app, WindowConfig config);

  // Builds the GTK window and the web view; the web view is controlled by
  // automation in WebDriver sessions.
  void build(GtkApplication* application, WebKitWebContext* context, bool controlled_by_automation);
  void load();
  void show();

  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self) noexcept;
  static void on_destroy(GtkWidget*, gpointer self) noexcept;
  static gboolean on_configure(GtkWidget*, GdkEventConfigure*, gpointer self) noexcept;
  static gboolean on_window_state(GtkWidget*, GdkEventWindowState*, gpointer self) noexcept;
  static gboolean on_map(GtkWidget*, GdkEvent*, gpointer self) noexcept;
  static gboolean on_decide_policy(WebKitWebView*,
                                   WebKitPolicyDecision*,
                                   WebKitPolicyDecisionType,
                                   gpointer self) noexcept;
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer self) noexcept;
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent, gpointer self) noexcept;
  static void on_web_process_terminated(WebKitWebView*,
                                        WebKitWebProcessTerminationReason,
                                        gpointer self) noexcept;
  static void on_view_close(WebKitWebView*, gpointer self) noexcept;
  static gboolean on_script_message(WebKitUserContentManager*,
                                    JSCValue* value,
                                    WebKitScriptMessageReply* reply,
                                    gpointer self) noexcept;

  void handle_message(JSCValue* value, WebKitScriptMessageReply* reply);

  App& app_;
  WindowConfig config_;
  GtkWindow* window_ = nullptr;
  WebKitWebView* web_view_ = nullptr;
  WebKitUserContentManager* content_ = nullptr;
  std::shared_ptr<PageLink> page_;
  bool fullscreen_ = false;
  bool minimized_ = false;
  bool restoring_ = true;
  bool initially_visible_ = true;
  bool destroyed_ = false;
  Position last_position_;
  std::optional<std::chrono::steady_clock::time_point> last_reload_;
};

}  // namespace shell
