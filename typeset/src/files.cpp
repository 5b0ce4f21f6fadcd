// Whole-file reading and writing over POSIX calls, which give the errno that
// the engine's messages show (streams do not), and the one check every book
// name passes before it becomes a path.
#include "typeset/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>

#include "typeset/regular_file.hpp"

namespace typeset::files {

namespace {

// Closes a descriptor on every path out of a function.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports close's own failure, which for a written file can
  // be the first sign that the data did not reach the disk.
  int close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

Failure os_failure(int errno_value) { return fail(error_text(errno_value)); }

}  // namespace

std::string error_text(int errno_value) { return std::generic_category().message(errno_value); }

bool plain_name(std::string_view name) {
  if (name.empty()) return false;
  if (name == "." || name == "..") return false;
  // A separator anywhere rules out absolute names and every folder step,
  // ".." included.
  return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<std::filesystem::path> inside(const std::filesystem::path& folder,
                                            std::string_view name) {
  if (!plain_name(name)) return std::nullopt;
  return folder / std::filesystem::path(name);
}

namespace {

int open_retrying(int at, const char* path, int flags) {
  int fd = -1;
  do {
    fd = ::openat(at, path, flags | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

Result<std::vector<std::uint8_t>> read_open(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return os_failure(errno);
  // A folder opens fine but reads fail with EISDIR; say so up front.
  if (S_ISDIR(info.st_mode)) return os_failure(EISDIR);

  std::vector<std::uint8_t> bytes;
  if (S_ISREG(info.st_mode) && info.st_size > 0) {
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  }
  // Read until end of file rather than trusting the size: the file may grow
  // or shrink while it is read, and special files report no size.
  std::uint8_t chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return os_failure(errno);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

}  // namespace

Result<std::vector<std::uint8_t>> read_bytes(const std::filesystem::path& path) {
  const int fd = open_retrying(AT_FDCWD, path.c_str(), O_RDONLY);
  if (fd < 0) return os_failure(errno);
  Descriptor file(fd);
  return read_open(fd);
}

Result<std::vector<std::uint8_t>> read_named(const std::filesystem::path& folder,
                                             std::string_view name) {
  const std::optional<std::filesystem::path> path = inside(folder, name);
  if (!path) return fail("the name is not a plain file name");
  // Neither the folder's own name nor the file's is followed if it is a
  // symbolic link: a book's folder may come from someone else, and a link
  // there must not carry another file into the book.
  const int dir = open_retrying(AT_FDCWD, folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
  if (dir < 0) {
    // With O_DIRECTORY, Linux refuses a link with ENOTDIR rather than ELOOP.
    struct stat info {};
    const int error = errno;
    const bool link = ::lstat(folder.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    return os_failure(link ? ELOOP : error);
  }
  Descriptor held_dir(dir);
  const std::string file_name(name);
  const RegularOpen opened = open_regular_at(dir, file_name.c_str());
  if (opened.not_regular) return fail("not a regular file");
  if (opened.fd < 0) return os_failure(opened.error);
  Descriptor file(opened.fd);
  return read_open(opened.fd);
}

std::optional<std::filesystem::path> regular_inside(const std::filesystem::path& folder,
                                                    std::string_view name) {
  const std::optional<std::filesystem::path> path = inside(folder, name);
  if (!path) return std::nullopt;
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  if (::lstat(path->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return path;
}

Result<Done> write_bytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  int fd = -1;
  do {
    // A link planted where a page goes must not redirect the write.
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return os_failure(errno);
  Descriptor file(fd);

  if (const int e = write_all(fd, bytes); e != 0) return os_failure(e);
  if (const int e = file.close(); e != 0) return os_failure(e);
  return Done{};
}

int write_all(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t want =
        std::min<std::size_t>(bytes.size() - done, std::numeric_limits<ssize_t>::max());
    const ssize_t n = ::write(fd, bytes.data() + done, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that moves nothing would loop for ever.
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace typeset::files
