// Opening a file that someone else may have put in a folder: only a regular
// file is taken, a symbolic link at the name is never followed, and the open
// never waits. A named pipe without a writer would hold an ordinary open for
// ever, and opening a device can act on the device, so neither is opened at
// all: the entry is looked at first, and the open file is looked at again
// in case something else was put in its place meanwhile.
//
// Header-only, so that the window shell's reads (inside a project folder,
// and of files the author picks) and the engine's own reads share it
// without the shell linking the engine.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace typeset::files {

struct RegularOpen {
  int fd = -1;               // the open file, the caller's to close; -1 when refused
  int error = 0;             // errno of the call that failed; ELOOP for a link at the name
  bool not_regular = false;  // a folder, pipe, socket or device stands at the name
};

namespace detail {

// The file just opened without waiting, looked at again: kept when it is
// (still) a regular file, else closed.
inline RegularOpen keep_if_regular(int fd) {
  struct stat info {};
  const int looked = ::fstat(fd, &info);
  const int error = errno;
  if (looked != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return looked != 0 ? RegularOpen{.error = error} : RegularOpen{.not_regular = true};
  }
  // A regular file's reads never wait anyway; without the flag the
  // descriptor behaves as any other for whoever reads it.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return {.fd = fd};
}

}  // namespace detail

// Opens `name` in the open folder `dir` for reading.
inline RegularOpen open_regular_at(int dir, const char* name) {
  struct stat info {};
  if (::fstatat(dir, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return {.error = errno};
  if (S_ISLNK(info.st_mode)) return {.error = ELOOP};
  if (!S_ISREG(info.st_mode)) return {.not_regular = true};
  int fd = -1;
  do {
    fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return {.error = errno};
  return detail::keep_if_regular(fd);
}

// Opens the file at `path` for reading, as the author named it (a file
// picked in a dialog): links are followed as any open follows them, but
// only a regular file is taken, and the open never waits.
inline RegularOpen open_regular(const char* path) {
  struct stat info {};
  if (::stat(path, &info) != 0) return {.error = errno};
  if (!S_ISREG(info.st_mode)) return {.not_regular = true};
  int fd = -1;
  do {
    fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return {.error = errno};
  return detail::keep_if_regular(fd);
}

}  // namespace typeset::files
