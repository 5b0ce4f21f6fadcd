// Paths inside a folder the page names (`within`): the walk from that
// folder down to a path's last name, one folder at a time through open
// descriptors, never following a symbolic link.
//
// Each step opens the next folder relative to the one before with
// O_NOFOLLOW, so a link put in place between the check and the use is
// refused as well: the descriptors, not the names, carry the walk. The
// path is compared with `within` by its text alone (both made absolute and
// normalised); a path that does not lie below it is refused outright.
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "fs_support.hpp"

namespace shell::fs_support {
namespace {

namespace stdfs = std::filesystem;

Result<stdfs::path> normalised(std::string_view text) {
  std::error_code ec;
  stdfs::path absolute = stdfs::absolute(stdfs::path(std::string(text)), ec);
  if (ec) return fail(std::string(text) + ": " + ec.message());
  return absolute.lexically_normal();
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

Result<Inside> walk_inside(std::string_view within, std::string_view path, bool make_folders) {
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

  Inside inside;
  inside.name = names.back();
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
  int raw = ::openat(inside.parent.get(), inside.name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (raw < 0) {
    if (errno == ELOOP) return fail(std::string(shown) + ": is a symbolic link");
    return os_failure(shown, errno);
  }
  Fd fd(raw);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return os_failure(shown, errno);
  if (!S_ISREG(st.st_mode)) return fail(std::string(shown) + ": not a regular file");
  return fd;
}

}  // namespace shell::fs_support
