// Writing a finished file whole or not at all.
//
// The bytes go to a new temporary file in the same folder (so the rename
// stays on one file system and is atomic), are flushed to the disk, and the
// temporary file is then renamed over the target. Any failure removes the
// temporary file and leaves the target as it was. The temporary name starts
// with a dot and the target's own name, so a leftover from a crash is easy to
// recognise; O_EXCL makes sure it is a file of our own.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>

#include "typeset/book.hpp"
#include "typeset/files.hpp"

namespace typeset::book {

namespace {

namespace fs = std::filesystem;

// A name no other writer picks at the same moment: the process id, a
// counter of this process and the clock.
std::string temporary_suffix() {
  static std::atomic<std::uint64_t> counter{0};
  const auto ticks =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const std::uint64_t parts[] = {static_cast<std::uint64_t>(::getpid()), counter.fetch_add(1),
                                 ticks};
  std::string suffix;
  for (const std::uint64_t part : parts) {
    std::array<char, 24> digits{};
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), part, 36);
    (void)ec;  // 24 places hold any 64-bit number
    suffix += '.';
    suffix.append(digits.data(), end);
  }
  return suffix;
}

Failure os_failure(int errno_value) { return fail(files::error_text(errno_value)); }

}  // namespace

Result<Done> replace_file(const fs::path& path, std::span<const std::uint8_t> bytes) {
  // The folder as given, "" standing for the working folder.
  const fs::path folder = path.parent_path();
  const std::string base = path.filename().string();
  if (base.empty() || base == "." || base == "..") return os_failure(EISDIR);

  fs::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temporary = folder / ("." + base + temporary_suffix() + ".tmp");
    do {
      fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno != EEXIST) return os_failure(errno);
  }
  if (fd < 0) return os_failure(EEXIST);

  auto abandon = [&](int e) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    return os_failure(e);
  };

  if (const int e = files::write_all(fd, bytes); e != 0) return abandon(e);
  if (::fsync(fd) != 0) return abandon(errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return abandon(errno);
  if (::rename(temporary.c_str(), path.c_str()) != 0) return abandon(errno);
  return Done{};
}

}  // namespace typeset::book
