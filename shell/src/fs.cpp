// The fs plug-in and the atomic file write.
//
// Every command runs on the blocking pool: the scope test (it stats every
// folder of the path) and the file work may both wait on the disk. Errors
// of the operating system are reported as "PATH: REASON", with the path
// as the caller gave it.
//
// Atomic write: a hidden sibling ".NAME.XXXXXX.tmp" is created with
// O_EXCL (mode 0666 less the umask, or the target's own mode when it
// exists), written in full, fsync'ed and closed; then renamed over the
// target and the folder fsync'ed, so the rename itself survives a crash.
// Any failure before the rename removes the sibling, leaving the target
// untouched.
#include "shell/fs.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#include "fs_support.hpp"

namespace shell {
namespace {

namespace stdfs = std::filesystem;
using namespace fs_support;

std::string random_suffix() {
  static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 gen{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
  std::string s(6, 'x');
  for (char& c : s) c = alphabet[pick(gen)];
  return s;
}

Result<Done> write_atomic(const stdfs::path& target,
                          std::span<const std::uint8_t> bytes,
                          std::string_view shown) {
  const stdfs::path folder = target.parent_path().empty() ? stdfs::path(".") : target.parent_path();
  mode_t mode = 0666;
  struct stat existing {};
  bool replacing = ::stat(target.c_str(), &existing) == 0;
  if (replacing) {
    if (S_ISDIR(existing.st_mode)) return os_failure(shown, EISDIR);
    mode = existing.st_mode & 07777;
  }

  stdfs::path temp;
  int raw = -1;
  for (int attempt = 0; attempt < 16 && raw < 0; ++attempt) {
    temp = folder / ("." + target.filename().string() + "." + random_suffix() + ".tmp");
    raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (raw < 0 && errno != EEXIST) return os_failure(shown, errno);
  }
  if (raw < 0) return os_failure(shown, EEXIST);
  Fd fd(raw);

  auto abandon = [&](int err) {
    ::unlink(temp.c_str());
    return os_failure(shown, err);
  };
  // open() applied the umask; an existing file keeps its exact mode.
  if (replacing && ::fchmod(fd.get(), mode) != 0) return abandon(errno);
  if (!write_all(fd.get(), bytes)) return abandon(errno);
  if (::fsync(fd.get()) != 0) return abandon(errno);
  if (fd.close_checked() != 0) return abandon(errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) return abandon(errno);

  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return os_failure(shown, errno);
  Fd dir_fd(dir);
  // Some file systems cannot flush a folder (EINVAL); the data itself is
  // already on disk.
  if (::fsync(dir_fd.get()) != 0 && errno != EINVAL) return os_failure(shown, errno);
  return Done{};
}

Result<Bytes> read_all(const stdfs::path& file, std::string_view shown) {
  int raw = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (raw < 0) return os_failure(shown, errno);
  Fd fd(raw);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return os_failure(shown, errno);
  if (S_ISDIR(st.st_mode)) return os_failure(shown, EISDIR);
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
    out.insert(out.end(), buffer, buffer + n);
  }
  return out;
}

Result<Value> exists(const FsScope& scope, const CallPtr& call) {
  auto path = string_arg(call->args(), "path");
  if (!path) return path.failure();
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
  return static_cast<mode_t>(*bits);
}

Result<Value> make_dir(const FsScope& scope, const CallPtr& call) {
  auto path = string_arg(call->args(), "path");
  if (!path) return path.failure();
  auto mode = dir_mode(call->args());
  if (!mode) return mode.failure();
  auto target = scope.check("mkdir", path.value());
  if (!target) return target.failure();
  const bool recursive = bool_arg(call->args(), "recursive");
  if (recursive) {
    // Parents get the default bits; only the folder asked for takes the mode.
    std::error_code ec;
    stdfs::create_directories(stdfs::path(target.value()).parent_path(), ec);
    if (ec) return fail(path.value() + ": " + ec.message());
  }
  if (::mkdir(target.value().c_str(), mode.value()) != 0) {
    const int error = errno;
    std::error_code ec;
    if (recursive && error == EEXIST && stdfs::is_directory(target.value(), ec)) {
      return Value{Json(nullptr)};
    }
    return os_failure(path.value(), error);
  }
  return Value{Json(nullptr)};
}

Result<Value> read_dir(const FsScope& scope, const CallPtr& call) {
  auto path = string_arg(call->args(), "path");
  if (!path) return path.failure();
  auto target = scope.check("read_dir", path.value());
  if (!target) return target.failure();
  std::error_code ec;
  stdfs::directory_iterator it(target.value(), ec);
  if (ec) return fail(path.value() + ": " + ec.message());
  std::vector<std::pair<std::string, Json>> entries;
  for (; it != stdfs::directory_iterator(); it.increment(ec)) {
    // The entry's own type: a link is reported as a link, not followed.
    auto type = it->symlink_status(ec).type();
    if (ec) return fail(path.value() + ": " + ec.message());
    std::string name = utf8_lossy(it->path().filename().string());
    entries.emplace_back(name, Json{{"name", name},
                                    {"isDirectory", type == stdfs::file_type::directory},
                                    {"isFile", type == stdfs::file_type::regular},
                                    {"isSymlink", type == stdfs::file_type::symlink}});
  }
  if (ec) return fail(path.value() + ": " + ec.message());
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  Json out = Json::array();
  for (auto& e : entries) out.push_back(std::move(e.second));
  return Value{std::move(out)};
}

Result<Value> read_file(const FsScope& scope, const CallPtr& call) {
  auto path = string_arg(call->args(), "path");
  if (!path) return path.failure();
  auto target = scope.check("read_file", path.value());
  if (!target) return target.failure();
  auto bytes = read_all(target.value(), path.value());
  if (!bytes) return bytes.failure();
  return Value{std::move(bytes).value()};
}

Result<Value> read_text_file(const FsScope& scope, const CallPtr& call) {
  auto path = string_arg(call->args(), "path");
  if (!path) return path.failure();
  auto target = scope.check("read_text_file", path.value());
  if (!target) return target.failure();
  auto bytes = read_all(target.value(), path.value());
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
  auto target = scope.check("write_file", path.value());
  if (!target) return target.failure();
  auto r = write_atomic(target.value(), *payload, path.value());
  if (!r) return r.failure();
  return Value{Json(nullptr)};
}

Result<Value> write_text_file(const FsScope& scope, const CallPtr& call) {
  auto path = string_arg(call->args(), "path");
  if (!path) return path.failure();
  auto contents = string_arg(call->args(), "contents");
  if (!contents) return contents.failure();
  auto target = scope.check("write_text_file", path.value());
  if (!target) return target.failure();
  const std::string& text = contents.value();
  auto r = write_atomic(target.value(),
                        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                        path.value());
  if (!r) return r.failure();
  return Value{Json(nullptr)};
}

Result<Value> remove(const FsScope& scope, const CallPtr& call) {
  auto path = string_arg(call->args(), "path");
  if (!path) return path.failure();
  auto target = scope.check_entry("remove", path.value());
  if (!target) return target.failure();
  const stdfs::path& entry = target.value();
  struct stat st {};
  if (::lstat(entry.c_str(), &st) != 0) return os_failure(path.value(), errno);
  if (!S_ISDIR(st.st_mode) || !bool_arg(call->args(), "recursive")) {
    // unlink for files and links, rmdir for an (empty) folder.
    if (std::remove(entry.c_str()) != 0) return os_failure(path.value(), errno);
    return Value{Json(nullptr)};
  }
  // Removing a folder removes everything in it: refuse, before anything is
  // deleted, when something inside is denied (the web view's storage under
  // the local data folder). Links inside are not followed.
  std::error_code ec;
  for (stdfs::recursive_directory_iterator it(entry, ec), end; !ec && it != end; it.increment(ec)) {
    if (scope.denied("remove", it->path())) {
      return fail("forbidden path: " + it->path().string());
    }
  }
  if (ec) return fail(path.value() + ": " + ec.message());
  stdfs::remove_all(entry, ec);
  if (ec) return fail(path.value() + ": " + ec.message());
  return Value{Json(nullptr)};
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
