// The path, app and shell plug-ins.
//
// shell|open hands an address to the desktop's default handler, but only
// one its scope admits. The scope is an anchored regular expression built
// from the maker's host name, with the host's dots escaped so that no
// look-alike host passes.
#include "shell/plugins.hpp"

#include <gio/gio.h>

#include <memory>

namespace shell {
namespace {

Result<std::string> string_arg(const Json& args, const char* key) {
  auto it = args.find(key);
  if (it == args.end() || !it->is_string()) {
    return fail(std::string("invalid args: `") + key + "` must be a string");
  }
  return it->get<std::string>();
}

CommandFn constant(std::string_view text) {
  return [value = std::string(text)](const CallPtr& call) { call->resolve(Json(value)); };
}

struct GErrorFree {
  void operator()(GError* e) const noexcept { g_error_free(e); }
};

}  // namespace

Result<std::filesystem::path> resolve_directory(const PathPluginFolders& folders,
                                                std::string_view directory) {
  if (directory == "resource") return folders.resource;
  if (directory == "temp") return folders.temp;
  if (directory == "log") return folders.app.log;
  if (directory == "appConfig") return folders.app.config;
  if (directory == "appData") return folders.app.data;
  if (directory == "appLocalData") return folders.app.local_data;
  if (directory == "appCache") return folders.app.cache;
  if (directory == "home") {
    if (folders.app.home.empty()) return fail("no home folder");
    return folders.app.home;
  }
  return fail("unknown directory: " + std::string(directory));
}

Plugin path_plugin(PathPluginFolders folders) {
  auto shared = std::make_shared<const PathPluginFolders>(std::move(folders));
  Plugin p;
  p.id = "path";
  p.commands.emplace("resolve_directory", [shared](const CallPtr& call) {
    auto name = string_arg(call->args(), "directory");
    if (!name) return call->reject(name.error());
    auto dir = resolve_directory(*shared, name.value());
    if (!dir) return call->reject(dir.error());
    call->resolve(Json(dir.value().string()));
  });
  p.commands.emplace("join", [](const CallPtr& call) {
    auto it = call->args().find("paths");
    if (it == call->args().end() || !it->is_array()) {
      return call->reject("invalid args: `paths` must be an array of strings");
    }
    std::filesystem::path joined;
    for (const auto& part : *it) {
      if (!part.is_string())
        return call->reject("invalid args: `paths` must be an array of strings");
      // An absolute part starts the path afresh, as in every path library.
      joined /= part.get<std::string>();
    }
    call->resolve(Json(joined.string()));
  });
  return p;
}

Plugin app_plugin() {
  Plugin p;
  p.id = "app";
  p.commands.emplace("name", constant(app_name));
  p.commands.emplace("version", constant(app_version));
  p.commands.emplace("identifier", constant(app_identifier));
  return p;
}

std::string shell_open_pattern(std::string_view host) {
  std::string escaped;
  for (char c : host) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) {
      escaped.push_back('\\');
    }
    escaped.push_back(c);
  }
  return "^https://" + escaped + "(/\\S*)?$";
}

bool shell_open_allowed(const std::regex& scope, std::string_view address) {
  return std::regex_match(address.begin(), address.end(), scope);
}

Plugin shell_plugin(std::string open_pattern) {
  auto scope = std::make_shared<const std::regex>(open_pattern, std::regex::ECMAScript);
  Plugin p;
  p.id = "shell";
  p.commands.emplace("open", [scope](const CallPtr& call) {
    auto address = string_arg(call->args(), "path");
    if (!address) return call->reject(address.error());
    if (!shell_open_allowed(*scope, address.value())) {
      return call->reject("not allowed to open " + address.value());
    }
    GError* raw = nullptr;
    g_app_info_launch_default_for_uri(address.value().c_str(), nullptr, &raw);
    std::unique_ptr<GError, GErrorFree> error(raw);
    if (error) return call->reject(address.value() + ": " + error->message);
    call->resolve(Json(nullptr));
  });
  return p;
}

}  // namespace shell
