/*
 * Tests atomic file replacement, the fs plug-in's commands and lossy UTF-8 decoding against real
 * files in temporary folders. A plug-in test builds a call from a command name, JSON arguments and
 * sometimes raw bytes, lets the dispatcher run it, waits for the answer and then looks at the disk
 * itself, so that answer and effect are both checked. Refusals sit in tables that pair a call with
 * its exact error text. The fs and resources plug-ins share one resource table, which is why an id
 * opened through the first can be closed through the second. A second fixture builds on the first
 * and adds project folders whose links lead outside them.
 */
#include "shell/fs.hpp"

#include <fcntl.h>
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

// Views the characters in place without copying, so the string must outlive the span. A temporary
// string passed inside a call's argument list is fine: it lives until the whole call expression
// ends.
std::span<const std::uint8_t> as_bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Everything in a folder other than the named files: left-over temporaries.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  // The iterator skips only "." and "..", so a hidden temporary would show up in the list too. Its
  // order is unspecified, hence the sort before the names are compared with literal lists.
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicWrite, ReplacesTheTargetAndLeavesNothingElse) {
  TempDir t;
  // The mode set next, 0640, differs from the 0644 a new file gets under the common umask 022, so
  // a replacement that forgot to carry the old permissions over would be noticed.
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
  // The limit and the signal handler belong to the whole process, so both are saved here and put
  // back after the one call under test.
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process when a write passes the limit. With the signal ignored,
  // write(2) returns EFBIG instead and the error path can run.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered. The hard limit stays as it was, because a process without
  // privileges could not raise it again afterwards.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // 100,000 bytes against a limit of 4096: the data cannot fit, so the write fails after at most
  // the first 4096 bytes have reached the temporary.
  auto r = write_file_atomic(t / "project.json", as_bytes(std::string(100'000, 'x')));
  // Restored before the first assertion about the result: a failing ASSERT returns from the test
  // at once and would leave the small limit in force for every later test in this process.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);

  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), (t / "project.json").string() + ": File too large");
  // The old contents survive because the new bytes went to another file, which takes the target's
  // name only once it is complete. The folder listing then shows that this other file is gone as
  // well.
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
  // Read and execute without write: names in the folder can be looked up, but none can be added or
  // replaced. The file itself stays writable, so the refusal comes from the folder and shows that
  // there is no fallback to writing in place.
  fs::permissions(t / "ro", fs::perms::owner_read | fs::perms::owner_exec);
  auto r = write_file_atomic(t / "ro/x.json", as_bytes("new"));
  // Write permission comes back before the assertions, so that an early return still leaves a
  // folder whose contents can be deleted.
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
  // The resolved path names the file in `real`, so the replacement happens in that folder and the
  // entry `link.json` is never touched. Given the link's own path, a rename would put a regular
  // file where the link stood.
  ASSERT_TRUE(write_file_atomic(target, as_bytes("new")));
  EXPECT_TRUE(fs::is_symlink(t / "link.json"));
  EXPECT_EQ(read_text(t / "real/project.json"), "new");
}

// Runs the fs and resources plug-ins with the application's own list of allowed commands and its
// own path scope, but with every application folder moved below a temporary home. Tests therefore
// meet the real rules without touching the user's files.
class FsPlugin : public ::testing::Test {
 protected:
  FsPlugin() : dispatcher(app_capability().allowed) {
    AppFolders f;
    f.home = t / "home";
    f.config = t / "home/.config/com.vantorel.quillmere";
    // `data` and `local_data` are one folder here, and the log folder lies inside it, so a rule
    // for one of these paths also meets the others.
    f.data = f.local_data = t / "home/.local/share/com.vantorel.quillmere";
    f.cache = t / "home/.cache/com.vantorel.quillmere";
    f.log = f.local_data / "logs";
    folders = f;
    // The scope refuses paths below `storage/default` even though they lie in the application's
    // own data folder. Creating it also makes `local_data` exist, which the "File exists" case for
    // mkdir relies on.
    fs::create_directories(f.local_data / "storage/default");
    // Both plug-ins receive the same `resources` pointer. With separate tables,
    // `plugin:resources|close` could not find an id that the fs plug-in's `open` handed out.
    dispatcher.add_plugin(
        fs_plugin(std::make_shared<FsScope>(app_capability().fs_scope, f), resources, pool));
    dispatcher.add_plugin(resources_plugin(resources));
  }

  testing::Answer call(const std::string& command,
                       Json args,
                       std::optional<Bytes> payload = std::nullopt) {
    // Bytes travel beside the JSON arguments, not inside them. Without a payload the command sees
    // none at all, which is how the "needs the bytes" refusals are provoked.
    return call_plugin("plugin:fs|" + command, std::move(args), std::move(payload));
  }
  testing::Answer call_plugin(const std::string& name,
                              Json args,
                              std::optional<Bytes> payload = std::nullopt) {
    auto c = make_call(name, std::move(args), std::move(payload));
    // The dispatcher may finish the call on a pool thread, so the wait on the next line is what
    // makes it sound to look at the disk straight after `call` returns.
    dispatcher.dispatch(c);
    return c->wait();
  }
  // The id a command answered, or 0 (never an id) after a failure.
  static ResourceId rid(const testing::Answer& a) {
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. Returning 0 after a failure also avoids std::get on an answer that may not hold
    // JSON; the test's next call then fails in the ordinary way.
    EXPECT_TRUE(a.ok) << a.error;
    return a.ok ? std::get<Json>(a.value).get<ResourceId>() : 0;
  }
  static Bytes bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

  // One call that must fail, with the whole error text rather than a part of it, so a change of
  // wording shows up here too.
  struct Rejection {
    std::string command;
    Json args;
    std::string error;
  };
  void expect_rejections(std::span<const Rejection> cases) {
    // The checks are non-fatal, so one wrong case does not hide those after it, and the trace
    // names the command and arguments that failed. No payload is ever passed: a call that needs
    // bytes to get as far as the refusal under test has to be made outside the table.
    for (const Rejection& c : cases) {
      SCOPED_TRACE(c.command + " " + c.args.dump());
      auto answer = call(c.command, c.args);
      EXPECT_FALSE(answer.ok);
      EXPECT_EQ(answer.error, c.error);
    }
  }

  // Members are destroyed in reverse order: the dispatcher first, then this fixture's hold on the
  // resource table, the pool, and last the temporary folder. The constructor counts on the order
  // as well, since its body uses all of them.
  TempDir t;
  AppFolders folders;
  Pool pool{4};
  std::shared_ptr<ResourceTable> resources = std::make_shared<ResourceTable>();
  Dispatcher dispatcher;
};

TEST_F(FsPlugin, WritesReadsListsAndRemovesFiles) {
  const std::string book = (t / "home/Books/My Book.novel").string();
  // A missing path is an ordinary answer of false for `exists`, not an error. Reading or removing
  // the same path would be refused with the system's reason.
  EXPECT_EQ(std::get<Json>(call("exists", {{"path", book}}).value), Json(false));
  EXPECT_TRUE(call("mkdir", {{"path", book + "/images"}, {"recursive", true}}).ok);
  EXPECT_EQ(std::get<Json>(call("exists", {{"path", book}}).value), Json(true));

  auto w =
      call("write_text_file", {{"path", book + "/project.json"}, {"contents", "{\"t\":\"é\"}"}});
  ASSERT_TRUE(w.ok) << w.error;
  // A zero byte and 0xff: the first would cut a C string short and the second is not valid UTF-8,
  // so the picture comes back equal only if its bytes are never treated as text.
  const Bytes picture{0x89, 'P', 'N', 'G', 0, 0xff};
  ASSERT_TRUE(call("write_file", {{"path", book + "/images/a.png"}}, picture).ok);

  EXPECT_EQ(std::get<Json>(call("read_text_file", {{"path", book + "/project.json"}}).value),
            Json("{\"t\":\"é\"}"));
  EXPECT_EQ(std::get<Bytes>(call("read_file", {{"path", book + "/images/a.png"}}).value), picture);
  // JSON arrays compare in order, so the listing must also put `images` before `project.json`,
  // whatever order the folder yields them in.
  EXPECT_EQ(std::get<Json>(call("read_dir", {{"path", book}}).value),
            Json::parse(R"([{"name":"images","isDirectory":true,"isFile":false,"isSymlink":false},
                            {"name":"project.json","isDirectory":false,"isFile":true,"isSymlink":false}])"));

  // Without `recursive`, remove takes a folder only when it is empty. The picture still inside
  // makes this fail, and the same call with the flag then succeeds because these are a project's
  // images.
  EXPECT_EQ(call("remove", {{"path", book + "/images"}}).error,
            book + "/images: Directory not empty");
  EXPECT_TRUE(call("remove", {{"path", book + "/images"}, {"recursive", true}}).ok);
  EXPECT_FALSE(fs::exists(book + "/images"));
  EXPECT_TRUE(call("remove", {{"path", book + "/project.json"}}).ok);
  // Works without `recursive` because both entries are gone by now. The reverse order would fail,
  // and the flag would not help, since a whole project folder is never removed with its contents.
  EXPECT_TRUE(call("remove", {{"path", book}}).ok);
  EXPECT_FALSE(fs::exists(book));
}

TEST_F(FsPlugin, MakesAFolderWithTheModeAskedFor) {
  const fs::path home = t / "home";
  struct Case {
    const char* name;
    Json args;
    fs::perms expected;
  };
  // The umask can be read only by setting it, so a passing value goes in and the old one is put
  // straight back.
  const mode_t umask_bits = ::umask(022);
  ::umask(umask_bits);
  // With a umask of 022 this is 0777 & ~022 = 0755. The request for 03777 must end here: the
  // sticky and set-group-id bits go first, leaving 0777, and the umask then takes away write for
  // group and others.
  const auto open_to_all = static_cast<fs::perms>(0777 & ~umask_bits);
  const Case cases[] = {
      {"private", {{"mode", 0700}}, fs::perms::owner_all},
      {"private, recursive", {{"mode", 0700}, {"recursive", true}}, fs::perms::owner_all},
      // Only permission bits are kept, and the umask applies.
      {"sticky and set-group-id dropped", {{"mode", 03777}}, open_to_all},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's name is also its folder's name, so names must differ between cases. A repeated
    // one would meet the folder made earlier.
    const fs::path dir = home / "runs" / c.name;
    Json args = c.args;
    args["path"] = dir.string();
    // A plain mkdir makes only the last folder of the path, so the parent has to be there first.
    if (!c.args.contains("recursive")) fs::create_directories(dir.parent_path());
    auto r = call("mkdir", args);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::mask, c.expected);
  }
  // A recursive call on a folder that is there already is no error.
  EXPECT_TRUE(call("mkdir", {{"path", (home / "runs").string()}, {"recursive", true}}).ok);
  // -1 and 010000 (4096, one past 07777) lie just outside the two ends of the range. Both are
  // refused before anything is made, as the last check of the test shows.
  const std::string bad = (home / "bad").string();
  EXPECT_EQ(call("mkdir", {{"path", bad}, {"mode", -1}}).error,
            "invalid args: `mode` must be permission bits (0 to 0o7777)");
  EXPECT_EQ(call("mkdir", {{"path", bad}, {"mode", 010000}}).error,
            "invalid args: `mode` must be permission bits (0 to 0o7777)");
  EXPECT_FALSE(fs::exists(bad));
}

