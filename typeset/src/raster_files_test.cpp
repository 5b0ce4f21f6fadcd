// The file helpers that every picture and artwork name goes through.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "typeset/files.hpp"

namespace typeset::files {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh tree: secret.png at the root, outside the bundle, and ok.png and
// sub/nested.png under bundle/images. The texts differ, so a read that reached the wrong file
// would show in its contents.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests in one process share this path, which works because they run one after another and
    // TearDown removes the tree each time.
    root_ = fs::temp_directory_path() / ("files-test-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "bundle" / "images" / "sub");
    write(root_ / "secret.png", "outside");
    write(root_ / "bundle" / "images" / "ok.png", "inside");
    write(root_ / "bundle" / "images" / "sub" / "nested.png", "nested");
  }
  // Removes links themselves and not what they point at, so the links made by the tests are
  // harmless here.
  void TearDown() override { fs::remove_all(root_); }

  // The temporary stream flushes and closes before the function returns.
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  fs::path images() const { return root_ / "bundle" / "images"; }

  fs::path root_;
};

TEST_F(FilesTest, OnlyPlainNamesBecomePaths) {
  using namespace std::string_literals;
  struct Case {
    // What plain_name should answer, which also decides whether inside gives a path.
    std::string name;
    bool plain;
  };
  // The last name is a std::string literal so that its NUL survives: it has 11 characters, while a
  // C call would stop after "ok.png".
  const Case cases[] = {
      {"ok.png", true},
      {"3f2a-uuid.jpg", true},
      {"..ok.png", true},  // dots inside a name are no folder step
      {"", false},
      {"/etc/passwd", false},
      {"..", false},
      {".", false},
      {"../secret.png", false},
      {"sub/nested.png", false},
      {"sub/../ok.png", false},
      {"ok.png\0.txt"s, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plain_name(c.name), c.plain);
    EXPECT_EQ(inside(images(), c.name).has_value(), c.plain);
    const Result<std::vector<std::uint8_t>> read = read_named(images(), c.name);
    // The other plain names have no file behind them, so their reads are not checked.
    if (c.plain && c.name == "ok.png") {
      ASSERT_TRUE(read);
      EXPECT_EQ(std::string(read.value().begin(), read.value().end()), "inside");
    }
    if (!c.plain) {
      // Refused before any path is made, even where the file exists.
      ASSERT_FALSE(read);
      EXPECT_EQ(read.error(), "the name is not a plain file name");
    }
  }
}

TEST_F(FilesTest, FailuresGiveTheOperatingSystemsText) {
  const Result<std::vector<std::uint8_t>> missing = read_bytes(images() / "missing.png");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "No such file or directory");

  const Result<std::vector<std::uint8_t>> folder = read_bytes(images() / "sub");
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error(), "Is a directory");

  const std::vector<std::uint8_t> bytes = {1, 2, 3};
  // write_bytes does not create missing folders.
  const Result<Done> nowhere = write_bytes(root_ / "no-such-folder" / "page.png", bytes);
  ASSERT_FALSE(nowhere);
  EXPECT_EQ(nowhere.error(), "No such file or directory");
}

