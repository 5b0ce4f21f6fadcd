// The file-system scope: which paths the fs plug-in may touch.
//
// Patterns are globs over whole paths, matched without regard to ASCII
// letter case:
//   - "**" as a whole name spans any number of folders, none included;
//   - "*" spans part of one name and never a "/";
//   - no wildcard matches a name that begins with "." — such a name matches
//     only where the pattern spells it out;
//   - a pattern may begin with a folder variable ($APPCONFIG, $APPDATA,
//     $APPLOCALDATA, $APPCACHE, $APPLOG), whose text is taken literally.
// A path passes when it matches some allowed pattern and no denied one;
// deny wins.
//
// Paths are tested in the form the operating system will act on: made
// absolute against the working folder, with symbolic links, "." and ".."
// resolved for the part that exists and the rest normalised by its text.
// So neither a relative path nor a symlinked parent can reach a denied
// folder under another name. The folder variables are resolved the same
// way, so an application folder behind a symbolic link still matches.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shell/folders.hpp"
#include "shell/result.hpp"

namespace shell {

struct ScopePatterns {
  std::vector<std::string> allow;
  std::vector<std::string> deny;
};

// The global scope, plus the extra patterns of individual commands.
struct FsScopeConfig {
  ScopePatterns global;
  std::map<std::string, ScopePatterns, std::less<>> commands;
};

class FsScope {
 public:
  FsScope(const FsScopeConfig& config, const AppFolders& folders);

  // The resolved path a command named `command` may act on, or the
  // rejection "forbidden path: " + path. A path with a NUL byte in it is
  // always forbidden, since the operating system would read it only up to
  // that byte.
  Result<std::filesystem::path> check(std::string_view command, std::string_view path) const;

  // Like check, but for operations on the directory entry itself (remove):
  // a final symbolic link is not followed, so removing a link removes the
  // link, and it is the link's place that is tested.
  Result<std::filesystem::path> check_entry(std::string_view command, std::string_view path) const;

  // Whether a command may act on a path already in its resolved form: one
  // reached below a folder without following any link, which resolving
  // again would follow.
  bool allows(std::string_view command, const std::filesystem::path& resolved) const {
    return passes(command, resolved);
  }

  // Whether a resolved path matches a denied pattern of the global scope
  // or of the command's scope.
  bool denied(std::string_view command, const std::filesystem::path& resolved) const;

  // A compiled pattern; public only so the matcher can be tested alone.
  struct Token {
    bool star = false;
    char literal = 0;
  };
  struct Component {
    bool globstar = false;
    std::vector<Token> tokens;
  };
  using Pattern = std::vector<Component>;

  // Compiles pattern text, expanding a leading folder variable from
  // `folders` (its text is literal). Unknown variables are kept as text.
  static Pattern compile(std::string_view text, const AppFolders& folders);
  static bool matches(const Pattern& pattern, const std::filesystem::path& path);

 private:
  struct Compiled {
    std::vector<Pattern> allow;
    std::vector<Pattern> deny;
  };
  bool passes(std::string_view command, const std::filesystem::path& resolved) const;

  Compiled global_;
  std::map<std::string, Compiled, std::less<>> commands_;
};

// Makes `path` absolute against the working folder and resolves it: the
// longest existing leading part canonically (links followed), the rest by
// its text.
Result<std::filesystem::path> resolve_path(const std::filesystem::path& path);

}  // namespace shell
