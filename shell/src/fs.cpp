// The fs plug-in and the atomic file write.
//
// Every command runs on the blocking pool: the scope test (it stats every
// folder of the path) and the file work may both wait on the disk. Errors
// of the operating system are reported as "PATH: REASON", with the path
// as the caller gave it.
//
// Atomic write: a hidden sibling ".NAME.XXXXXX.tmp" is created with
// O_EXCL (mode 0666 less the umask, or the permission bits of the file it
// replaces), written in full, fsync'ed and closed; then renamed over the
// target and the folder fsync'ed, so the rename itself survives a crash.
// Any failure before the rename removes the sibling, leaving the target
// untouched. The rename replaces a symbolic link at the name, never its
// target.
//
// Symbolic links. No command that writes follows a link at the path's last
// name. A call may also name `within`, the project folder the path lies
// in: below that folder no name at all is followed (fs_inside.cpp), reads
// take only regular files, and `exists` answers false for a link.
//
// A folder is removed with its contents only when the program made it: a
// print run's folder in the temporary folder, or a project's `images` or
// `backups`.
#include "shell/fs.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include "fs_support.hpp"
#include "typeset/regular_file.hpp"

namespace shell {
namespace {

namespace stdfs = std::filesystem;
using namespace fs_support;

// The start of the name of a print run's working folder.
constexpr std::string_view print_folder_prefix = "quillmere-print-";

// The random part of an atomic write's hidden sibling: six of these.
constexpr std::string_view temp_alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t temp_suffix_length = 6;
constexpr std::string_view temp_extension = ".tmp";

std::string random_suffix() {
  thread_local std::mt19937 gen{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, temp_alphabet.size() - 1);
  std::string s(temp_suffix_length, 'x');
  for (char& c : s) c = temp_alphabet[pick(gen)];
  return s;
}

// When `name` is the hidden sibling an atomic write makes (".NAME.XXXXXX.tmp"),
// the NAME it was writing; else nothing. A crash between writing the sibling
// and renaming it leaves the sibling behind.
std::optional<std::string> atomic_write_target(std::string_view name) {
  if (name.size() < 1 + 1 + 1 + temp_suffix_length + temp_extension.size() || name[0] != '.' ||
      !name.ends_with(temp_extension)) {
    return std::nullopt;
  }
  name.remove_prefix(1);
  name.remove_suffix(temp_extension.size());
  const std::string_view suffix = name.substr(name.size() - temp_suffix_length);
  if (suffix.find_first_not_of(temp_alphabet) != std::string_view::npos) return std::nullopt;
  name.remove_suffix(temp_suffix_length);
  if (!name.ends_with('.')) return std::nullopt;
  name.remove_suffix(1);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return std::string(name);
}

// The atomic write of `name` in the open folder `dir`. A symbolic link at
// the name is replaced by the new file, never written through: the rename
// acts on the name itself.
Result<Done> write_atomic_at(int dir,
                             const std::string& name,
                             std::span<const std::uint8_t> bytes,
                             std::string_view shown) {
  mode_t mode = 0666;
  struct stat existing {};
  bool replacing = ::fstatat(dir, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
  if (replacing && S_ISDIR(existing.st_mode)) return os_failure(shown, EISDIR);
  // A replaced file keeps its permission bits; a replaced link gives its
  // place to a file of the default bits.
  replacing = replacing && S_ISREG(existing.st_mode);
  if (replacing) mode = permission_bits(existing.st_mode);

  std::string temp;
  int raw = -1;
  for (int attempt = 0; attempt < 16 && raw < 0; ++attempt) {
    temp = "." + name + "." + random_suffix() + ".tmp";
    raw = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (raw < 0 && errno != EEXIST) return os_failure(shown, errno);
  }
  if (raw < 0) return os_failure(shown, EEXIST);
  Fd fd(raw);

  auto abandon = [&](int err) {
    ::unlinkat(dir, temp.c_str(), 0);
    return os_failure(shown, err);
  };
  // open() applied the umask; an existing file keeps its exact mode.
  if (replacing && ::fchmod(fd.get(), mode) != 0) return abandon(errno);
  if (!write_all(fd.get(), bytes)) return abandon(errno);
  if (::fsync(fd.get()) != 0) return abandon(errno);
  if (fd.close_checked() != 0) return abandon(errno);
  if (::renameat(dir, temp.c_str(), dir, name.c_str()) != 0) return abandon(errno);

  // Some file systems cannot flush a folder (EINVAL); the data itself is
  // already on disk.
  if (::fsync(dir) != 0 && errno != EINVAL) return os_failure(shown, errno);
  return Done{};
}

Result<Done> write_atomic(const stdfs::path& target,
                          std::span<const std::uint8_t> bytes,
                          std::string_view shown) {
  const stdfs::path folder = target.parent_path().empty() ? stdfs::path(".") : target.parent_path();
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return os_failure(shown, errno);
  Fd dir_fd(dir);
  return write_atomic_at(dir_fd.get(), target.filename().string(), bytes, shown);
}

// Writes the bytes a write command was given: inside `within` when the call
// names it, else at the path's own place, its last name never followed.
Result<Done> write_command(const FsScope& scope,
                           std::string_view command,
                           const CallPtr& call,
                           const std::string& path,
                           std::span<const std::uint8_t> bytes) {
  auto within = within_arg(call->args());
  if (!within) return within.failure();
  if (!within.value()) {
    auto target = scope.check_entry(command, path);
    if (!target) return target.failure();
    return write_atomic(target.value(), bytes, path);
  }
  auto inside = walk_inside(scope, command, *within.value(), path, false);
  if (!inside) return inside.failure();
  if (inside.value().error != 0) return inside_failure(path, inside.value().error);
  return write_atomic_at(inside.value().parent.get(), inside.value().name, bytes, path);
}

// "PATH: larger than N bytes": the file is over the caller's limit.
Failure too_large(std::string_view shown, std::uint64_t max_bytes) {
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, max_bytes).ptr;
  return fail(std::string(shown) + ": larger than " + std::string(digits, end) + " bytes");
}

// `max_bytes`: a larger file is refused by its size before any of it is
// read; one that grows while it is read (or reports no size, as a device
// does) is given up as soon as it passes the limit.
Result<Bytes> read_open(const Fd& fd,
                        std::string_view shown,
                        std::uint64_t max_bytes = UINT64_MAX) {
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return os_failure(shown, errno);
  if (S_ISDIR(st.st_mode)) return os_failure(shown, EISDIR);
  if (st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) > max_bytes) {
    return too_large(shown, max_bytes);
  }
  Bytes out;
  if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return os_failure(shown, errno);
    }
    if (n == 0) break;
    if (static_cast<std::uint64_t>(n) > max_bytes - out.size()) return too_large(shown, max_bytes);
    out.insert(out.end(), buffer, buffer + n);
  }
  return out;
}

