// The log file: line format, level filter and the size rule.
//
// The size is tracked in memory from the file's length at open, so the
// rule costs no stat per record. Each record goes out in one write(2) on a
// descriptor opened with O_APPEND, so lines from several threads never
// interleave (the mutex also keeps the size bookkeeping exact).
#include "shell/log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <ctime>
#include <system_error>

namespace shell {
namespace {

std::string os_error(int err) { return std::system_category().message(err); }

void put_number(std::string& out, long value, int width) {
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;  // a long always fits in 24 characters
  for (auto digits = end - buffer; digits < width; ++digits) out.push_back('0');
  out.append(buffer, end);
}

int open_append(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

}  // namespace

std::string_view level_name(LogLevel level) {
  switch (level) {
    case LogLevel::Trace:
      return "TRACE";
    case LogLevel::Debug:
      return "DEBUG";
    case LogLevel::Info:
      return "INFO";
    case LogLevel::Warn:
      return "WARN";
    case LogLevel::Error:
      return "ERROR";
  }
  return "INFO";
}

std::optional<LogLevel> level_from_number(std::int64_t n) {
  if (n < 1 || n > 5) return std::nullopt;
  return static_cast<LogLevel>(n);
}

std::string format_log_line(std::chrono::system_clock::time_point when,
                            std::string_view target,
                            LogLevel level,
                            std::string_view message) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&t, &utc);
  std::string out;
  out.reserve(32 + target.size() + message.size());
  out.push_back('[');
  put_number(out, long{utc.tm_year} + 1900, 4);
  out.push_back('-');
  put_number(out, long{utc.tm_mon} + 1, 2);
  out.push_back('-');
  put_number(out, utc.tm_mday, 2);
  out.append("][");
  put_number(out, utc.tm_hour, 2);
  out.push_back(':');
  put_number(out, utc.tm_min, 2);
  out.push_back(':');
  put_number(out, utc.tm_sec, 2);
  out.append("][");
  out.append(target);
  out.append("][");
  out.append(level_name(level));
  out.append("] ");
  out.append(message);
  out.push_back('\n');
  return out;
}

Result<std::shared_ptr<LogFile>> LogFile::open(const std::filesystem::path& path,
                                               std::uint64_t max_bytes) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return fail(path.parent_path().string() + ": " + ec.message());
  int fd = open_append(path);
  if (fd < 0) return fail(path.string() + ": " + os_error(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    return fail(path.string() + ": " + os_error(err));
  }
  return std::shared_ptr<LogFile>(
      new LogFile(path, fd, static_cast<std::uint64_t>(st.st_size), max_bytes));
}

LogFile::LogFile(std::filesystem::path path, int fd, std::uint64_t size, std::uint64_t max_bytes)
    : path_(std::move(path)), fd_(fd), size_(size), max_bytes_(max_bytes) {}

LogFile::~LogFile() {
  if (fd_ >= 0) ::close(fd_);
}

Result<Done> LogFile::reopen_empty() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT) {
    return fail(path_.string() + ": " + os_error(errno));
  }
  fd_ = open_append(path_);
  if (fd_ < 0) return fail(path_.string() + ": " + os_error(errno));
  size_ = 0;
  return Done{};
}

Result<Done> LogFile::append_record(std::string_view record) {
  std::lock_guard lock(mutex_);
  if (fd_ < 0 || (size_ > 0 && size_ + record.size() > max_bytes_)) {
    auto r = reopen_empty();
    if (!r) return r;
  }
  std::size_t done = 0;
  while (done < record.size()) {
    ssize_t n = ::write(fd_, record.data() + done, record.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(path_.string() + ": " + os_error(errno));
    }
    done += static_cast<std::size_t>(n);
    size_ += static_cast<std::uint64_t>(n);
  }
  return Done{};
}

Result<Done> LogFile::write(LogLevel level, std::string_view target, std::string_view message) {
  if (level < LogLevel::Info) return Done{};
  return append_record(format_log_line(std::chrono::system_clock::now(), target, level, message));
}

Plugin log_plugin(std::shared_ptr<LogFile> file) {
  Plugin p;
  p.id = "log";
  p.commands.emplace("log", [file = std::move(file)](const CallPtr& call) {
    const Json& args = call->args();
    auto level_it = args.find("level");
    std::optional<LogLevel> level;
    if (level_it != args.end() && level_it->is_number_integer()) {
      level = level_from_number(level_it->get<std::int64_t>());
    }
    if (!level) return call->reject("invalid args: `level` must be a number from 1 to 5");
    auto message_it = args.find("message");
    if (message_it == args.end() || !message_it->is_string()) {
      return call->reject("invalid args: `message` must be a string");
    }
    std::string target = "webview";
    auto location = args.find("location");
    if (location != args.end() && location->is_string() &&
        !location->get_ref<const std::string&>().empty()) {
      target += ":" + location->get<std::string>();
    }
    // A record is one small write; it does not need the pool.
    auto r = file->write(*level, target, message_it->get_ref<const std::string&>());
    if (r) {
      call->resolve(Json(nullptr));
    } else {
      call->reject(r.error());
    }
  });
  return p;
}

}  // namespace shell
