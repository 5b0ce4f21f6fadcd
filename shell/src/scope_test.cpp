#include "shell/scope.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include "shell/capability.hpp"
#include "test_support.hpp"

namespace shell {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

AppFolders folders_under(const fs::path& home) {
  AppFolders f;
  f.home = home;
  f.config = home / ".config/com.vantorel.quillmere";
  f.data = home / ".local/share/com.vantorel.quillmere";
  f.local_data = f.data;
  f.cache = home / ".cache/com.vantorel.quillmere";
  f.log = f.local_data / "logs";
  return f;
}

TEST(Glob, MatchesByComponentsWithoutCaseAndNeverIntoHiddenNames) {
  struct Case {
    const char* pattern;
    const char* path;
    bool match;
  };
  const Case cases[] = {
      {"/**", "/", true},
      {"/**", "/home/ann/book.novel/project.json", true},
      {"/**", "/home/ann/.config/x", false},  // "**" never covers a hidden name
      {"/**", "/home/ann/.x", false},
      {"**", "/home/ann/x", true},
      {"**", "notes/x.txt", true},
      {"/a/**/c", "/a/c", true},
      {"/a/**/c", "/a/x/y/c", true},
      {"/a/**/c", "/a/.x/c", false},
      {"/a/**", "/a", true},  // so a denied folder is denied itself too
      {"/a/*.txt", "/a/b.txt", true},
      {"/a/*.txt", "/a/b/c.txt", false},  // "*" never spans a "/"
      {"/a/*", "/a/.b", false},           // nor starts a hidden name
      {"/a/.*", "/a/.b", true},           // a spelled-out "." does
      {"/a/.b/**", "/a/.b/c", true},
      {"/a/b*", "/a/b", true},
      {"/A/B/*.TXT", "/a/b/c.txt", true},  // letter case is ignored
      {"/a/.B", "/a/.b", true},
      {"/a/b", "/a/b/c", false},
      {"/a/b/c", "/a/b", false},
      {"/a//b/", "/a/b", true},  // doubled and trailing slashes are no names
  };
  const AppFolders none;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.path);
    EXPECT_EQ(FsScope::matches(FsScope::compile(c.pattern, none), c.path), c.match);
  }
}

TEST(Glob, AFolderVariableIsLiteralText) {
  TempDir t;
  AppFolders f = folders_under(t / "we*ird");
  // "*" in the folder's own name must not act as a wildcard.
  auto pattern = FsScope::compile("$APPCONFIG/**", f);
  EXPECT_TRUE(FsScope::matches(pattern, f.config / "x.json"));
  EXPECT_FALSE(FsScope::matches(pattern, t / "weXird/.config/com.vantorel.quillmere/x.json"));
  // An unknown variable is plain text.
  EXPECT_TRUE(FsScope::matches(FsScope::compile("$HOME/x", f), "$HOME/x"));
}

class AppScope : public ::testing::Test {
 protected:
  AppScope()
      : home(t.path() / "home"),
        folders(folders_under(home)),
        scope(app_capability().fs_scope, folders) {
    fs::create_directories(folders.local_data / "storage/default");
    fs::create_directories(folders.config);
    fs::create_directories(home / "Books");
  }

  // "" when allowed, else the rejection.
  std::string verdict(std::string_view command, const std::string& path) const {
    auto r = scope.check(command, path);
    return r ? "" : r.error();
  }

  TempDir t;
  fs::path home;
  AppFolders folders;
  FsScope scope;
};

TEST_F(AppScope, AllowsEverythingButHiddenNamesAndTheWebViewStorage) {
  const fs::path data = folders.local_data;
  struct Case {
    std::string path;
    bool allowed;
  };
  const Case cases[] = {
      {"/etc/hostname", true},  // a system file, by "/**"
      {(home / "Books/My Book.novel/project.json").string(), true},
      {(home / ".hidden/My Book.novel/project.json").string(), false},
      {(home / "Books/.git/config").string(), false},
      {(folders.config / "settings.json").string(), true},  // the variable spells ".config" out
      {(folders.config / ".window-state.json").string(), false},  // nothing spells this name out
      {(data / "logs/Quillmere.log").string(), true},
      {(folders.cache / "x").string(), true},
      {data.string(), true},
      // The web view's own storage: denied although "/**" and "$APPLOCALDATA/**" allow it.
      {(data / "storage").string(), false},
      {(data / "storage/default/idb.sqlite").string(), false},
      {(data / "STORAGE/default").string(), false},  // deny ignores case too
      {(data / "localstorage/file.sqlite3").string(), false},
      {(data / "cookies").string(), false},
      {(data / "hsts-storage.sqlite").string(), false},
      {(data / "WebKitCache/Version 16/Records").string(), false},
      // Dot segments are resolved before the test.
      {(home / "Books/../.local/share/com.vantorel.quillmere/storage/x").string(), false},
      {(data / "logs/../storage/x").string(), false},
      {(home / "Books/./x.txt").string(), true},
      {"", false},
      {std::string("/tmp/a\0/../../etc", 17), false},  // the OS would stop at the NUL
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    for (const char* command : {"read_file", "write_text_file", "exists"}) {
      EXPECT_EQ(verdict(command, c.path), c.allowed ? "" : "forbidden path: " + c.path) << command;
    }
  }
}

