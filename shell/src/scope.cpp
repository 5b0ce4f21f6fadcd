// File-system scope: glob patterns compiled to components, and the test of
// resolved paths against them.
//
// Matching works on path components, not characters: a path "/a/b" is the
// components "", "a", "b" (the empty first one is the root), and a pattern
// is split the same way. "**" as a whole component matches any run of
// components; any other component matches one path component, its "*"
// tokens spanning characters within that name only. A wildcard never
// matches the leading "." of a name: "**" cannot cover a hidden name and
// "*" cannot start one, so only a literal "." in the pattern reaches it.
//
// Backtracking is exponential only in the number of wildcards in one
// pattern; the patterns here have one or two.
#include "shell/scope.hpp"

#include <system_error>

namespace shell {
namespace {

namespace fs = std::filesystem;

char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::vector<std::string> split_components(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t slash = text.find('/', start);
    std::string_view part =
        text.substr(start, slash == std::string_view::npos ? slash : slash - start);
    // Keep the empty first component of an absolute path (the root); drop
    // the empty ones that doubled or trailing slashes make.
    if (!part.empty() || out.empty()) out.emplace_back(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  // A bare "/" splits into "", ""; it is just the root.
  return out;
}

bool match_name(const std::vector<FsScope::Token>& tokens,
                std::size_t ti,
                std::string_view name,
                std::size_t ni) {
  if (ti == tokens.size()) return ni == name.size();
  const auto& t = tokens[ti];
  if (!t.star) {
    return ni < name.size() && fold(name[ni]) == fold(t.literal) &&
           match_name(tokens, ti + 1, name, ni + 1);
  }
  // A star at the start of a hidden name may match only nothing, so that
  // the "." must come from a literal.
  if (ni == 0 && !name.empty() && name[0] == '.') return match_name(tokens, ti + 1, name, 0);
  for (std::size_t k = ni; k <= name.size(); ++k) {
    if (match_name(tokens, ti + 1, name, k)) return true;
  }
  return false;
}

bool match_components(const FsScope::Pattern& pattern,
                      std::size_t pi,
                      const std::vector<std::string>& path,
                      std::size_t si) {
  if (pi == pattern.size()) return si == path.size();
  const auto& c = pattern[pi];
  if (c.globstar) {
    for (std::size_t k = si;; ++k) {
      if (match_components(pattern, pi + 1, path, k)) return true;
      if (k == path.size() || (!path[k].empty() && path[k][0] == '.')) return false;
    }
  }
  return si < path.size() && match_name(c.tokens, 0, path[si], 0) &&
         match_components(pattern, pi + 1, path, si + 1);
}

bool has_nul(std::string_view s) { return s.find('\0') != std::string_view::npos; }

Failure forbidden(std::string_view path) { return fail("forbidden path: " + std::string(path)); }

}  // namespace

Result<fs::path> resolve_path(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  if (ec) return fail(path.string() + ": " + ec.message());
  fs::path resolved = fs::weakly_canonical(absolute, ec);
  if (ec) return fail(path.string() + ": " + ec.message());
  return resolved;
}

FsScope::Pattern FsScope::compile(std::string_view text, const AppFolders& folders) {
  static constexpr std::pair<std::string_view, fs::path AppFolders::*> variables[] = {
      // Longest names first, so "$APPLOCALDATA" is not read as "$APPLOCAL".
      {"$APPLOCALDATA", &AppFolders::local_data},
      {"$APPCONFIG", &AppFolders::config},
      {"$APPCACHE", &AppFolders::cache},
      {"$APPDATA", &AppFolders::data},
      {"$APPLOG", &AppFolders::log},
  };
  Pattern pattern;
  for (const auto& [name, member] : variables) {
    if (text.substr(0, name.size()) != name) continue;
    std::string_view rest = text.substr(name.size());
    if (!rest.empty() && rest[0] != '/') continue;
    // Tested paths are resolved, so the folder must be too; its text is
    // literal even if it holds a "*".
    auto folder = resolve_path(folders.*member);
    std::string literal = folder ? folder.value().string() : (folders.*member).string();
    for (const auto& part : split_components(literal)) {
      Component c;
      for (char ch : part) c.tokens.push_back(Token{false, ch});
      pattern.push_back(std::move(c));
    }
    text = rest;
    if (!text.empty()) text.remove_prefix(1);
    if (text.empty()) return pattern;
    break;
  }
  for (const auto& part : split_components(text)) {
    Component c;
    if (part == "**") {
      c.globstar = true;
    } else {
      for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '*') {
          // "**" inside a name is no more than "*".
          if (c.tokens.empty() || !c.tokens.back().star) c.tokens.push_back(Token{true, 0});
        } else {
          c.tokens.push_back(Token{false, part[i]});
        }
      }
    }
    pattern.push_back(std::move(c));
  }
  return pattern;
}

bool FsScope::matches(const Pattern& pattern, const fs::path& path) {
  return match_components(pattern, 0, split_components(path.native()), 0);
}

FsScope::FsScope(const FsScopeConfig& config, const AppFolders& folders) {
  auto compile_all = [&](const ScopePatterns& p) {
    Compiled c;
    for (const auto& a : p.allow) c.allow.push_back(compile(a, folders));
    for (const auto& d : p.deny) c.deny.push_back(compile(d, folders));
    return c;
  };
  global_ = compile_all(config.global);
  for (const auto& [command, patterns] : config.commands) {
    commands_.emplace(command, compile_all(patterns));
  }
}

bool FsScope::denied(std::string_view command, const fs::path& resolved) const {
  auto any = [&](const std::vector<Pattern>& list) {
    for (const auto& p : list) {
      if (matches(p, resolved)) return true;
    }
    return false;
  };
  if (any(global_.deny)) return true;
  auto it = commands_.find(command);
  return it != commands_.end() && any(it->second.deny);
}

bool FsScope::passes(std::string_view command, const fs::path& resolved) const {
  if (denied(command, resolved)) return false;
  for (const auto& p : global_.allow) {
    if (matches(p, resolved)) return true;
  }
  auto it = commands_.find(command);
  if (it == commands_.end()) return false;
  for (const auto& p : it->second.allow) {
    if (matches(p, resolved)) return true;
  }
  return false;
}

Result<fs::path> FsScope::check(std::string_view command, std::string_view path) const {
  if (path.empty() || has_nul(path)) return forbidden(path);
  auto resolved = resolve_path(fs::path(std::string(path)));
  if (!resolved) return resolved.failure();
  if (!passes(command, resolved.value())) return forbidden(path);
  return resolved;
}

Result<fs::path> FsScope::check_entry(std::string_view command, std::string_view path) const {
  if (path.empty() || has_nul(path)) return forbidden(path);
  fs::path p(std::string{path});
  fs::path name = p.filename();
  // "dir/", "dir/." and "dir/.." name a folder, never a link itself.
  if (name.empty() || name == "." || name == "..") return check(command, path);
  std::error_code ec;
  fs::path absolute = fs::absolute(p, ec);
  if (ec) return fail(std::string(path) + ": " + ec.message());
  auto parent = resolve_path(absolute.parent_path());
  if (!parent) return parent.failure();
  fs::path entry = parent.value() / name;
  if (!passes(command, entry)) return forbidden(path);
  return entry;
}

}  // namespace shell
