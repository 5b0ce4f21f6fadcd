// What the fs plug-in's command files share: descriptors closed on every
// path out, whole writes, the "PATH: REASON" failures, the argument
// readers, and the wrapper that runs a command on the blocking pool.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "shell/ipc.hpp"
#include "shell/pool.hpp"
#include "shell/result.hpp"
#include "shell/scope.hpp"

namespace shell::fs_support {

inline std::string os_error(int err) { return std::system_category().message(err); }

inline Failure os_failure(std::string_view path, int err) {
  return fail(std::string(path) + ": " + os_error(err));
}

// Closes a descriptor on every path out of a function.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& other) noexcept : fd_(other.release()) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = other.release();
    }
    return *this;
  }
  int get() const { return fd_; }
  // Gives the descriptor up to the caller.
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now and reports the result, which a plain destructor would lose.
  int close_checked() {
    int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

inline bool write_all(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

inline Result<std::string> string_arg(const Json& args, const char* key) {
  auto it = args.find(key);
  if (it == args.end() || !it->is_string()) {
    return fail(std::string("invalid args: `") + key + "` must be a string");
  }
  return it->get<std::string>();
}

inline bool bool_arg(const Json& args, const char* key) {
  auto it = args.find(key);
  return it != args.end() && it->is_boolean() && it->get<bool>();
}

// The permission bits of a mode the page asks for. Set-user-id, set-group-id
// and sticky are dropped: the interface never needs them, and a file of the
// page's bytes must never run with another's rights.
inline mode_t permission_bits(std::uint64_t bits) { return static_cast<mode_t>(bits & 0777); }

// A path the page gives together with `within`, the folder it lies in (a
// project folder). The folder itself is opened as named, links and all, as
// the author chose it; every name below it is reached without following a
// symbolic link, so a link inside a project folder can never lead a read or
// a write out of it.
struct Inside {
  Fd parent{-1};                // the folder holding the last name
  std::string name;             // the last name of the path
  std::filesystem::path entry;  // the path as the walk reaches it, for scope tests
  int error = 0;                // errno when the walk failed; ELOOP for a link on the way
};

// The `within` argument: nullopt when absent or null.
Result<std::optional<std::string>> within_arg(const Json& args);

// Opens the folders from `within` down to the one holding the path's last
// name. With `make_folders`, missing folders on the way are made (0777 less
// the umask). Fails, before anything is resolved or touched, when the path
// does not lie below `within` or has a ".." step; then the scope of
// `command` is tested on the path as the walk reaches it (the links of
// `within` itself resolved, none below it).
Result<Inside> walk_inside(const FsScope& scope,
                           std::string_view command,
                           std::string_view within,
                           std::string_view path,
                           bool make_folders);

// The failure for a walk that stopped with `error`.
Failure inside_failure(std::string_view shown, int error);

// Opens the last name of a walk without following a link and without
// waiting; the file must be a regular file.
Result<Fd> open_regular_inside(const Inside& inside, std::string_view shown);

using Body = std::function<Result<Value>(const FsScope&, const CallPtr&)>;

inline CommandFn command(std::shared_ptr<const FsScope> scope, Pool* pool, Body body) {
  return [scope = std::move(scope), pool, body = std::move(body)](const CallPtr& call) {
    pool->submit([scope, body, call] {
      try {
        auto r = body(*scope, call);
        if (r) {
          call->resolve(std::move(r).value());
        } else {
          call->reject(r.error());
        }
      } catch (const std::exception& e) {
        call->reject(call->name() + ": " + e.what());
      }
    });
  };
}

}  // namespace shell::fs_support

namespace shell {

class ResourceTable;

namespace fs_support {

// Adds the commands that work through handles: open, write,
// read_text_file_lines and read_text_file_lines_next.
void add_handle_commands(Plugin& plugin,
                         const std::shared_ptr<const FsScope>& scope,
                         const std::shared_ptr<ResourceTable>& resources,
                         Pool& pool);

}  // namespace fs_support
}  // namespace shell
