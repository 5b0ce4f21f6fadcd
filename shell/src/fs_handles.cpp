// The fs commands that work through handles the page holds by resource id.
//
//   open {path, options?} -> rid. `options` has the booleans read, write,
//     append, truncate, create, createNew and the number mode (permission
//     bits of a file it creates, less the umask; set-user-id, set-group-id
//     and sticky are dropped). A file opened to write is never reached
//     through a symbolic link at its name. Without options the file is
//     opened for reading. As with the operating system's own rules, one of
//     read, write or append is needed; truncate needs write and excludes
//     append; create and createNew need write or append.
//   write {rid} + payload bytes -> the number of bytes written (all).
//   read_text_file_lines {path} -> rid of a reader over the file's lines.
//     Held to the application's own folders (no scope of its own).
//   read_text_file_lines_next {rid} -> the next line, without its "\n" or
//     "\r\n" (invalid UTF-8 becomes U+FFFD), or null at the end, where the
//     reader is closed and its id forgotten.
// The page closes a handle with plugin:resources|close {rid}.
#include <fcntl.h>
#include <sys/stat.h>

#include <mutex>
#include <optional>

#include "fs_support.hpp"
#include "shell/fs.hpp"
#include "shell/resources.hpp"

namespace shell {
namespace {

using namespace fs_support;

// A file opened by `open`. Writes to one file are one at a time.
struct OpenFile : Resource {
  OpenFile(int raw, std::string path) : fd(raw), shown(std::move(path)) {}
  Fd fd;
  std::string shown;  // the path as the page gave it, for messages
  std::mutex mutex;
};

class LineReader : public Resource {
 public:
  LineReader(int fd, std::string shown) : fd_(fd), shown_(std::move(shown)) {}

