// Per-user application folders (XDG base directories) and the resource
// directory.
//
// XDG rule: a base-directory variable that is unset, empty or relative is
// ignored, and the default under the home folder applies. The home folder
// is $HOME, else the password database's entry for the user.
//
// Resource directory: the build puts `resources/print` beside the program;
// an installation puts the program in <prefix>/<bindir> and the resources
// in <prefix>/<resource dir>/resources/print. Both relative folders come
// from the build configuration, so the program finds its prefix by going
// up from its own folder once per name of <bindir>.
#include "shell/folders.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#ifndef QUILL_INSTALL_BINDIR
#define QUILL_INSTALL_BINDIR "bin"
#endif
#ifndef QUILL_RESOURCE_INSTALL_DIR
#define QUILL_RESOURCE_INSTALL_DIR "lib/quillmere"
#endif

namespace shell {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> password_home() {
  long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr) {
    return std::nullopt;
  }
  return std::string(found->pw_dir);
}

// A variable's value when it names an absolute path.
std::optional<fs::path> absolute_var(const EnvLookup& env, std::string_view name) {
  auto value = env(name);
  if (!value || value->empty() || (*value)[0] != '/') return std::nullopt;
  return fs::path(*value);
}

}  // namespace

EnvLookup process_environment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* v = std::getenv(std::string(name).c_str());
    if (v != nullptr) return std::string(v);
    if (name == "HOME") return password_home();
    return std::nullopt;
  };
}

Result<AppFolders> app_folders(const EnvLookup& env) {
  std::optional<fs::path> home = absolute_var(env, "HOME");
  auto base = [&](std::string_view var, const char* fallback) -> Result<fs::path> {
    if (auto v = absolute_var(env, var)) return *v;
    if (!home) return fail(std::string("cannot find the home folder for ") + std::string(var));
    return *home / fallback;
  };
  auto config = base("XDG_CONFIG_HOME", ".config");
  if (!config) return config.failure();
  auto data = base("XDG_DATA_HOME", ".local/share");
  if (!data) return data.failure();
  auto cache = base("XDG_CACHE_HOME", ".cache");
  if (!cache) return cache.failure();

  const fs::path id{std::string(app_identifier)};
  AppFolders f;
  f.home = home.value_or(fs::path());
  f.config = config.value() / id;
  f.data = data.value() / id;
  f.local_data = f.data;
  f.cache = cache.value() / id;
  f.log = f.local_data / "logs";
  return f;
}

fs::path log_file_path(const AppFolders& folders) {
  return folders.log / (std::string(app_name) + ".log");
}

fs::path window_state_path(const AppFolders& folders) {
  return folders.config / ".window-state.json";
}

fs::path dialog_folders_path(const AppFolders& folders) {
  return folders.config / ".dialog-folders.json";
}

Result<fs::path> resource_dir_for(const fs::path& executable) {
  const fs::path beside = executable.parent_path();
  std::error_code ec;
  if (fs::is_directory(beside / "resources" / "print", ec)) return beside;

  fs::path prefix = beside;
  for (const auto& part : fs::path(QUILL_INSTALL_BINDIR)) {
    if (!part.empty() && part != ".") prefix = prefix.parent_path();
  }
  const fs::path installed = (prefix / QUILL_RESOURCE_INSTALL_DIR).lexically_normal();
  if (fs::is_directory(installed / "resources" / "print", ec)) return installed;

  return fail("cannot find the resource folder resources/print in " + beside.string() + " or " +
              installed.string());
}

Result<fs::path> resource_dir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fail("cannot find the program's own path: " + ec.message());
  return resource_dir_for(exe);
}

}  // namespace shell