TEST_F(FsPlugin, RejectsWithThePathAndTheReason) {
  const std::string missing = (t / "home/Books/none.json").string();
  const std::string storage = (folders.local_data / "storage/default/x").string();
  const std::string hidden = (t / "home/.secret/notes.txt").string();
  // The cases fail at different stages: a badly typed or absent argument, a path outside the
  // scope, and then whatever the system reports. The mkdir case leaves out `recursive`; with it, a
  // folder that is already there would count as success.
  const Rejection cases[] = {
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
  expect_rejections(cases);
  // The write was refused before it could create the file, not undone afterwards.
  EXPECT_FALSE(fs::exists(hidden));
}

// A caller's byte limit refuses a file by its size before reading it: an
// 8 GB sparse file is answered at once, not read into memory.
TEST_F(FsPlugin, ReadFileRefusesAFileOverTheByteLimitByItsSize) {
  const fs::path books = t / "home/Books";
  write_text(books / "short.md", "0123456789");
  const std::string huge = (books / "huge.docx").string();
  write_text(huge, "");
  // Growing an empty file sets its length to 8,589,934,592 bytes without writing data, so on a
  // file system with sparse files it takes next to no room.
  fs::resize_file(huge, std::uintmax_t{8} << 30);
  const std::string short_md = (books / "short.md").string();

  // The limit is inclusive: ten bytes pass with `maxBytes` 10 and are refused with 9. A null limit
  // counts as none given.
  auto exact = call("read_file", {{"path", short_md}, {"maxBytes", 10}});
  ASSERT_TRUE(exact.ok) << exact.error;
  EXPECT_EQ(std::get<Bytes>(exact.value).size(), 10u);
  EXPECT_TRUE(call("read_file", {{"path", short_md}, {"maxBytes", nullptr}}).ok);

  // The limits appear in the answers in plain bytes: 100 * 1024 * 1024 is 104857600 and 512 * 1024
  // * 1024 is 536870912. The cases with `within` show that the limit holds on that route too. The
  // path in the last case does not exist, yet the answer is "forbidden" and not "No such file".
  const Rejection cases[] = {
      {"read_file", {{"path", short_md}, {"maxBytes", 9}}, short_md + ": larger than 9 bytes"},
      {"read_file",
       {{"path", short_md}, {"within", books.string()}, {"maxBytes", 9}},
       short_md + ": larger than 9 bytes"},
      {"read_file",
       {{"path", huge}, {"maxBytes", 100 * 1024 * 1024}},
       huge + ": larger than 104857600 bytes"},
      {"read_text_file",
       {{"path", huge}, {"within", books.string()}, {"maxBytes", 512 * 1024 * 1024}},
       huge + ": larger than 536870912 bytes"},
      {"read_file",
       {{"path", short_md}, {"maxBytes", -1}},
       "invalid args: `maxBytes` must be a whole number of bytes"},
      {"read_file",
       {{"path", short_md}, {"maxBytes", "10"}},
       "invalid args: `maxBytes` must be a whole number of bytes"},
      // The scope still decides first which paths may be read at all.
      {"read_file",
       {{"path", (t / "home/.secret/a.md").string()}, {"maxBytes", 10}},
       "forbidden path: " + (t / "home/.secret/a.md").string()},
  };
  expect_rejections(cases);
}

TEST_F(FsPlugin, RemovesWholeOnlyTheFoldersTheProgramMakes) {
  // The names alone must not decide. `Books/images` is called the same as a project's picture
  // folder but lies in no project, and `notes` lies in a project but is neither images nor
  // backups, so both must stay.
  const fs::path books = t / "home/Books";
  const fs::path book = books / "B.novel";
  write_text(book / "project.json", "{}");
  write_text(book / "images/a.png", "png");
  write_text(book / "backups/project.json.1.bak", "{}");
  write_text(book / "notes/n.txt", "n");
  write_text(books / "repo/.git/HEAD", "ref");
  write_text(books / "images/a.png", "not a project's");
  write_text(folders.local_data / "storage/default/db.sqlite", "data");
  // A print folder counts only directly in the system's temporary folder.
  write_text(t / "quillmere-print-1-ab/page.png", "p");
  TempDir print_parent;  // removed afterwards whatever the test does
  // Only the unique name of `print_parent` is borrowed. The print folder itself stands beside it,
  // directly in the system's temporary folder, and is cleared by the last line of this test.
  const fs::path print =
      fs::temp_directory_path() / ("quillmere-print-" + print_parent.path().filename().string());
  write_text(print / "images/a.png", "p");
  write_text(print / "page-1.png", "p");

  auto refusal = [](const fs::path& p) {
    return p.string() +
           ": only the program's own print folders and a project's images and backups are "
           "removed with their contents";
  };
  struct Case {
    fs::path path;
    std::string error;  // empty: removed
  };
  // Refusals come first because they need `book` with its contents in place; the rows with an
  // empty error then really delete parts of it.
  const Case cases[] = {
      {book, refusal(book)},
      {book / "notes", refusal(book / "notes")},
      {books / "repo", refusal(books / "repo")},
      {books / "images", refusal(books / "images")},
      {folders.local_data, refusal(folders.local_data)},
      {t / "quillmere-print-1-ab", refusal(t / "quillmere-print-1-ab")},
      {book / "images", ""},
      {book / "backups", ""},
      {print, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    auto answer = call("remove", {{"path", c.path.string()}, {"recursive", true}});
    if (c.error.empty()) {
      EXPECT_TRUE(answer.ok) << answer.error;
      EXPECT_FALSE(fs::exists(c.path));
    } else {
      EXPECT_EQ(answer.error, c.error);
      // A refusal must come before any deletion. The two files checked after the loop show that
      // the contents were not partly removed either.
      EXPECT_TRUE(fs::exists(c.path));
    }
  }
  EXPECT_EQ(read_text(books / "repo/.git/HEAD"), "ref");
  EXPECT_TRUE(fs::exists(folders.local_data / "storage/default/db.sqlite"));
  // Finds nothing to do when the last case succeeded, since remove_all on a missing path is no
  // error. It matters only when that case failed and the folder is still there.
  fs::remove_all(print);
}

TEST_F(FsPlugin, RemovingALinkRemovesTheLinkOnly) {
  write_text(t / "home/Books/real/keep.txt", "keep");
  fs::create_directory_symlink(t / "home/Books/real", t / "home/Books/link");
  // The recursive flag is given on purpose: a removal that followed the link would empty `real`.
  // The link goes although its name is not one of the folders that may be removed whole, because
  // nothing below it is deleted.
  ASSERT_TRUE(call("remove", {{"path", (t / "home/Books/link").string()}, {"recursive", true}}).ok);
  // symlink_status looks at the name itself. Asking about the path would follow the link, and a
  // link with a missing target would then pass for removed.
  EXPECT_FALSE(fs::exists(fs::symlink_status(t / "home/Books/link")));
  EXPECT_EQ(read_text(t / "home/Books/real/keep.txt"), "keep");
}

// What a write cut short by a crash leaves: the hidden sibling of the file
// it was writing. Inside a project folder it is removed wherever the file
// itself could be, and only when it is a regular file; any other hidden
// name, or a sibling of a file the scope refuses, stays refused.
TEST_F(FsPlugin, InsideAProjectFolderTheLeftoversOfAnInterruptedWriteCanBeRemoved) {
  const fs::path book = t / "home/Books/Cut.novel";
  const fs::path elsewhere = t / "home/Books/elsewhere.txt";
  write_text(book / "project.json", "{}");
  write_text(elsewhere, "keep");
  const std::string within = book.string();
  // The accepted form is a dot, the file's name, a dot, six lowercase letters or digits, and
  // `.tmp`. So `.cover.png.000000.tmp` is the sibling of `cover.png`, and the scope is asked about
  // that name instead of the hidden one.
  const char* leftovers[] = {
      ".project.json.a1b2c3.tmp",
      "backups/.project.json.2025-03-02T14-03-07-250Z.bak.zz9x0q.tmp",
      "images/.cover.png.000000.tmp",
  };
  for (const char* name : leftovers) {
    SCOPED_TRACE(name);
    write_text(book / name, "half");
    auto answer = call("remove", {{"path", (book / name).string()}, {"within", within}});
    EXPECT_TRUE(answer.ok) << answer.error;
    EXPECT_FALSE(fs::exists(fs::symlink_status(book / name)));
  }

  // Each of the first five names misses the form in one way: no suffix at all, a remaining name
  // `.notes` that is itself hidden, capital letters, five characters instead of six, and a parent
  // folder that is hidden. `link` and `folder` have the right form but are not regular files.
  const std::string hidden = (book / ".notes").string();
  const std::string dotted = (book / "..notes.abcdef.tmp").string();
  const std::string upper = (book / ".project.json.A1B2C3.tmp").string();
  const std::string short_suffix = (book / ".project.json.a1b2c.tmp").string();
  const std::string in_hidden = (book / ".git/.HEAD.abcdef.tmp").string();
  const std::string link = (book / ".project.json.linked.tmp").string();
  const std::string folder = (book / ".images.abcdef.tmp").string();
  const std::string ours = (book / ".project.json.a1b2c3.tmp").string();
  // The loop above has already removed a leftover of this name. It is written again to show that
  // the very same file is refused once `within` is missing.
  write_text(ours, "half");
  write_text(hidden, "n");
  write_text(dotted, "n");
  write_text(upper, "n");
  write_text(short_suffix, "n");
  write_text(in_hidden, "n");
  fs::create_symlink(elsewhere, link);
  fs::create_directories(folder);
  const Rejection cases[] = {
      {"remove", {{"path", hidden}, {"within", within}}, "forbidden path: " + hidden},
      {"remove", {{"path", dotted}, {"within", within}}, "forbidden path: " + dotted},
      {"remove", {{"path", upper}, {"within", within}}, "forbidden path: " + upper},
      {"remove", {{"path", short_suffix}, {"within", within}}, "forbidden path: " + short_suffix},
      {"remove", {{"path", in_hidden}, {"within", within}}, "forbidden path: " + in_hidden},
      {"remove", {{"path", link}, {"within", within}}, link + ": not a regular file"},
      {"remove", {{"path", folder}, {"within", within}}, folder + ": not a regular file"},
      // Outside a project folder the scope alone decides, and it refuses hidden names.
      {"remove", {{"path", ours}}, "forbidden path: " + ours},
  };
  expect_rejections(cases);
  // `link` is left out because fs::exists would follow it and report on `elsewhere`. It is checked
  // by itself below, together with the file it points to.
  for (const std::string& kept : {hidden, dotted, upper, short_suffix, in_hidden, folder}) {
    EXPECT_TRUE(fs::exists(kept)) << kept;
  }
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read_text(elsewhere), "keep");
  EXPECT_EQ(read_text(ours), "half");
}

TEST_F(FsPlugin, WritesThroughAnOpenFileUntilItIsClosed) {
  fs::create_directories(t / "home/Books");
  const std::string file = (t / "home/Books/export.txt").string();
  // These options start the file empty whether or not it exists, so the later open with the same
  // options throws away both chapters.
  const Json create = {{"write", true}, {"create", true}, {"truncate", true}};
  ResourceId id = rid(call("open", {{"path", file}, {"options", create}}));
  // A write answers with the number of bytes taken: "Chapter " has 8 and "one\n" has 4. The second
  // follows the first, so the file's position lives in the handle between calls.
  EXPECT_EQ(std::get<Json>(call("write", {{"rid", id}}, bytes("Chapter ")).value), Json(8));
  EXPECT_EQ(std::get<Json>(call("write", {{"rid", id}}, bytes("one\n")).value), Json(4));
  EXPECT_TRUE(call_plugin("plugin:resources|close", {{"rid", id}}).ok);
  EXPECT_EQ(read_text(file), "Chapter one\n");

  const std::string gone = "no open file has the resource id " + std::to_string(id);
  // Closing made the id unknown to both plug-ins, and each refuses it in its own words.
  EXPECT_EQ(call("write", {{"rid", id}}, bytes("x")).error, gone);
  EXPECT_EQ(call_plugin("plugin:resources|close", {{"rid", id}}).error,
            "no resource has the id " + std::to_string(id));

  // Appending keeps what is there; truncating starts afresh; a second
  // handle gets a new id.
  ResourceId more = rid(call("open", {{"path", file}, {"options", {{"append", true}}}}));
  // The closed id is not handed out again here, so a caller still holding it gets an error instead
  // of writing into the newly opened file.
  EXPECT_NE(more, id);
  EXPECT_TRUE(call("write", {{"rid", more}}, bytes("Chapter two\n")).ok);
  EXPECT_EQ(read_text(file), "Chapter one\nChapter two\n");
  ResourceId fresh = rid(call("open", {{"path", file}, {"options", create}}));
  EXPECT_TRUE(call("write", {{"rid", fresh}}, bytes("new")).ok);
  EXPECT_EQ(read_text(file), "new");

  // A new file takes the permissions asked for, and only those.
  const std::string secret = (t / "home/Books/private.txt").string();
  // `createNew` needs the name to be free, so the mode surely applies to a file made by this call
  // and not to one that was there before.
  const Json private_file = {{"write", true}, {"createNew", true}, {"mode", 0600}};
  rid(call("open", {{"path", secret}, {"options", private_file}}));
  EXPECT_EQ(fs::status(secret).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  const std::string program = (t / "home/Books/program").string();
  // 04700 carries the set-user-id bit. It is dropped and 0700 remains, which is exactly
  // `owner_all`, the value expected below.
  const Json set_user_id = {{"write", true}, {"createNew", true}, {"mode", 04700}};
  rid(call("open", {{"path", program}, {"options", set_user_id}}));
  EXPECT_EQ(fs::status(program).permissions(), fs::perms::owner_all);

  // A page that loads again leaves its handles behind.
  resources->clear();
  // Clearing the table drops the open handles together with their ids, so the write finds nothing,
  // and the file keeps what was written before.
  EXPECT_FALSE(call("write", {{"rid", fresh}}, bytes("x")).ok);
  EXPECT_EQ(read_text(file), "new");
}

TEST_F(FsPlugin, OpenRefusesBadOptionsPathsAndHandles) {
  const std::string file = (t / "home/Books/a.txt").string();
  write_text(file, "text");
  const std::string missing = (t / "home/Books/none.txt").string();
  const std::string hidden = (t / "home/.secret/a.txt").string();
  const std::string storage = (folders.local_data / "storage/default/x").string();
  // The line reader accepts only files in the application's folders, so its file goes into the
  // configuration folder and not beside the others.
  write_text(folders.config / "notes.txt", "a line");
  // Opened before the table of refusals, so that a live id of the other kind is at hand when
  // `write` is tried with it further down.
  ResourceId reader =
      rid(call("read_text_file_lines", {{"path", (folders.config / "notes.txt").string()}}));
  // Options are checked as a set before the file is touched, so `file` keeps its text although
  // several cases ask to truncate it. 4294967296 is 2^32, one more than 32 unsigned bits hold. The
  // write to id 7 complains about the missing bytes, not about the id, so the payload is checked
  // before the id is looked up.
  const Rejection cases[] = {
      {"open",
       {{"path", file}, {"options", {{"read", false}}}},
       "invalid args: open needs `read`, `write` or `append`"},
      {"open",
       {{"path", file}, {"options", {{"read", true}, {"truncate", true}}}},
       "invalid args: `truncate` needs `write` and excludes `append`"},
      {"open",
       {{"path", file}, {"options", {{"append", true}, {"write", true}, {"truncate", true}}}},
       "invalid args: `truncate` needs `write` and excludes `append`"},
      {"open",
       {{"path", file}, {"options", {{"read", true}, {"create", true}}}},
       "invalid args: `create` and `createNew` need `write` or `append`"},
      {"open",
       {{"path", file}, {"options", {{"write", "yes"}}}},
       "invalid args: `options.write` must be true or false"},
      {"open",
       {{"path", file}, {"options", {{"write", true}, {"mode", 010000}}}},
       "invalid args: `options.mode` must be permission bits (0 to 0o7777)"},
      {"open", {{"path", file}, {"options", "rw"}}, "invalid args: `options` must be an object"},
      {"open", {{"path", missing}}, missing + ": No such file or directory"},
      {"open",
       {{"path", file}, {"options", {{"write", true}, {"createNew", true}}}},
       file + ": File exists"},
      {"open",
       {{"path", hidden}, {"options", {{"write", true}, {"create", true}}}},
       "forbidden path: " + hidden},
      {"open", {{"path", storage}}, "forbidden path: " + storage},
      {"write", {{"rid", -1}}, "invalid args: `rid` must be a resource id"},
      {"write", {{"rid", 4294967296}}, "invalid args: `rid` must be a resource id"},
      {"write", {{"rid", 7}}, "invalid args: write needs the bytes to write"},
      {"read_text_file_lines_next", {{"rid", "1"}}, "invalid args: `rid` must be a resource id"},
  };
  expect_rejections(cases);
  EXPECT_FALSE(fs::exists(hidden));
  // A handle of one kind is no handle of the other.
  EXPECT_EQ(call("write", {{"rid", reader}}, bytes("x")).error,
            "no open file has the resource id " + std::to_string(reader));
  // Without options, open means reading only. That is why a missing file is an error above instead
  // of being created, and why the write below reaches the system and comes back as "Bad file
  // descriptor".
  ResourceId file_id = rid(call("open", {{"path", file}}));
  EXPECT_EQ(call("read_text_file_lines_next", {{"rid", file_id}}).error,
            "no line reader has the resource id " + std::to_string(file_id));
  // Opened for reading only, the file refuses writes with the system's reason.
  EXPECT_EQ(call("write", {{"rid", file_id}}, bytes("x")).error, file + ": Bad file descriptor");
  EXPECT_EQ(read_text(file), "text");
}

TEST_F(FsPlugin, ReadsTextLinesOneAtATimeInsideTheAppFolders) {
  const std::string long_line(100'000, 'w');  // crosses the reader's buffer
  struct Case {
    const char* name;
    std::string contents;
    std::vector<std::string> lines;
  };
  // Both "\r\n" and "\n" end a line and neither is part of it. An empty line in the middle counts,
  // an empty rest after the last line ending does not. A leading byte order mark is dropped, and
  // the stray byte 0xFF becomes U+FFFD, written as EF BF BD.
  const Case cases[] = {
      {"line endings", "first\r\nsecond\n\nlast", {"first", "second", "", "last"}},
      {"a final line ending adds no line", "one\ntwo\n", {"one", "two"}},
      {"empty", "", {}},
      {"mark and invalid bytes", "\xEF\xBB\xBFtitle\n\xFFok", {"title", "\xEF\xBF\xBDok"}},
      {"a long line", "a\n" + long_line + "\nb", {"a", long_line, "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folders.log / "Quillmere.log";
    // Each case overwrites the same log file. The reader of the case before has reached its end by
    // then, so no open reader sees the change.
    write_text(file, c.contents);
    ResourceId id = rid(call("read_text_file_lines", {{"path", file.string()}}));
    for (const std::string& line : c.lines) {
      auto next = call("read_text_file_lines_next", {{"rid", id}});
      ASSERT_TRUE(next.ok) << next.error;
      EXPECT_EQ(std::get<Json>(next.value), Json(line));
    }
    // The end is JSON null, which a caller can tell from an empty line, since that is the string
    // "". It is given once; the call after it is an error, so a loop has to stop at the first
    // null.
    EXPECT_EQ(std::get<Json>(call("read_text_file_lines_next", {{"rid", id}}).value), Json());
    // At the end the reader is closed and its id forgotten.
    EXPECT_EQ(call("read_text_file_lines_next", {{"rid", id}}).error,
              "no line reader has the resource id " + std::to_string(id));
  }

  // No scope of its own: only the application's folders.
  const std::string book = (t / "home/Books/notes.txt").string();
  // `read_text_file` may read below `Books`, but the line reader may not, although both belong to
  // the same plug-in. A folder inside the permitted area gets past that check and fails with the
  // system's own reason.
  write_text(book, "x");
  EXPECT_EQ(call("read_text_file_lines", {{"path", book}}).error, "forbidden path: " + book);
  EXPECT_EQ(call("read_text_file_lines", {{"path", folders.log.string()}}).error,
            folders.log.string() + ": Is a directory");
}

// A project folder someone else made: a picture linked to a private file,
// a project file linked to the author's thesis, and folders linked out.
class LinkedProject : public FsPlugin {
 protected:
  LinkedProject() {
    write_text(book / "images/own.png", "own");
    write_text(documents / "thesis.txt", "thesis");
    write_text(documents / "private.jpg", "private");
    fs::create_directories(pictures);
    // A relative link starts from the folder that holds it: from `images` three steps up lead
    // through `Shared.novel` and `Books` to `home`, and then down into `Documents`. The other
    // links are absolute, so both kinds are covered.
    fs::create_symlink("../../../Documents/thesis.txt", book / "images/x.png");
    fs::create_symlink(documents / "private.jpg", book / "images/cover.png");
    fs::create_symlink(documents / "thesis.txt", book / "project.json");
    fs::create_directories(linked_images);
    // Here the folder itself is the link, so every path below it ends in `Pictures` although its
    // text stays inside the project.
    fs::create_directory_symlink(pictures, linked_images / "images");
    write_text(pictures / "holiday.png", "holiday");
  }
  std::string at(const fs::path& p) const { return p.string(); }
  // Everything outside the project folders, as it must stay.
  void expect_outside_unchanged() {
    // Contents catch a write that went through a link; the complete name lists catch files added,
    // removed or left behind as temporaries.
    EXPECT_EQ(read_text(documents / "thesis.txt"), "thesis");
    EXPECT_EQ(read_text(documents / "private.jpg"), "private");
    EXPECT_EQ(names_in(pictures), std::vector<std::string>{"holiday.png"});
    EXPECT_EQ(names_in(documents), (std::vector<std::string>{"private.jpg", "thesis.txt"}));
  }

  // These initialisers use `t` from the base class, which is fully built before them. They in turn
  // are ready before the constructor's body makes the files.
  const fs::path documents = t / "home/Documents";
  const fs::path pictures = t / "home/Pictures";
  const fs::path book = t / "home/Books/Shared.novel";
  const fs::path linked_images = t / "home/Books/Linked.novel";
};

TEST_F(LinkedProject, WritesReplaceALinkAtTheNameAndNeverFollowIt) {
  const Bytes png{0x89, 'P', 'N', 'G'};
  // No `within` is given, so this is the general route: the finished file takes over the link's
  // name, and the thesis behind it is not opened for writing.
  ASSERT_TRUE(call("write_file", {{"path", at(book / "images/x.png")}}, png).ok);
  ASSERT_TRUE(
      call("write_text_file", {{"path", at(book / "project.json")}, {"contents", "{}"}}).ok);
  EXPECT_FALSE(fs::is_symlink(book / "images/x.png"));
  EXPECT_EQ(read_text(book / "images/x.png"), "\x89PNG");
  EXPECT_FALSE(fs::is_symlink(book / "project.json"));
  EXPECT_EQ(read_text(book / "project.json"), "{}");

  const Json write_options = {{"write", true}, {"create", true}, {"truncate", true}};
  // `open` writes into the file it finds and so cannot swap a link for a new file; it refuses the
  // link instead. Without `within`, mkdir leaves a link at the name alone and reports it as
  // existing, whereas with `within` the link is replaced.
  const Rejection cases[] = {
      {"open",
       {{"path", at(book / "images/cover.png")}, {"options", write_options}},
       at(book / "images/cover.png") + ": is a symbolic link"},
      {"mkdir",
       {{"path", at(linked_images / "images")}, {"recursive", true}},
       at(linked_images / "images") + ": File exists"},
  };
  expect_rejections(cases);
  expect_outside_unchanged();
}

TEST_F(LinkedProject, InsideAProjectFolderNoLinkIsFollowed) {
  const Bytes png{0x89, 'P', 'N', 'G'};
  const std::string shared = at(book);
  const std::string linked = at(linked_images);
  const std::string in_way = ": a symbolic link is in the way";
  // Two wordings tell where the link is. "is a symbolic link" means the file to be read is one;
  // "in the way" means a folder that has to be entered is one, including the folder read_dir was
  // asked to list. The folder `within` does not count as lying inside itself.
  const Rejection cases[] = {
      {"read_file",
       {{"path", at(book / "images/cover.png")}, {"within", shared}},
       at(book / "images/cover.png") + ": is a symbolic link"},
      {"read_text_file",
       {{"path", at(book / "project.json")}, {"within", shared}},
       at(book / "project.json") + ": is a symbolic link"},
      {"read_file",
       {{"path", at(book / "images")}, {"within", shared}},
       at(book / "images") + ": not a regular file"},
      {"read_file",
       {{"path", at(linked_images / "images/holiday.png")}, {"within", linked}},
       at(linked_images / "images/holiday.png") + in_way},
      {"read_dir",
       {{"path", at(linked_images / "images")}, {"within", linked}},
       at(linked_images / "images") + in_way},
      {"mkdir",
       {{"path", at(linked_images / "images/new")}, {"recursive", true}, {"within", linked}},
       at(linked_images / "images/new") + in_way},
      {"remove",
       {{"path", at(linked_images / "images/holiday.png")}, {"within", linked}},
       at(linked_images / "images/holiday.png") + in_way},
      {"read_file",
       {{"path", at(documents / "thesis.txt")}, {"within", shared}},
       "invalid args: `path` must lie inside `within`"},
      {"read_file",
       {{"path", shared + "/../../Documents/thesis.txt"}, {"within", shared}},
       "invalid args: `path` must not go up a folder (\"..\")"},
      {"read_file",
       {{"path", shared}, {"within", shared}},
       "invalid args: `path` must lie inside `within`"},
      {"read_file",
       {{"path", at(book / "images/own.png")}, {"within", 7}},
       "invalid args: `within` must be a folder's path"},
  };
  expect_rejections(cases);
  // Stands outside the table because it needs a payload: without bytes the call would be refused
  // for that reason and never reach the link.
  auto write =
      call("write_file", {{"path", at(linked_images / "images/new.png")}, {"within", linked}}, png);
  EXPECT_EQ(write.error, at(linked_images / "images/new.png") + in_way);

  // What is really inside still reads, lists and writes.
  EXPECT_EQ(
      std::get<Bytes>(
          call("read_file", {{"path", at(book / "images/own.png")}, {"within", shared}}).value),
      bytes("own"));
  auto listed = call("read_dir", {{"path", at(book / "images")}, {"within", shared}});
  ASSERT_TRUE(listed.ok) << listed.error;
  // The three are own.png, x.png and cover.png: a listing names links without following them,
  // although reading one is refused.
  EXPECT_EQ(std::get<Json>(listed.value).size(), 3u);
  // Folders on the way are made only by mkdir.
  EXPECT_EQ(
      call("write_file", {{"path", at(book / "backups/b.bak")}, {"within", shared}}, png).error,
      at(book / "backups/b.bak") + ": No such file or directory");
  // Making the folder first turns the write just refused into one that succeeds. A caller saving a
  // backup has to keep to this order.
  ASSERT_TRUE(
      call("mkdir", {{"path", at(book / "backups")}, {"recursive", true}, {"within", shared}}).ok);
  ASSERT_TRUE(
      call("write_file", {{"path", at(book / "backups/b.bak")}, {"within", shared}}, png).ok);
  // A link that may not be read may still be removed, since that touches only its name. The check
  // at the end confirms that `private.jpg` is unharmed.
  ASSERT_TRUE(call("remove", {{"path", at(book / "images/cover.png")}, {"within", shared}}).ok);
  EXPECT_FALSE(fs::exists(fs::symlink_status(book / "images/cover.png")));

  // A link, or a link on the way, is not there.
  struct Exists {
    fs::path path;
    // Points at one of the fixture's folders, which outlive the table, so each row can name the
    // project it is tested against.
    const fs::path* within;
    bool answer;
  };
  // `x.png` and `project.json` link to files that exist, and still the answer is false. It agrees
  // with what a read would do, so a caller that asks first is not told about a file it then cannot
  // open.
  const Exists exists[] = {
      {book / "images/own.png", &book, true},
      {book / "images/x.png", &book, false},
      {book / "project.json", &book, false},
      {book / "images/none.png", &book, false},
      {linked_images / "images", &linked_images, false},
      {linked_images / "images/holiday.png", &linked_images, false},
  };
  for (const Exists& e : exists) {
    SCOPED_TRACE(e.path.string());
    auto answer = call("exists", {{"path", at(e.path)}, {"within", at(*e.within)}});
    ASSERT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(std::get<Json>(answer.value), Json(e.answer));
  }
  // A folder made where a link stands takes the link's place.
  ASSERT_TRUE(
      call("mkdir",
           {{"path", at(linked_images / "images")}, {"recursive", true}, {"within", linked}})
          .ok);
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(linked_images / "images")));
  // Empty means the new folder is a real one: `holiday.png` was only visible through the link and
  // is still in `Pictures`, as the last check confirms.
  EXPECT_TRUE(fs::is_empty(linked_images / "images"));
  expect_outside_unchanged();
}

// A project folder with special files in it, as a tar or rsync copy
// carries them: a named pipe as the project file and as a picture. Each
// is taken as missing, at once; before, opening the pipe waited for a
// writer that never came and held a thread of the shared pool.
TEST_F(FsPlugin, InsideAProjectFolderOnlyRegularFilesAndFoldersAreThere) {
  const fs::path book = t / "home/Books/Piped.novel";
  write_text(book / "images/own.png", "own");
  ASSERT_EQ(::mkfifo((book / "project.json").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((book / "images/pipe.png").c_str(), 0600), 0);
  const std::string within = book.string();
  const std::string project = (book / "project.json").string();
  const std::string pipe = (book / "images/pipe.png").string();

  // Each call must come back with a refusal for the test to go on at all, because `wait` blocks
  // until there is an answer. The case with a byte limit covers that path as well, where a pipe's
  // size would say nothing about its contents.
  const Rejection cases[] = {
      {"read_text_file", {{"path", project}, {"within", within}}, project + ": not a regular file"},
      {"read_file", {{"path", pipe}, {"within", within}}, pipe + ": not a regular file"},
      {"read_file",
       {{"path", pipe}, {"within", within}, {"maxBytes", 100}},
       pipe + ": not a regular file"},
  };
  expect_rejections(cases);

  struct Exists {
    fs::path path;
    bool answer;
  };
  // Folders count as being there just as regular files do, although reading a folder is refused.
  // Only the two pipes are taken as missing.
  const Exists exists[] = {
      {book / "project.json", false},
      {book / "images/pipe.png", false},
      {book / "images/own.png", true},
      {book / "images", true},
  };
  for (const Exists& e : exists) {
    SCOPED_TRACE(e.path.string());
    auto answer = call("exists", {{"path", e.path.string()}, {"within", within}});
    ASSERT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(std::get<Json>(answer.value), Json(e.answer));
  }
  // Should a read still be waiting in an open, a writer lets it go, so the
  // pool can end.
  for (const fs::path& fifo : {book / "project.json", book / "images/pipe.png"}) {
    // With O_NONBLOCK, opening a pipe for writing fails at once when nobody is reading, so a
    // negative result is the normal outcome. If a reader is stuck, the open succeeds and frees it,
    // and closing then gives that reader the end of the file.
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
  }
}

// A file the author picks lies outside any project folder, so the path is
// taken as named, links and all; still only a regular file is read. A named
// pipe is refused at once (before, the open waited for a writer that never
// came, holding a thread of the shared pool for good), as is a folder.
TEST_F(FsPlugin, APickedFileIsReadOnlyWhenItIsARegularFile) {
  const fs::path books = t / "home/Books";
  write_text(books / "old.json", "{}");
  // The folder is named like a picture, so a check of the extension alone would let it pass.
  fs::create_directories(books / "folder.png");
  ASSERT_EQ(::mkfifo((books / "pipe.json").c_str(), 0600), 0);
  fs::create_symlink(books / "old.json", books / "linked.json");
  // The kind is judged at the end of the link: the link to `old.json` is read, the one to the pipe
  // is refused. The error names the path as it was given, not the target.
  fs::create_symlink(books / "pipe.json", books / "linked-pipe.json");
  const std::string pipe = (books / "pipe.json").string();
  const std::string linked_pipe = (books / "linked-pipe.json").string();
  const std::string folder = (books / "folder.png").string();

  const Rejection cases[] = {
      {"read_text_file", {{"path", pipe}}, pipe + ": not a regular file"},
      {"read_file", {{"path", pipe}, {"maxBytes", 100}}, pipe + ": not a regular file"},
      {"read_file", {{"path", linked_pipe}}, linked_pipe + ": not a regular file"},
      {"read_file", {{"path", folder}, {"maxBytes", 100}}, folder + ": not a regular file"},
  };
  expect_rejections(cases);

  auto linked = call("read_text_file", {{"path", (books / "linked.json").string()}});
  ASSERT_TRUE(linked.ok) << linked.error;
  EXPECT_EQ(std::get<Json>(linked.value), Json("{}"));
  // Should a read still be waiting in an open, a writer lets it go.
  const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) ::close(fd);
}

// Two project folders, and in the shared one a folder `a` linking to a
// folder of the other. The path's text leads back into the shared folder,
// but the operating system would follow `a` first and land in the other
// project: no path with a ".." step is taken below `within`, so neither
// folder loses anything.
TEST_F(FsPlugin, InsideAProjectFolderAPathThatGoesUpIsRefusedBeforeItIsResolved) {
  const fs::path shared = t / "home/Books/Shared.novel";
  const fs::path other = t / "home/Books/Other.novel";
  for (const fs::path& book : {shared, other}) {
    write_text(book / "project.json", "{}");
    // Each picture holds its own project's name, so a later comparison shows not only that it is
    // there but also that it was not swapped or overwritten from the other project.
    write_text(book / "images/p.png", book.filename().string());
  }
  fs::create_directories(other / "notes");
  // By its text, `a/../images` is Shared.novel/images. The system enters `Other.novel/notes`
  // through `a` first, so one step up is `Other.novel`, and the path ends at that project's
  // images.
  fs::create_directory_symlink(other / "notes", shared / "a");
  const std::string within = shared.string();
  const std::string up = "invalid args: `path` must not go up a folder (\"..\")";
  const std::string images = within + "/a/../images";
  const std::string picture = within + "/a/../images/p.png";
  // This path crosses no link and would end at the right picture. It is refused all the same, so
  // the rule looks at the path's text and does not depend on what is on the disk.
  const std::string back = within + "/images/../images/p.png";
  const Rejection cases[] = {
      {"remove", {{"path", images}, {"recursive", true}, {"within", within}}, up},
      {"remove", {{"path", picture}, {"within", within}}, up},
      {"read_file", {{"path", back}, {"within", within}}, up},
      {"write_text_file", {{"path", picture}, {"contents", "x"}, {"within", within}}, up},
      {"mkdir", {{"path", within + "/a/../new"}, {"recursive", true}, {"within", within}}, up},
  };
  expect_rejections(cases);
  for (const fs::path& book : {shared, other}) {
    SCOPED_TRACE(book.string());
    EXPECT_EQ(read_text(book / "images/p.png"), book.filename().string());
    EXPECT_EQ(names_in(book / "images"), std::vector<std::string>{"p.png"});
  }
  // Looked for in both projects, because a mkdir that got through could have made the folder in
  // either one, depending on how it resolved the path.
  EXPECT_FALSE(fs::exists(shared / "new"));
  EXPECT_FALSE(fs::exists(other / "new"));

  // The same folder named plainly is removed whole, from the folder opened.
  ASSERT_TRUE(
      call("remove", {{"path", within + "/images"}, {"recursive", true}, {"within", within}}).ok);
  EXPECT_FALSE(fs::exists(shared / "images"));
  // The removal was recursive, and still the other project keeps its folder of the same name.
  EXPECT_EQ(read_text(other / "images/p.png"), "Other.novel");
}

// A folder whose links make the look at a name fail: a project file linking
// to a hidden file (which the scope refuses), and `images` and `backups`
// each a link to itself. Each is simply not there, and a save goes through:
// the links give way to a real file and real folders, and nothing outside
// the folder is written.
TEST_F(FsPlugin, LinksThatCannotBeResolvedAreNotThereAndASaveReplacesThem) {
  const fs::path book = t / "home/Books/Looped.novel";
  const fs::path hidden = t / "home/.private/diary.json";
  write_text(hidden, "dear diary");
  fs::create_directories(book);
  fs::create_symlink(hidden, book / "project.json");
  // The target is relative and names the link itself, so following it never ends and the system
  // gives up with an error. The look at `images/a.png` below fails for the same reason one level
  // further up.
  fs::create_directory_symlink("images", book / "images");
  fs::create_directory_symlink("backups", book / "backups");
  const std::string within = book.string();
  auto at = [&](const char* name) { return (book / name).string(); };

  for (const char* name : {"project.json", "images", "backups", "images/a.png"}) {
    SCOPED_TRACE(name);
    auto answer = call("exists", {{"path", at(name)}, {"within", within}});
    // Asserts that the call succeeded, not only that it said false: a link that cannot be resolved
    // must not turn `exists` into an error, or a caller that asks before saving would stop there.
    ASSERT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(std::get<Json>(answer.value), Json(false));
  }

  // The save: the folders, then the project file and a picture.
  for (const char* name : {"images", "backups"}) {
    SCOPED_TRACE(name);
    auto made = call("mkdir", {{"path", at(name)}, {"recursive", true}, {"within", within}});
    ASSERT_TRUE(made.ok) << made.error;
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(book / name)));
  }
  auto wrote = call("write_text_file",
                    {{"path", at("project.json")}, {"contents", "{}"}, {"within", within}});
  ASSERT_TRUE(wrote.ok) << wrote.error;
  ASSERT_TRUE(
      call("write_file", {{"path", at("images/a.png")}, {"within", within}}, bytes("png")).ok);

  EXPECT_EQ(read_text(book / "project.json"), "{}");
  EXPECT_FALSE(fs::is_symlink(book / "project.json"));
  EXPECT_EQ(read_text(book / "images/a.png"), "png");
  EXPECT_EQ(read_text(hidden), "dear diary");
  // A write that followed the project file's link would have changed the diary or left a temporary
  // beside it. The single name shows that neither the file nor its folder was used.
  EXPECT_EQ(names_in(hidden.parent_path()), std::vector<std::string>{"diary.json"});
  EXPECT_EQ(
      std::get<Json>(call("exists", {{"path", at("project.json")}, {"within", within}}).value),
      Json(true));
}

TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
  struct Case {
    std::string in;
    std::string out;
  };
  const std::string r = "\xEF\xBF\xBD";
  // One replacement stands for the longest valid beginning of a character, so E2 82 gives one. ED
  // cannot be followed by A0, so each of the three bytes stands alone and gives its own; the same
  // goes for C0 AF and for F4 90, as F4 allows at most 8F next. The literal is split before "b"
  // because a hex escape takes in every hex digit that follows.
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
