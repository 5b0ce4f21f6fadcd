// WebDriver automation sessions (test builds only; see automation.hpp).
//
// WebKitWebDriver starts the program with the arguments of its
// capabilities and tells WebKit where to listen for it through WebKit's
// own environment; the program only has to allow automation and make the
// window when the session asks for it.

#include "shell/automation.hpp"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "shell/application.hpp"

namespace shell::automation {

#ifdef QUILL_AUTOMATION
namespace {

// The program's arguments, read from the process itself: the entry point
// takes none, and only test builds look at them.
bool started_for_automation() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string_view rest(all);
  bool first = true;
  while (!rest.empty()) {
    auto end = rest.find('\0');
    std::string_view arg = rest.substr(0, end);
    if (!first && arg == "--automation") return true;
    first = false;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

unsigned version_part(std::string_view& version) {
  unsigned n = 0;
  auto [end, ec] = std::from_chars(version.data(), version.data() + version.size(), n);
  if (ec != std::errc()) n = 0;
  version.remove_prefix(static_cast<std::size_t>(end - version.data()));
  if (!version.empty() && version.front() == '.') version.remove_prefix(1);
  return n;
}

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer data) noexcept {
  auto* app = static_cast<App*>(data);
  try {
    // One window: the first of the configuration. A second request (a
    // WebDriver "new window") gets nothing.
    const auto& windows = app->context().windows;
    if (windows.empty()) return nullptr;
    Window* window = app->create_window(windows.front().label, true);
    return window != nullptr ? window->web_view() : nullptr;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillmere: cannot make the automation window: %s\n", e.what());
    return nullptr;
  }
}

void on_automation_started(WebKitWebContext*,
                           WebKitAutomationSession* session,
                           gpointer data) noexcept {
  auto* app = static_cast<App*>(data);
  const Identity& identity = app->context().identity;
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, identity.product_name.c_str());
  std::string_view version = identity.version;
  unsigned major = version_part(version);
  unsigned minor = version_part(version);
  unsigned micro = version_part(version);
  webkit_application_info_set_version(info, static_cast<guint64>(major),
                                      static_cast<guint64>(minor), static_cast<guint64>(micro));
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), app);
}

}  // namespace

bool setup(App& app) {
  if (!started_for_automation()) return false;
  webkit_web_context_set_automation_allowed(app.web_context(), TRUE);
  g_signal_connect(app.web_context(), "automation-started", G_CALLBACK(on_automation_started),
                   &app);
  return true;
}

#else

bool setup(App&) { return false; }

#endif

}  // namespace shell::automation
