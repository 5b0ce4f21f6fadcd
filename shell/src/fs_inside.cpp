// Paths inside a folder the page names (`within`): the walk from that
// folder down to a path's last name, one folder at a time through open
// descriptors, never following a symbolic link.
//
// Each step opens the next folder relative to the one before with
// O_NOFOLLOW, so a link put in place between the check and the use is
// refused as well: the descriptors, not the names, carry the walk. The
// path is compared with `within` by its text alone (both made absolute and
// normalised); a path that does not lie below it, or that has a ".." step
// anywhere (which the operating system would take after following the
// name before it), is refused outright.
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "fs_support.hpp"
#include "typeset/regular_file.hpp"

namespace shell::fs_support {
namespace {

namespace stdfs = std::filesystem;

Result<stdfs::path> normalised(std::string_view text) {
  std::error_code ec;
  stdfs::path absolute = stdfs::absolute(stdfs::path(std::string(text)), ec);
  if (ec) return fail(std::string(text) + ": " + ec.message());
  return absolute.lexically_normal();
}

// Whether the path's text has a ".." step.
bool goes_up(std::string_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

Result<std::optional<std::string>> within_arg(const Json& args) {
  auto it = args.find("within");
  if (it == args.end() || it->is_null()) return std::optional<std::string>();
  if (!it->is_string() || it->get<std::string>().empty()) {
    return fail("invalid args: `within` must be a folder's path");
  }
  return std::optional<std::string>(it->get<std::string>());
}

Failure inside_failure(std::string_view shown, int error) {
  if (error == ELOOP) return fail(std::string(shown) + ": a symbolic link is in the way");
  return os_failure(shown, error);
}

Result<Inside> walk_inside(const FsScope& scope,
                           std::string_view command,
                           std::string_view within,
                           std::string_view path,
                           bool make_folders) {
  if (path.find('\0') != std::string_view::npos || within.find('\0') != std::string_view::npos) {
    return fail("forbidden path: " + std::string(path));
  }
  if (goes_up(path)) return fail("invalid args: `path` must not go up a folder (\"..\")");
  auto folder = normalised(within);
  if (!folder) return folder.failure();
  auto target = normalised(path);
  if (!target) return target.failure();
  const stdfs::path relative = target.value().lexically_relative(folder.value());
  std::vector<std::string> names;
  bool outside = relative.empty() || relative.is_absolute();
  for (const auto& part : relative) {
    const std::string name = part.string();
    if (name == "..") outside = true;
    if (!name.empty() && name != ".") names.push_back(name);
  }
  if (outside || names.empty()) return fail("invalid args: `path` must lie inside `within`");

  // The scope sees what the walk will reach: the folder as the author named
  // it, links resolved, and below it the names themselves.
  auto resolved = resolve_path(folder.value());
  if (!resolved) return resolved.failure();
  stdfs::path entry = resolved.value();
  for (const std::string& name : names) entry /= name;
  if (!scope.allows(command, entry)) return fail("forbidden path: " + std::string(path));

  Inside inside;
  inside.name = names.back();
  inside.entry = std::move(entry);
  int raw = ::open(folder.value().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (raw < 0) {
    inside.error = errno;
    return inside;
  }
  inside.parent = Fd(raw);
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    const char* name = names[i].c_str();
    struct stat st {};
    if (::fstatat(inside.parent.get(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT || !make_folders) {
        inside.error = errno;
        return inside;
      }
      // Made by someone else meanwhile is as good as made here.
      if (::mkdirat(inside.parent.get(), name, 0777) != 0 && errno != EEXIST) {
        inside.error = errno;
        return inside;
      }
    } else if (S_ISLNK(st.st_mode)) {
      inside.error = ELOOP;
      return inside;
    }
    raw = ::openat(inside.parent.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (raw < 0) {
      // A link swapped in after the look is refused by O_NOFOLLOW; on
      // Linux it answers ELOOP, or ENOTDIR together with O_DIRECTORY.
      inside.error = errno == ENOTDIR &&
                             ::fstatat(inside.parent.get(), name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                             S_ISLNK(st.st_mode)
                         ? ELOOP
                         : errno;
      return inside;
    }
    inside.parent = Fd(raw);
  }
  return inside;
}

Result<Fd> open_regular_inside(const Inside& inside, std::string_view shown) {
  const auto opened = typeset::files::open_regular_at(inside.parent.get(), inside.name.c_str());
  if (opened.not_regular) return fail(std::string(shown) + ": not a regular file");
  if (opened.error == ELOOP) return fail(std::string(shown) + ": is a symbolic link");
  if (opened.fd < 0) return os_failure(shown, opened.error);
  return Fd(opened.fd);
}

}  // namespace shell::fs_support
