// Where the program keeps its files.
//
// The per-user folders follow the XDG base-directory rules: a variable that
// is unset, empty or not an absolute path is ignored and the default under
// the home folder is used. Each folder is the base folder plus the
// application's identifier.
//
// The resource directory is the folder that holds `resources/print`: beside
// the program in the build tree, and under the installation prefix when the
// program is installed.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shell/result.hpp"

namespace shell {

inline constexpr std::string_view app_identifier = "com.vantorel.quillmere";
inline constexpr std::string_view app_name = "Quillmere";
inline constexpr std::string_view app_version = "0.9.7";

struct AppFolders {
  std::filesystem::path home;
  std::filesystem::path config;      // $XDG_CONFIG_HOME/<identifier>
  std::filesystem::path data;        // $XDG_DATA_HOME/<identifier>
  std::filesystem::path local_data;  // the same folder as `data` on Linux
  std::filesystem::path cache;       // $XDG_CACHE_HOME/<identifier>
  std::filesystem::path log;         // <local_data>/logs
};

// Reads one environment variable; nullopt when it is unset.
using EnvLookup = std::function<std::optional<std::string>(std::string_view)>;

// The process environment (getenv), falling back to the password database
// for the home folder when HOME is unset.
EnvLookup process_environment();

// Fails only when no home folder can be found and some XDG variable is
// missing.
Result<AppFolders> app_folders(const EnvLookup& env = process_environment());

// <log>/Quillmere.log
std::filesystem::path log_file_path(const AppFolders& folders);
// <config>/.window-state.json
std::filesystem::path window_state_path(const AppFolders& folders);
// <config>/.dialog-folders.json: where the file choosers last were, by kind of file
std::filesystem::path dialog_folders_path(const AppFolders& folders);

// The resource directory for a program at `executable`: the program's own
// folder when `resources/print` is beside it, else the installed location
// relative to the program's bin folder. Fails, naming both places, when
// neither holds `resources/print`.
Result<std::filesystem::path> resource_dir_for(const std::filesystem::path& executable);
// The same for the running program (/proc/self/exe).
Result<std::filesystem::path> resource_dir();

}  // namespace shell
