#include "shell/fs.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "shell/capability.hpp"
#include "shell/dispatcher.hpp"
#include "test_support.hpp"

namespace shell {
namespace {

namespace fs = std::filesystem;
using testing::make_call;
using testing::read_text;
using testing::TempDir;
using testing::write_text;

std::span<const std::uint8_t> as_bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Everything in a folder other than the named files: left-over temporaries.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicWrite, ReplacesTheTargetAndLeavesNothingElse) {
  TempDir t;
  write_text(t / "project.json", "old");
  ::chmod((t / "project.json").c_str(), 0640);
  ASSERT_TRUE(write_file_atomic(t / "project.json", as_bytes("new contents")));
  EXPECT_EQ(read_text(t / "project.json"), "new contents");
  EXPECT_EQ(names_in(t.path()), std::vector<std::string>{"project.json"});
  // The file keeps its permissions.
  EXPECT_EQ(fs::status(t / "project.json").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(AtomicWrite, AFailedWriteKeepsTheTargetAndRemovesTheTemporary) {
  TempDir t;
  write_text(t / "project.json", "precious");
  // A file-size limit makes write(2) fail part-way (EFBIG), as a full disk
  // would, even for root.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  auto r = write_file_atomic(t / "project.json", as_bytes(std::string(100'000, 'x')));
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);

  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), (t / "project.json").string() + ": File too large");
  EXPECT_EQ(read_text(t / "project.json"), "precious");
  EXPECT_EQ(names_in(t.path()), std::vector<std::string>{"project.json"});
}

TEST(AtomicWrite, ARefusedFolderReportsTheOsError) {
  TempDir t;
  if (geteuid() == 0) {
    // Root writes into read-only folders; a missing folder fails for all.
    auto r = write_file_atomic(t / "missing/x.json", as_bytes("x"));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), (t / "missing/x.json").string() + ": No such file or directory");
    return;
  }
  fs::create_directory(t / "ro");
  write_text(t / "ro/x.json", "keep");
  fs::permissions(t / "ro", fs::perms::owner_read | fs::perms::owner_exec);
  auto r = write_file_atomic(t / "ro/x.json", as_bytes("new"));
  fs::permissions(t / "ro", fs::perms::owner_all);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), (t / "ro/x.json").string() + ": Permission denied");
  EXPECT_EQ(read_text(t / "ro/x.json"), "keep");
  EXPECT_EQ(names_in(t / "ro"), std::vector<std::string>{"x.json"});
}

TEST(AtomicWrite, WritesThroughASymlinkInsteadOfReplacingIt) {
  TempDir t;
  write_text(t / "real/project.json", "old");
  fs::create_symlink(t / "real/project.json", t / "link.json");
  // The fs plug-in resolves the link before writing; so must the caller.
  auto target = fs::canonical(t / "link.json");
  ASSERT_TRUE(write_file_atomic(target, as_bytes("new")));
  EXPECT_TRUE(fs::is_symlink(t / "link.json"));
  EXPECT_EQ(read_text(t / "real/project.json"), "new");
}

class FsPlugin : public ::testing::Test {
 protected:
  FsPlugin() : dispatcher(app_capability().allowed) {
    AppFolders f;
    f.home = t / "home";
    f.config = t / "home/.config/com.vantorel.quillmere";
    f.data = f.local_data = t / "home/.local/share/com.vantorel.quillmere";
    f.cache = t / "home/.cache/com.vantorel.quillmere";
    f.log = f.local_data / "logs";
    folders = f;
    fs::create_directories(f.local_data / "storage/default");
    dispatcher.add_plugin(fs_plugin(std::make_shared<FsScope>(app_capability().fs_scope, f), pool));
  }

  testing::Answer call(const std::string& command,
                       Json args,
                       std::optional<Bytes> payload = std::nullopt) {
    auto c = make_call("plugin:fs|" + command, std::move(args), std::move(payload));
    dispatcher.dispatch(c);
    return c->wait();
  }

  TempDir t;
  AppFolders folders;
  Pool pool{4};
  Dispatcher dispatcher;
};

