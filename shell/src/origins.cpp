// The interface's origins and the rules built on them.
#include "shell/origins.hpp"

#include <glib.h>

#include <memory>

#include "shell/bridge.hpp"

namespace shell {
namespace {

struct GUriUnref {
  void operator()(GUri* uri) const noexcept { g_uri_unref(uri); }
};
using GUriPtr = std::unique_ptr<GUri, GUriUnref>;

GUriPtr parse(std::string_view uri) {
  std::string text(uri);
  return GUriPtr{g_uri_parse(text.c_str(), G_URI_FLAGS_ENCODED, nullptr)};
}

bool same(const char* a, std::string_view b) { return a != nullptr && a == b; }

// The development server's origins, exactly as a page there names itself
// in an Origin header.
constexpr std::string_view dev_server_origins[] = {"http://localhost:5173",
                                                   "http://127.0.0.1:5173"};

bool is_dev_server_origin(const char* origin) {
  for (std::string_view o : dev_server_origins)
    if (same(origin, o)) return true;
  return false;
}

std::string page_path(std::string_view page) {
  while (!page.empty() && page.front() == '/') page.remove_prefix(1);
  return "/" + std::string(page);
}

}  // namespace

std::string app_origin() {
  std::string origin(app_scheme);
  origin += "://";
  origin += app_host;
  return origin;
}

std::string app_page_uri(std::string_view page) { return app_origin() + page_path(page); }

std::string dev_server_page_uri(std::string_view page) {
  return std::string(dev_server_origins[0]) + page_path(page);
}

std::string interface_page_uri(InterfaceSource source, std::string_view page) {
  return source == InterfaceSource::DevServer ? dev_server_page_uri(page) : app_page_uri(page);
}

bool is_app_uri(std::string_view uri) {
  GUriPtr parsed = parse(uri);
  if (!parsed) return false;
  return same(g_uri_get_scheme(parsed.get()), app_scheme) &&
         same(g_uri_get_host(parsed.get()), app_host) && g_uri_get_port(parsed.get()) == -1 &&
         g_uri_get_userinfo(parsed.get()) == nullptr;
}

bool is_dev_server_uri(std::string_view uri) {
  GUriPtr parsed = parse(uri);
  if (!parsed) return false;
  const char* host = g_uri_get_host(parsed.get());
  return same(g_uri_get_scheme(parsed.get()), "http") &&
         (same(host, "localhost") || same(host, "127.0.0.1")) &&
         g_uri_get_port(parsed.get()) == dev_server_port &&
         g_uri_get_userinfo(parsed.get()) == nullptr;
}

bool is_interface_uri(std::string_view uri, InterfaceSource source) {
  return is_app_uri(uri) || (source == InterfaceSource::DevServer && is_dev_server_uri(uri));
}

bool binary_request_allowed(const char* page_uri,
                            const char* origin,
                            const char* referer,
                            InterfaceSource source) {
  if (page_uri == nullptr || !is_interface_uri(page_uri, source)) return false;
  if (origin != nullptr && !same(origin, app_origin()) && !cross_origin_caller(origin, source))
    return false;
  return referer != nullptr && is_interface_uri(referer, source);
}

std::optional<std::string> cross_origin_caller(const char* origin, InterfaceSource source) {
  if (source != InterfaceSource::DevServer || !is_dev_server_origin(origin)) return std::nullopt;
  return std::string(origin);
}

bool navigation_allowed(std::string_view uri, InterfaceSource source) {
  if (uri == "about:blank" || uri == "about:srcdoc") return true;
  constexpr std::string_view blob = "blob:";
  if (uri.substr(0, blob.size()) == blob) return is_interface_uri(uri.substr(blob.size()), source);
  return is_interface_uri(uri, source);
}

std::optional<assets::Served> serve_app_uri(std::span<const assets::Entry> table,
                                            std::string_view uri) {
  GUriPtr parsed = parse(uri);
  if (!parsed || !is_app_uri(uri)) return std::nullopt;
  // Still percent-encoded here; the lookup decodes it once.
  const char* path = g_uri_get_path(parsed.get());
  return assets::lookup(table, path != nullptr && *path != '\0' ? path : "/");
}

std::string dev_server_fetch_script(InterfaceSource source) {
  if (source != InterfaceSource::DevServer) return {};
  const std::string path(binary_ipc_path);
  return "(() => {\n"
         "  const own = new URL('" +
         path +
         "', location.origin).href;\n"
         "  const app = '" +
         app_page_uri(path) +
         "';\n"
         "  const fetch = window.fetch;\n"
         "  window.fetch = function (input, init) {\n"
         "    const isText = typeof input === 'string' || input instanceof URL;\n"
         "    const to = isText && new URL(String(input), location.href).href === own ? app : "
         "input;\n"
         "    return fetch.call(this, to, init);\n"
         "  };\n"
         "})();";
}

}  // namespace shell