// The file's bytes; inside `within` (a regular file reached without a link,
// opened without waiting) when the call names it. `max_bytes` as for
// `read_open`.
Result<Bytes> read_command(const FsScope& scope,
                           std::string_view command,
                           const Json& args,
                           const std::string& shown,
                           std::uint64_t max_bytes) {
  auto within = within_arg(args);
  if (!within) return within.failure();
  if (within.value()) {
    auto inside = walk_inside(scope, command, *within.value(), shown, false);
    if (!inside) return inside.failure();
    if (inside.value().error != 0) return inside_failure(shown, inside.value().error);
    auto fd = open_regular_inside(inside.value(), shown);
    if (!fd) return fd.failure();
    return read_open(fd.value(), shown, max_bytes);
  }
  auto file = scope.check(command, shown);
  if (!file) return file.failure();
  // A file the author picked may be anything with a name: a named pipe
  // would hold the open for ever and a device would be read without end,
  // so only a regular file is opened.
  const auto opened = typeset::files::open_regular(file.value().c_str());
  if (opened.not_regular) return fail(shown + ": not a regular file");
  if (opened.fd < 0) return os_failure(shown, opened.error);
  return read_open(Fd(opened.fd), shown, max_bytes);
}

Result<Value> exists(const FsScope& scope, const CallPtr& call) {
  auto path = string_arg(call->args(), "path");
  if (!path) return path.failure();
  auto within = within_arg(call->args());
  if (!within) return within.failure();
  if (within.value()) {
    // Inside a project folder only a regular file or a folder is there: a
    // link (at the name or on the way), a pipe, a socket or a device is not,
    // and a link's target is never looked at.
    auto inside = walk_inside(scope, "exists", *within.value(), path.value(), false);
    if (!inside) return inside.failure();
    const int error = inside.value().error;
    if (error == ENOENT || error == ENOTDIR || error == ELOOP) return Value{Json(false)};
    if (error != 0) return os_failure(path.value(), error);
    struct stat st {};
    if (::fstatat(inside.value().parent.get(), inside.value().name.c_str(), &st,
                  AT_SYMLINK_NOFOLLOW) == 0) {
      return Value{Json(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))};
    }
    if (errno == ENOENT || errno == ENOTDIR) return Value{Json(false)};
    return os_failure(path.value(), errno);
  }
  auto target = scope.check("exists", path.value());
  if (!target) return target.failure();
  struct stat st {};
  if (::stat(target.value().c_str(), &st) == 0) return Value{Json(true)};
  if (errno == ENOENT || errno == ENOTDIR) return Value{Json(false)};
  return os_failure(path.value(), errno);
}