TEST_F(FsPlugin, WritesReadsListsAndRemovesFiles) {
  const std::string book = (t / "home/Books/My Book.novel").string();
  EXPECT_EQ(std::get<Json>(call("exists", {{"path", book}}).value), Json(false));
  EXPECT_TRUE(call("mkdir", {{"path", book + "/images"}, {"recursive", true}}).ok);
  EXPECT_EQ(std::get<Json>(call("exists", {{"path", book}}).value), Json(true));

  auto w =
      call("write_text_file", {{"path", book + "/project.json"}, {"contents", "{\"t\":\"é\"}"}});
  ASSERT_TRUE(w.ok) << w.error;
  const Bytes picture{0x89, 'P', 'N', 'G', 0, 0xff};
  ASSERT_TRUE(call("write_file", {{"path", book + "/images/a.png"}}, picture).ok);

  EXPECT_EQ(std::get<Json>(call("read_text_file", {{"path", book + "/project.json"}}).value),
            Json("{\"t\":\"é\"}"));
  EXPECT_EQ(std::get<Bytes>(call("read_file", {{"path", book + "/images/a.png"}}).value), picture);
  EXPECT_EQ(std::get<Json>(call("read_dir", {{"path", book}}).value),
            Json::parse(R"([{"name":"images","isDirectory":true,"isFile":false,"isSymlink":false},
                            {"name":"project.json","isDirectory":false,"isFile":true,"isSymlink":false}])"));

  EXPECT_EQ(call("remove", {{"path", book + "/images"}}).error,
            book + "/images: Directory not empty");
  EXPECT_TRUE(call("remove", {{"path", book}, {"recursive", true}}).ok);
  EXPECT_FALSE(fs::exists(book));
}

TEST_F(FsPlugin, RejectsWithThePathAndTheReason) {
  const std::string missing = (t / "home/Books/none.json").string();
  const std::string storage = (folders.local_data / "storage/default/x").string();
  const std::string hidden = (t / "home/.secret/notes.txt").string();
  struct Case {
    std::string command;
    Json args;
    std::string error;
  };
  const Case cases[] = {
      {"read_text_file", {{"path", missing}}, missing + ": No such file or directory"},
      {"remove", {{"path", missing}}, missing + ": No such file or directory"},
      {"read_file", {{"path", storage}}, "forbidden path: " + storage},
      {"write_text_file", {{"path", hidden}, {"contents", "x"}}, "forbidden path: " + hidden},
      {"mkdir",
       {{"path", folders.local_data.string()}},
       folders.local_data.string() + ": File exists"},
      {"read_file", {{"path", 3}}, "invalid args: `path` must be a string"},
      {"write_file", {{"path", missing}}, "invalid args: write_file needs the file's bytes"},
      {"read_dir",
       {{"path", (t / "home/.local").string()}},
       "forbidden path: " + (t / "home/.local").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command + " " + c.args.dump());
    auto answer = call(c.command, c.args);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.error, c.error);
  }
  EXPECT_FALSE(fs::exists(hidden));
}

TEST_F(FsPlugin, RecursiveRemoveRefusesAFolderHoldingDeniedStorage) {
  write_text(folders.local_data / "storage/default/db.sqlite", "data");
  write_text(folders.local_data / "logs/Quillmere.log", "log");
  auto answer = call("remove", {{"path", folders.local_data.string()}, {"recursive", true}});
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.error.rfind("forbidden path: " + (folders.local_data / "storage").string(), 0),
            0u)
      << answer.error;
  // Nothing was removed.
  EXPECT_TRUE(fs::exists(folders.local_data / "storage/default/db.sqlite"));
  EXPECT_TRUE(fs::exists(folders.local_data / "logs/Quillmere.log"));
}

TEST_F(FsPlugin, RemovingALinkRemovesTheLinkOnly) {
  write_text(t / "home/Books/real/keep.txt", "keep");
  fs::create_directory_symlink(t / "home/Books/real", t / "home/Books/link");
  ASSERT_TRUE(call("remove", {{"path", (t / "home/Books/link").string()}, {"recursive", true}}).ok);
  EXPECT_FALSE(fs::exists(fs::symlink_status(t / "home/Books/link")));
  EXPECT_EQ(read_text(t / "home/Books/real/keep.txt"), "keep");
}

TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
  struct Case {
    std::string in;
    std::string out;
  };
  const std::string r = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9 \xF0\x9F\x93\x96", "caf\xC3\xA9 \xF0\x9F\x93\x96"},
      {"a\xFF"
       "b",
       "a" + r + "b"},
      {"a\xC3", "a" + r},  // cut short at the end
      {"\xE2\x82"
       "x",
       r + "x"},                            // one replacement for the valid prefix
      {"\xED\xA0\x80", r + r + r},          // a UTF-16 surrogate is no character
      {"\xC0\xAF", r + r},                  // overlong
      {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(utf8_lossy(c.in), c.out);
}

}  // namespace
}  // namespace shell