TEST_F(AppScope, OnlyTheGlobalScopeHoldsForCommandsWithoutTheirOwn) {
  // read_text_file_lines has no scope of its own: application folders only.
  EXPECT_EQ(verdict("read_text_file_lines", "/etc/hostname"), "forbidden path: /etc/hostname");
  EXPECT_EQ(verdict("read_text_file_lines", (folders.config / "x").string()), "");
}

TEST_F(AppScope, ASymlinkedParentCannotReachTheDeniedStorage) {
  fs::create_directory_symlink(folders.local_data / "storage", home / "Books/innocent");
  // Existing target, and a file about to be written under the link.
  EXPECT_NE(verdict("read_dir", (home / "Books/innocent").string()), "");
  EXPECT_NE(verdict("write_file", (home / "Books/innocent/new.sqlite").string()), "");
  EXPECT_NE(verdict("write_file", (home / "Books/innocent/default/../x").string()), "");
  // The resolved path is what the command acts on.
  auto r = scope.check("read_file", (home / "Books/./x.txt").string());
  ASSERT_TRUE(r);
  EXPECT_EQ(r.value(), home / "Books/x.txt");
}

TEST_F(AppScope, RemovingALinkTestsAndTargetsTheLinkNotItsTarget) {
  fs::create_directory_symlink(folders.local_data / "storage", home / "Books/link");
  auto entry = scope.check_entry("remove", (home / "Books/link").string());
  ASSERT_TRUE(entry) << entry.error();
  EXPECT_EQ(entry.value(), home / "Books/link");
  EXPECT_FALSE(scope.check_entry("remove", (home / "Books/link/default").string()));
  EXPECT_FALSE(scope.check_entry("remove", (folders.local_data / "storage").string()));
}

TEST_F(AppScope, ARelativePathIsTestedWhereItLeads) {
  const fs::path before = fs::current_path();
  fs::current_path(folders.local_data);
  std::string storage = verdict("read_file", "storage/default");
  std::string notes = verdict("read_file", "notes.txt");
  std::string up = verdict("read_file", "../../../Books/x");
  fs::current_path(before);
  EXPECT_EQ(storage, "forbidden path: storage/default");
  EXPECT_EQ(notes, "");
  EXPECT_EQ(up, "");
}

TEST(AppScopeLinked, ApplicationFoldersBehindASymlinkStillMatch) {
  TempDir t;
  // The data folder is reached through a link whose name is not hidden:
  // its storage must stay denied when named by the link's target.
  fs::create_directories(t / "real/share/com.vantorel.quillmere/storage");
  fs::create_directory_symlink(t / "real/share", t / "linked-share");
  AppFolders f = folders_under(t / "home");
  f.data = f.local_data = t / "linked-share/com.vantorel.quillmere";
  f.log = f.local_data / "logs";
  FsScope linked(app_capability().fs_scope, f);
  EXPECT_FALSE(
      linked.check("read_file", (t / "real/share/com.vantorel.quillmere/storage/x").string()));
  EXPECT_FALSE(linked.check("read_file", (f.local_data / "storage/x").string()));

  // ~/.local is a link into a hidden folder elsewhere: files of the data
  // folder resolve there, and the variable must still spell the way out.
  fs::create_directories(t / "elsewhere/.store/share/com.vantorel.quillmere");
  fs::create_directories(t / "home");
  fs::create_directory_symlink(t / "elsewhere/.store", t / "home/.local");
  FsScope hidden(app_capability().fs_scope, folders_under(t / "home"));
  EXPECT_TRUE(hidden.check("read_file",
                           (t / "home/.local/share/com.vantorel.quillmere/notes.txt").string()));
}

}  // namespace
}  // namespace shell