// The permission bits a new folder is made with (less the umask); `mode`
// lets a caller make a folder only its user may enter, as a private working
// folder needs to be from the moment it exists.
Result<mode_t> dir_mode(const Json& args) {
  auto it = args.find("mode");
  if (it == args.end() || it->is_null()) return mode_t{0777};
  auto bits = as_unsigned(*it);
  if (!bits || *bits > 07777) {
    return fail("invalid args: `mode` must be permission bits (0 to 0o7777)");
  }
  return permission_bits(*bits);
}

Result<Value> make_dir(const FsScope& scope, const CallPtr& call) {
  auto path = string_arg(call->args(), "path");
  if (!path) return path.failure();
  auto mode = dir_mode(call->args());
  if (!mode) return mode.failure();
  const bool recursive = bool_arg(call->args(), "recursive");
  auto within = within_arg(call->args());
  if (!within) return within.failure();
  if (within.value()) {
    auto inside = walk_inside(scope, "mkdir", *within.value(), path.value(), recursive);
    if (!inside) return inside.failure();
    if (inside.value().error != 0) return inside_failure(path.value(), inside.value().error);
    const int dir = inside.value().parent.get();
    const char* name = inside.value().name.c_str();
    if (::mkdirat(dir, name, mode.value()) == 0) return Value{Json(nullptr)};
    const int error = errno;
    struct stat st {};
    if (error != EEXIST || ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      return os_failure(path.value(), error);
    }
    if (recursive && S_ISDIR(st.st_mode)) return Value{Json(nullptr)};
    // A link inside a project folder is not there: the folder takes its
    // place, as a written file does, and its target is left alone.
    if (S_ISLNK(st.st_mode)) {
      if (::unlinkat(dir, name, 0) != 0 && errno != ENOENT) return os_failure(path.value(), errno);
      if (::mkdirat(dir, name, mode.value()) == 0) return Value{Json(nullptr)};
      return os_failure(path.value(), errno);
    }
    return os_failure(path.value(), error);
  }
  // The folder's own name is not followed: a link there is not a folder.
  auto target = scope.check_entry("mkdir", path.value());
  if (!target) return target.failure();
  if (recursive) {
    // Parents get the default bits; only the folder asked for takes the mode.
    std::error_code ec;
    stdfs::create_directories(stdfs::path(target.value()).parent_path(), ec);
    if (ec) return fail(path.value() + ": " + ec.message());
  }
  if (::mkdir(target.value().c_str(), mode.value()) != 0) {
    const int error = errno;
    std::error_code ec;
    if (recursive && error == EEXIST &&
        stdfs::is_directory(stdfs::symlink_status(target.value(), ec))) {
      return Value{Json(nullptr)};
    }
    return os_failure(path.value(), error);
  }
  return Value{Json(nullptr)};
}

