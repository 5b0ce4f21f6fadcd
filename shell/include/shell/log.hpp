// The program's log file and the log plug-in.
//
// One line per record:
//   [YYYY-MM-DD][HH:MM:SS][TARGET][LEVEL] message
// with the date and time in UTC and the level in capitals. Records below
// Info are dropped.
//
// Size rule: before a record is written, if the file is not empty and its
// size plus the record's length would exceed the limit (2,000,000 bytes),
// the file is deleted and begun afresh with that record. A record longer
// than the limit is still written whole into an empty file. Only one file
// is kept. The length of a file that already exists at start counts.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "shell/ipc.hpp"
#include "shell/result.hpp"

namespace shell {

enum class LogLevel { Trace = 1, Debug = 2, Info = 3, Warn = 4, Error = 5 };

inline constexpr std::uint64_t log_max_bytes = 2'000'000;

// "TRACE", "DEBUG", "INFO", "WARN", "ERROR".
std::string_view level_name(LogLevel level);
// The level for the numbers 1 to 5 the interface sends.
std::optional<LogLevel> level_from_number(std::int64_t n);

// One formatted record, ending with a line feed.
std::string format_log_line(std::chrono::system_clock::time_point when,
                            std::string_view target,
                            LogLevel level,
                            std::string_view message);

// Thread-safe; usable directly from C++ as well as through the plug-in.
class LogFile {
 public:
  // Creates the folder when missing and opens the file for appending.
  static Result<std::shared_ptr<LogFile>> open(const std::filesystem::path& path,
                                               std::uint64_t max_bytes = log_max_bytes);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Formats and writes a record at the current time; records below Info
  // are dropped (and succeed).
  Result<Done> write(LogLevel level, std::string_view target, std::string_view message);
  // Writes one already formatted record under the size rule, in one write.
  Result<Done> append_record(std::string_view record);

  const std::filesystem::path& path() const { return path_; }

 private:
  LogFile(std::filesystem::path path, int fd, std::uint64_t size, std::uint64_t max_bytes);
  Result<Done> reopen_empty();

  std::mutex mutex_;
  std::filesystem::path path_;
  int fd_;
  std::uint64_t size_;
  std::uint64_t max_bytes_;
};

// The log plug-in: log {level, message, location?}. The target is
// "webview", or "webview:" + location when a location is given.
Plugin log_plugin(std::shared_ptr<LogFile> file);

}  // namespace shell
