// The small plug-ins: path, app and shell.
//
//   plugin:path|resolve_directory {directory} -> absolute path, for
//     "resource", "temp", "log", "appConfig", "appData", "appLocalData",
//     "appCache", "home"
//   plugin:path|join {paths: string[]} -> string
//   plugin:app|name, version, identifier -> string
//   plugin:shell|open {path} -> null, only for addresses its scope admits,
//     opened with the desktop's default handler.
#pragma once

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "shell/folders.hpp"
#include "shell/ipc.hpp"
#include "shell/result.hpp"

namespace shell {

struct PathPluginFolders {
  AppFolders app;
  // The resource directory, when it was found; resolve_directory
  // "resource" rejects with this failure's message otherwise.
  Result<std::filesystem::path> resource = fail("no resource directory");
  std::filesystem::path temp;
};

// The folder a resolve_directory name stands for, or a message naming the
// unknown directory.
Result<std::filesystem::path> resolve_directory(const PathPluginFolders& folders,
                                                std::string_view directory);

Plugin path_plugin(PathPluginFolders folders);
Plugin app_plugin();

// The shell plug-in's open scope: an https address on `host`, matched
// exactly, then nothing or a path of non-blank characters beginning "/".
std::string shell_open_pattern(std::string_view host);
bool shell_open_allowed(const std::regex& scope, std::string_view address);
Plugin shell_plugin(std::string open_pattern);

}  // namespace shell