Result<Value> read_dir(const FsScope& scope, const CallPtr& call) {
  auto path = string_arg(call->args(), "path");
  if (!path) return path.failure();
  auto within = within_arg(call->args());
  if (!within) return within.failure();
  int raw = -1;
  if (within.value()) {
    auto inside = walk_inside(scope, "read_dir", *within.value(), path.value(), false);
    if (!inside) return inside.failure();
    if (inside.value().error != 0) return inside_failure(path.value(), inside.value().error);
    const int parent = inside.value().parent.get();
    const char* name = inside.value().name.c_str();
    raw = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // With O_DIRECTORY, Linux refuses a link with ENOTDIR rather than ELOOP.
    struct stat st {};
    if (raw < 0 && (errno == ELOOP ||
                    (errno == ENOTDIR && ::fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                     S_ISLNK(st.st_mode)))) {
      return inside_failure(path.value(), ELOOP);
    }
  } else {
    auto target = scope.check("read_dir", path.value());
    if (!target) return target.failure();
    raw = ::open(target.value().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  if (raw < 0) return os_failure(path.value(), errno);
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(raw), ::closedir);
  if (!dir) {
    const int error = errno;
    ::close(raw);
    return os_failure(path.value(), error);
  }
  std::vector<std::pair<std::string, Json>> entries;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (entry == nullptr) {
      if (errno != 0) return os_failure(path.value(), errno);
      break;
    }
    const std::string_view raw_name = entry->d_name;
    if (raw_name == "." || raw_name == "..") continue;
    // The entry's own type: a link is reported as a link, not followed.
    struct stat st {};
    if (::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;  // removed while the folder was read
      return os_failure(path.value(), errno);
    }
    std::string name = utf8_lossy(raw_name);
    entries.emplace_back(name, Json{{"name", name},
                                    {"isDirectory", S_ISDIR(st.st_mode)},
                                    {"isFile", S_ISREG(st.st_mode)},
                                    {"isSymlink", S_ISLNK(st.st_mode)}});
  }
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  Json out = Json::array();
  for (auto& e : entries) out.push_back(std::move(e.second));
  return Value{std::move(out)};
}

// `maxBytes`, optional: the most bytes the caller will take.
Result<std::uint64_t> max_bytes_arg(const Json& args) {
  auto it = args.find("maxBytes");
  if (it == args.end() || it->is_null()) return std::uint64_t{UINT64_MAX};
  auto max_bytes = as_unsigned(*it);
  if (!max_bytes) return fail("invalid args: `maxBytes` must be a whole number of bytes");
  return *max_bytes;
}

Result<Value> read_file(const FsScope& scope, const CallPtr& call) {
  auto path = string_arg(call->args(), "path");
  if (!path) return path.failure();
  auto max_bytes = max_bytes_arg(call->args());
  if (!max_bytes) return max_bytes.failure();
  auto bytes = read_command(scope, "read_file", call->args(), path.value(), max_bytes.value());
  if (!bytes) return bytes.failure();
  return Value{std::move(bytes).value()};
}

Result<Value> read_text_file(const FsScope& scope, const CallPtr& call) {
  auto path = string_arg(call->args(), "path");
  if (!path) return path.failure();
  auto max_bytes = max_bytes_arg(call->args());
  if (!max_bytes) return max_bytes.failure();
  auto bytes = read_command(scope, "read_text_file", call->args(), path.value(), max_bytes.value());
  if (!bytes) return bytes.failure();
  std::string_view text(reinterpret_cast<const char*>(bytes.value().data()), bytes.value().size());
  // A byte-order mark is not part of the text (as the web's UTF-8 decoder
  // has it), so JSON read this way still parses.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return Value{Json(utf8_lossy(text))};
}

Result<Value> write_file(const FsScope& scope, const CallPtr& call) {
  auto path = string_arg(call->args(), "path");
  if (!path) return path.failure();
  const Bytes* payload = call->payload();
  if (payload == nullptr) return fail("invalid args: write_file needs the file's bytes");
  auto r = write_command(scope, "write_file", call, path.value(), *payload);
  if (!r) return r.failure();
  return Value{Json(nullptr)};
}

