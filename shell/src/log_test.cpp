#include "shell/log.hpp"

#include <gtest/gtest.h>

#include <clocale>

#include "shell/dispatcher.hpp"
#include "test_support.hpp"

namespace shell {
namespace {

namespace fs = std::filesystem;
using testing::make_call;
using testing::read_text;
using testing::TempDir;
using testing::write_text;

TEST(LogLine, HasTheExactFormatInUtc) {
  using namespace std::chrono;
  // 2024-03-05 07:08:09 UTC.
  const sys_seconds when = sys_days{year{2024} / 3 / 5} + hours{7} + minutes{8} + seconds{9};
  // A comma-decimal locale must not leak into the numbers.
  const char* before = std::setlocale(LC_ALL, nullptr);
  std::string saved = before ? before : "C";
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  std::string line = format_log_line(when + milliseconds{999}, "webview", LogLevel::Info, "hello");
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(line, "[2024-03-05][07:08:09][webview][INFO] hello\n");
  EXPECT_EQ(format_log_line(sys_days{year{2025} / 12 / 31}, "webview:src/main.tsx:12",
                            LogLevel::Error, "boom\n  at x"),
            "[2025-12-31][00:00:00][webview:src/main.tsx:12][ERROR] boom\n  at x\n");
}

TEST(LogFile, DeletesAndBeginsAfreshOnlyWhenARecordWouldPassTheLimit) {
  struct Case {
    const char* name;
    std::uint64_t existing;
    std::uint64_t record;
    std::uint64_t size_after;
    bool fresh;  // the file holds just the record
  };
  const Case cases[] = {
      {"past the limit by ten bytes", 1'999'990, 20, 20, true},
      {"exactly at the limit", 1'999'990, 10, 2'000'000, false},
      {"oversize record into an empty file", 0, 2'000'001, 2'000'001, true},
      {"oversize record after other lines", 5, 2'000'001, 2'000'001, true},
      {"small record, small file", 100, 30, 130, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir t;
    const fs::path file = t / "logs/Quillmere.log";
    // The length the file already has at start counts against the limit.
    write_text(file, std::string(c.existing, 'o'));
    auto log = LogFile::open(file);
    ASSERT_TRUE(log) << log.error();
    const std::string record(c.record, 'r');
    ASSERT_TRUE(log.value()->append_record(record));
    EXPECT_EQ(fs::file_size(file), c.size_after);
    std::string content = read_text(file);
    if (c.fresh) {
      EXPECT_EQ(content, record);
    } else {
      EXPECT_EQ(content.substr(0, c.existing), std::string(c.existing, 'o'));
    }
  }
}

TEST(LogFile, KeepsCountingAcrossRecordsAndCreatesItsFolder) {
  TempDir t;
  const fs::path file = t / "new/logs/Quillmere.log";
  auto log = LogFile::open(file, 100);
  ASSERT_TRUE(log) << log.error();
  ASSERT_TRUE(log.value()->append_record(std::string(60, 'a')));
  ASSERT_TRUE(log.value()->append_record(std::string(40, 'b')));  // exactly 100
  ASSERT_TRUE(log.value()->append_record("c"));                   // 101: afresh
  EXPECT_EQ(read_text(file), "c");
}

TEST(LogPlugin, WritesWebviewRecordsAtInfoAndAboveOnly) {
  TempDir t;
  const fs::path file = t / "Quillmere.log";
  auto log = LogFile::open(file);
  ASSERT_TRUE(log);
  Dispatcher d(Acl{{"log", {"log"}}});
  d.add_plugin(log_plugin(log.value()));
  struct Case {
    Json args;
    std::string error;
  };
  const Case cases[] = {
      {{{"level", 1}, {"message", "trace"}}, ""},
      {{{"level", 2}, {"message", "debug"}}, ""},
      {{{"level", 3}, {"message", "info line"}}, ""},
      {{{"level", 4}, {"message", "warn line"}, {"location", "src/app.ts:3"}}, ""},
      {{{"level", 5}, {"message", "error line"}}, ""},
      {{{"level", 6}, {"message", "x"}}, "invalid args: `level` must be a number from 1 to 5"},
      {{{"level", 3}}, "invalid args: `message` must be a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.dump());
    auto call = make_call("plugin:log|log", c.args);
    d.dispatch(call);
    auto answer = call->wait();
    EXPECT_EQ(answer.error, c.error);
  }
  // Strip the time stamps: "[date][time]" is 22 characters.
  std::string content = read_text(file);
  std::vector<std::string> tails;
  for (std::size_t at = 0; at < content.size();) {
    std::size_t end = content.find('\n', at);
    tails.push_back(content.substr(at + 22, end - at - 22));
    at = end + 1;
  }
  EXPECT_EQ(tails, (std::vector<std::string>{"[webview][INFO] info line",
                                             "[webview:src/app.ts:3][WARN] warn line",
                                             "[webview][ERROR] error line"}));
}

}  // namespace
}  // namespace shell