// A book folder made by someone else: a picture linked to a private file,
// and an `images` folder that is itself a link.
TEST_F(FilesTest, NamedReadsTakeOnlyRegularFilesAndFollowNoLink) {
  fs::create_symlink(root_ / "secret.png", images() / "cover.png");
  fs::create_directories(root_ / "linked");
  // The link leads to the same folder that the first case reads from, so only the link can explain
  // the refusal.
  fs::create_directory_symlink(images(), root_ / "linked" / "images");
  // A pipe with no writer would hold an ordinary open for ever.
  ASSERT_EQ(::mkfifo((images() / "pipe.png").c_str(), 0600), 0);
  struct Case {
    fs::path folder;
    std::string name;
    std::string error;  // empty: read
  };
  // "Too many levels of symbolic links" is the text of ELOOP, which an open that refuses to follow
  // a link also gives.
  const Case cases[] = {
      {images(), "ok.png", ""},
      {images(), "cover.png", "Too many levels of symbolic links"},
      {images(), "sub", "not a regular file"},
      {images(), "pipe.png", "not a regular file"},
      {root_ / "linked" / "images", "ok.png", "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.string() + " " + c.name);
    const Result<std::vector<std::uint8_t>> read = read_named(c.folder, c.name);
    // regular_inside has to agree with read_named on every case.
    EXPECT_EQ(regular_inside(c.folder, c.name).has_value(), c.error.empty());
    if (c.error.empty()) {
      ASSERT_TRUE(read) << read.error();
      EXPECT_EQ(std::string(read.value().begin(), read.value().end()), "inside");
    } else {
      ASSERT_FALSE(read);
      EXPECT_EQ(read.error(), c.error);
    }
  }
}

TEST_F(FilesTest, WriteCreatesAndReplaces) {
  const fs::path page = root_ / "page-00001.png";
  ASSERT_TRUE(write_bytes(page, std::vector<std::uint8_t>(100000, 7)));
  // The second write is much shorter, so any of the 100000 old bytes left behind would show in the
  // read below.
  ASSERT_TRUE(write_bytes(page, std::vector<std::uint8_t>{1, 2}));
  const Result<std::vector<std::uint8_t>> back = read_bytes(page);
  ASSERT_TRUE(back);
  EXPECT_EQ(back.value(), (std::vector<std::uint8_t>{1, 2}));
}

// A page file is never written through a symbolic link planted where it
// goes, whether the link points at a file or at nothing yet.
TEST_F(FilesTest, WriteRefusesASymbolicLinkAndLeavesItsTargetAlone) {
  const fs::path target = root_ / "elsewhere.txt";
  ASSERT_TRUE(write_bytes(target, std::vector<std::uint8_t>{9, 9}));
  struct Case {
    std::string name;
    fs::path points_at;
  };
  const Case cases[] = {{"to a file", target}, {"to nothing", root_ / "not-yet.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path page = root_ / "page-00002.png";
    // Removes the link from the round before, not its target. In the first round there is nothing
    // to remove, which is no error.
    fs::remove(page);
    fs::create_symlink(c.points_at, page);
    const Result<Done> written = write_bytes(page, std::vector<std::uint8_t>{1, 2, 3});
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), "Too many levels of symbolic links");
    // The refused write must not have replaced the link with a regular file either.
    EXPECT_TRUE(fs::is_symlink(page));
  }
  EXPECT_EQ(read_bytes(target).value(), (std::vector<std::uint8_t>{9, 9}));
  // Opening a dangling link for creation would normally make its target, so this shows that
  // nothing was created through it.
  EXPECT_FALSE(fs::exists(root_ / "not-yet.txt"));
}

TEST_F(FilesTest, WriteAllGivesTheBareErrnoOfAFailure) {
  const std::vector<std::uint8_t> bytes = {1, 2, 3};
  const fs::path path = root_ / "secret.png";
  const int read_only = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(read_only, 0);
  // The result is the errno value itself, 0 for success, and writing to a descriptor opened for
  // reading gives EBADF.
  EXPECT_EQ(write_all(read_only, bytes), EBADF);
  // Nothing to write is no write at all, even on a descriptor that refuses one.
  EXPECT_EQ(write_all(read_only, {}), 0);
  ::close(read_only);

  // O_TRUNC drops the 7 bytes of "outside". Without it, 4 of them would remain after the 3 new
  // ones and the comparison would fail.
  const int writable = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  ASSERT_GE(writable, 0);
  EXPECT_EQ(write_all(writable, bytes), 0);
  ::close(writable);
  const Result<std::vector<std::uint8_t>> back = read_bytes(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back.value(), bytes);
}

}  // namespace
}  // namespace typeset::files