Result<Value> write_text_file(const FsScope& scope, const CallPtr& call) {
  auto path = string_arg(call->args(), "path");
  if (!path) return path.failure();
  auto contents = string_arg(call->args(), "contents");
  if (!contents) return contents.failure();
  const std::string& text = contents.value();
  auto r =
      write_command(scope, "write_text_file", call, path.value(),
                    std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (!r) return r.failure();
  return Value{Json(nullptr)};
}

// Whether a folder is one the program makes and removes whole: a print
// run's working folder in the temporary folder, or the `images` or
// `backups` of a project folder (one holding a regular `project.json`).
// Nothing else is removed with its contents, whatever the page asks.
// `parent` is the open folder holding it, `entry` its resolved path.
bool removable_whole(int parent, const stdfs::path& entry) {
  const std::string name = entry.filename().string();
  if (name.rfind(print_folder_prefix, 0) == 0) {
    std::error_code ec;
    const stdfs::path temp = stdfs::temp_directory_path(ec);
    if (ec) return false;
    auto resolved = resolve_path(temp);
    return resolved && entry.parent_path() == resolved.value();
  }
  if (name == "images" || name == "backups") {
    struct stat st {};
    return ::fstatat(parent, "project.json", &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
  }
  return false;
}

// Deeper than this, a folder is no folder the program made.
constexpr int max_removed_depth = 64;

// Goes through the folder `name` in the open folder `parent`, never
// following a link: with `erase`, removes everything in it and then the
// folder itself; without, only tests that the scope denies nothing in it.
// Every step works from the folder opened before it, so no name swapped
// for a link meanwhile leads anywhere else.
Result<Done> clear_folder(const FsScope& scope,
                          int parent,
                          const std::string& name,
                          const stdfs::path& entry,
                          const std::string& shown,
                          bool erase,
                          int depth = 0) {
  if (depth > max_removed_depth) return fail(shown + ": folders nested too deeply to remove");
  const int raw = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (raw < 0) return os_failure(shown, errno);
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(raw), ::closedir);
  if (!dir) {
    const int error = errno;
    ::close(raw);
    return os_failure(shown, error);
  }
  const int fd = ::dirfd(dir.get());
  // The names first: removing while the folder is read may skip some.
  std::vector<std::pair<std::string, bool>> children;
  for (;;) {
    errno = 0;
    const dirent* child = ::readdir(dir.get());
    if (child == nullptr) {
      if (errno != 0) return os_failure(shown, errno);
      break;
    }
    const std::string_view child_name = child->d_name;
    if (child_name == "." || child_name == "..") continue;
    struct stat st {};
    if (::fstatat(fd, child->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;
      return os_failure(shown, errno);
    }
    children.emplace_back(std::string(child_name), S_ISDIR(st.st_mode));
  }
  for (const auto& [child, is_folder] : children) {
    const stdfs::path child_entry = entry / child;
    if (!erase && scope.denied("remove", child_entry)) {
      return fail("forbidden path: " + child_entry.string());
    }
    if (is_folder) {
      auto r = clear_folder(scope, fd, child, child_entry, shown, erase, depth + 1);
      if (!r) return r.failure();
    } else if (erase && ::unlinkat(fd, child.c_str(), 0) != 0 && errno != ENOENT) {
      return os_failure(shown, errno);
    }
  }
  if (erase && ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) != 0) return os_failure(shown, errno);
  return Done{};
}

Result<Value> remove_whole(const FsScope& scope,
                           int parent,
                           const std::string& name,
                           const stdfs::path& entry,
                           const std::string& shown) {
  if (!removable_whole(parent, entry)) {
    return fail(shown +
                ": only the program's own print folders and a project's images and backups "
                "are removed with their contents");
  }
  // Refuse, before anything is deleted, when something inside is denied.
  auto checked = clear_folder(scope, parent, name, entry, shown, false);
  if (!checked) return checked.failure();
  auto removed = clear_folder(scope, parent, name, entry, shown, true);
  if (!removed) return removed.failure();
  return Value{Json(nullptr)};
}

Result<Value> remove(const FsScope& scope, const CallPtr& call) {
  auto path = string_arg(call->args(), "path");
  if (!path) return path.failure();
  const bool recursive = bool_arg(call->args(), "recursive");
  auto within = within_arg(call->args());
  if (!within) return within.failure();
  if (within.value()) {
    // What an interrupted atomic write left beside a file may go wherever
    // that file may: the scope is asked about the file the write was for,
    // since no wildcard reaches the sibling's hidden name. Only a regular
    // file is taken for such a leftover.
    const std::string last = stdfs::path(path.value()).filename().string();
    const std::optional<std::string> written = atomic_write_target(last);
    const std::string scoped =
        written ? (stdfs::path(path.value()).parent_path() / *written).string() : path.value();
    // Everything from the folder the walk opened: the entry removed is the
    // one reached without a link, whatever the path's text resolves to.
    auto inside = walk_inside(scope, "remove", *within.value(), scoped, false);
    if (!inside) {
      // A refusal names the path asked about, not the file it stood for.
      if (written && inside.failure().message.starts_with("forbidden path: ")) {
        return fail("forbidden path: " + path.value());
      }
      return inside.failure();
    }
    if (inside.value().error != 0) return inside_failure(path.value(), inside.value().error);
    const int dir = inside.value().parent.get();
    const std::string& name = written ? last : inside.value().name;
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      return os_failure(path.value(), errno);
    }
    if (written && !S_ISREG(st.st_mode)) return fail(path.value() + ": not a regular file");
    if (S_ISDIR(st.st_mode) && recursive) {
      return remove_whole(scope, dir, name, inside.value().entry, path.value());
    }
    if (::unlinkat(dir, name.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) != 0) {
      return os_failure(path.value(), errno);
    }
    return Value{Json(nullptr)};
  }
  auto target = scope.check_entry("remove", path.value());
  if (!target) return target.failure();
  const stdfs::path& entry = target.value();
  struct stat st {};
  if (::lstat(entry.c_str(), &st) != 0) return os_failure(path.value(), errno);
  if (!S_ISDIR(st.st_mode) || !recursive) {
    // unlink for files and links, rmdir for an (empty) folder.
    if (std::remove(entry.c_str()) != 0) return os_failure(path.value(), errno);
    return Value{Json(nullptr)};
  }
  const int raw = ::open(entry.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (raw < 0) return os_failure(path.value(), errno);
  const Fd parent(raw);
  return remove_whole(scope, parent.get(), entry.filename().string(), entry, path.value());
}

}  // namespace

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    unsigned char c = s[i];
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;  // no UTF-16 surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    }
    // Replace the longest prefix of a valid sequence by one U+FFFD, as the
    // web's decoder does.
    std::size_t k = 1;
    if (len != 0) {
      while (k < len && i + k < n) {
        unsigned char b = s[i + k];
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) break;
        ++k;
      }
    }
    if (len != 0 && k == len) {
      out.append(bytes.substr(i, len));
    } else {
      out.append("\xEF\xBF\xBD");
    }
    i += k;
  }
  return out;
}

Result<Done> write_file_atomic(const stdfs::path& target, std::span<const std::uint8_t> bytes) {
  return write_atomic(target, bytes, target.string());
}

Plugin fs_plugin(std::shared_ptr<const FsScope> scope,
                 std::shared_ptr<ResourceTable> resources,
                 Pool& pool) {
  Plugin p;
  p.id = "fs";
  p.commands.emplace("exists", command(scope, &pool, exists));
  p.commands.emplace("mkdir", command(scope, &pool, make_dir));
  p.commands.emplace("read_dir", command(scope, &pool, read_dir));
  p.commands.emplace("read_file", command(scope, &pool, read_file));
  p.commands.emplace("read_text_file", command(scope, &pool, read_text_file));
  p.commands.emplace("write_file", command(scope, &pool, write_file));
  p.commands.emplace("write_text_file", command(scope, &pool, write_text_file));
  p.commands.emplace("remove", command(scope, &pool, remove));
  add_handle_commands(p, scope, resources, pool);
  return p;
}

}  // namespace shell