  // The next line, or nullopt at the end of the file.
  Result<std::optional<std::string>> next() {
    std::lock_guard lock(mutex_);
    for (;;) {
      std::size_t nl = buffer_.find('\n', start_);
      if (nl != std::string::npos) return take(nl, nl + 1);
      if (eof_) {
        if (start_ == buffer_.size()) return std::optional<std::string>();
        return take(buffer_.size(), buffer_.size());
      }
      buffer_.erase(0, start_);
      start_ = 0;
      char chunk[65536];
      ssize_t n = ::read(fd_.get(), chunk, sizeof chunk);
      if (n < 0) {
        if (errno == EINTR) continue;
        return os_failure(shown_, errno);
      }
      if (n == 0) eof_ = true;
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

 private:
  std::optional<std::string> take(std::size_t end, std::size_t next) {
    std::string_view line(buffer_.data() + start_, end - start_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A byte-order mark is not part of the text, as in read_text_file.
    if (first_ && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    first_ = false;
    std::string out = utf8_lossy(line);
    start_ = next;
    return out;
  }

  Fd fd_;
  std::string shown_;
  std::mutex mutex_;
  std::string buffer_;
  std::size_t start_ = 0;
  bool eof_ = false;
  bool first_ = true;
};

struct OpenMode {
  int flags = O_RDONLY;
  mode_t mode = 0666;
};

Result<bool> option(const Json& options, const char* key) {
  auto it = options.find(key);
  if (it == options.end() || it->is_null()) return false;
  if (!it->is_boolean()) {
    return fail(std::string("invalid args: `options.") + key + "` must be true or false");
  }
  return it->get<bool>();
}

Result<OpenMode> open_mode(const Json& args) {
  auto it = args.find("options");
  if (it == args.end() || it->is_null()) return OpenMode{};
  if (!it->is_object()) return fail("invalid args: `options` must be an object");
  const Json& o = *it;
  bool flag[6] = {};
  const char* names[6] = {"read", "write", "append", "truncate", "create", "createNew"};
  for (int i = 0; i < 6; ++i) {
    auto value = option(o, names[i]);
    if (!value) return value.failure();
    flag[i] = value.value();
  }
  const auto [read, write, append, truncate, create, create_new] = flag;
  if (!read && !write && !append) {
    return fail("invalid args: open needs `read`, `write` or `append`");
  }
  if (truncate && (!write || append)) {
    return fail("invalid args: `truncate` needs `write` and excludes `append`");
  }
  if ((create || create_new) && !write && !append) {
    return fail("invalid args: `create` and `createNew` need `write` or `append`");
  }
  OpenMode m;
  m.flags = write || append ? (read ? O_RDWR : O_WRONLY) : O_RDONLY;
  if (append) m.flags |= O_APPEND;
  if (truncate) m.flags |= O_TRUNC;
  if (create_new) {
    m.flags |= O_CREAT | O_EXCL;
  } else if (create) {
    m.flags |= O_CREAT;
  }
  if (auto mode = o.find("mode"); mode != o.end() && !mode->is_null()) {
    auto bits = as_unsigned(*mode);
    if (!bits || *bits > 07777) {
      return fail("invalid args: `options.mode` must be permission bits (0 to 0o7777)");
    }
    m.mode = permission_bits(*bits);
  }
  return m;
}

Result<Value> open_file(const FsScope& scope, const CallPtr& call, ResourceTable& table) {
  auto path = string_arg(call->args(), "path");
  if (!path) return path.failure();
  auto mode = open_mode(call->args());
  if (!mode) return mode.failure();
  // A file opened to be written is opened by its own name: a symbolic link
  // there is refused, never followed to its target.
  const bool writes = (mode.value().flags & O_ACCMODE) != O_RDONLY;
  auto target =
      writes ? scope.check_entry("open", path.value()) : scope.check("open", path.value());
  if (!target) return target.failure();
  const int flags = mode.value().flags | O_CLOEXEC | (writes ? O_NOFOLLOW : 0);
  int fd = ::open(target.value().c_str(), flags, mode.value().mode);
  if (fd < 0 && errno == ELOOP) return fail(path.value() + ": is a symbolic link");
  if (fd < 0) return os_failure(path.value(), errno);
  return Value{Json(table.add(std::make_shared<OpenFile>(fd, path.value())))};
}

Result<Value> write_handle(const CallPtr& call, ResourceTable& table) {
  auto id = resource_id_arg(call->args());
  if (!id) return id.failure();
  const Bytes* payload = call->payload();
  if (payload == nullptr) return fail("invalid args: write needs the bytes to write");
  auto file = table.get_as<OpenFile>(id.value());
  if (file == nullptr)
    return fail("no open file has the resource id " + std::to_string(id.value()));
  std::lock_guard lock(file->mutex);
  if (!write_all(file->fd.get(), *payload)) return os_failure(file->shown, errno);
  return Value{Json(payload->size())};
}

Result<Value> open_lines(const FsScope& scope, const CallPtr& call, ResourceTable& table) {
  auto path = string_arg(call->args(), "path");
  if (!path) return path.failure();
  auto target = scope.check("read_text_file_lines", path.value());
  if (!target) return target.failure();
  int raw = ::open(target.value().c_str(), O_RDONLY | O_CLOEXEC);
  if (raw < 0) return os_failure(path.value(), errno);
  Fd fd(raw);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return os_failure(path.value(), errno);
  if (S_ISDIR(st.st_mode)) return os_failure(path.value(), EISDIR);
  const int owned = fd.release();
  return Value{Json(table.add(std::make_shared<LineReader>(owned, path.value())))};
}

Result<Value> next_line(const CallPtr& call, ResourceTable& table) {
  auto id = resource_id_arg(call->args());
  if (!id) return id.failure();
  auto reader = table.get_as<LineReader>(id.value());
  if (reader == nullptr) {
    return fail("no line reader has the resource id " + std::to_string(id.value()));
  }
  auto line = reader->next();
  if (!line) return line.failure();
  if (!line.value()) {
    table.close(id.value());
    return Value{Json(nullptr)};
  }
  return Value{Json(std::move(*line.value()))};
}

}  // namespace

namespace fs_support {

void add_handle_commands(Plugin& plugin,
                         const std::shared_ptr<const FsScope>& scope,
                         const std::shared_ptr<ResourceTable>& resources,
                         Pool& pool) {
  auto with_table = [&resources](auto body) {
    return [resources, body](const FsScope& s, const CallPtr& call) {
      return body(s, call, *resources);
    };
  };
  plugin.commands.emplace("open", command(scope, &pool, with_table(open_file)));
  plugin.commands.emplace("read_text_file_lines", command(scope, &pool, with_table(open_lines)));
  plugin.commands.emplace(
      "write", command(scope, &pool,
                       with_table([](const FsScope&, const CallPtr& call, ResourceTable& table) {
                         return write_handle(call, table);
                       })));
  plugin.commands.emplace(
      "read_text_file_lines_next",
      command(scope, &pool,
              with_table([](const FsScope&, const CallPtr& call, ResourceTable& table) {
                return next_line(call, table);
              })));
}

}  // namespace fs_support
}  // namespace shell
