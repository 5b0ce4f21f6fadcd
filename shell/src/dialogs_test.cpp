// File-dialog filters match extensions without regard to letter case, and
// file choosers open in a sensible folder.
#include "shell/dialogs.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_support.hpp"

namespace shell {
namespace {

TEST(DialogFilters, ExtensionsBecomeCaseInsensitiveGlobs) {
  struct Case {
    const char* extension;
    const char* glob;
  };
  const Case cases[] = {
      {"pdf", "*.[pP][dD][fF]"},
      {"PDF", "*.[pP][dD][fF]"},
      {"mp3", "*.[mM][pP]3"},
      {"tar.gz", "*.[tT][aA][rR].[gG][zZ]"},
      {"*", "*"},
      // Glob characters in an extension are meant literally.
      {"a?", "*.[aA][?]"},
      {"x[1]", "*.[xX][[]1[]]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    EXPECT_EQ(extension_glob(c.extension), c.glob);
  }
}

// GTK's own matcher, fed the globs, is what the dialog uses.
TEST(DialogFilters, GtkMatchesEveryCaseOfTheExtensionAndNothingElse) {
  GtkFileFilter* filter = gtk_file_filter_new();
  g_object_ref_sink(filter);
  gtk_file_filter_add_pattern(filter, extension_glob("docx").c_str());
  gtk_file_filter_add_pattern(filter, extension_glob("md").c_str());
  struct Case {
    const char* name;
    bool shown;
  };
  const Case cases[] = {
      {"Draft.docx", true}, {"DRAFT.DOCX", true}, {"draft.DocX", true},
      {"notes.md", true},   {"NOTES.MD", true},   {"draft.docxx", false},
      {"draftdocx", false}, {"notes.mdx", false}, {"notes.md.bak", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GtkFileFilterInfo info{};
    info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
    info.display_name = c.name;
    EXPECT_EQ(gtk_file_filter_filter(filter, &info) != FALSE, c.shown);
  }
  g_object_unref(filter);
}

TEST(DialogStart, KindsOfFileAreTheFiltersExtensionsOrAFolder) {
  struct Case {
    const char* name;
    bool saving;
    bool directory;
    std::vector<FileFilter> filters;
    const char* kind;
  };
  const Case cases[] = {
      {"a folder", false, true, {}, "folder"},
      {"any file", false, false, {}, "open:"},
      {"a manuscript",
       false,
       false,
       {{.name = "Manuscript", .extensions = {"md", "DOCX", "markdown"}}},
       "open:docx,markdown,md"},
      {"the same, filtered otherwise",
       false,
       false,
       {{.name = "Word", .extensions = {"docx"}},
        {.name = "Text", .extensions = {"markdown", "md", "MD"}}},
       "open:docx,markdown,md"},
      {"a saved PDF", true, false, {{.name = "PDF", .extensions = {"pdf"}}}, "save:pdf"},
      {"an opened PDF", false, false, {{.name = "PDF", .extensions = {"pdf"}}}, "open:pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chooser_kind(c.saving, c.directory, c.filters), c.kind);
  }
}

TEST(DialogStart, OpensInTheDefaultFolderThenTheLastUsedForTheKindThenHome) {
  testing::TempDir temp;
  const std::filesystem::path home = temp.path() / "home";
  const std::filesystem::path books = temp.path() / "Books";
  const std::filesystem::path exports = temp.path() / "Exports";
  for (const auto& p : {home, books, exports}) std::filesystem::create_directories(p);
  DialogFolders folders{.home = home.string(), .last_used = {}, .file = {}};

  // Nothing used yet: home, not the working folder, also for a bare file name.
  EXPECT_EQ(chooser_start_folder(folders, "folder", ""), home.string());
  EXPECT_EQ(chooser_start_folder(folders, "save:pdf", "the-salt-road.pdf"), home.string());

  // A project folder chosen in Books: the next folder chooser opens in Books;
  // a chooser for another kind still opens at home.
  remember_chosen(folders, "folder", (books / "The Salt Road.novel").string());
  remember_chosen(folders, "save:pdf", (exports / "the-salt-road.pdf").string());
  EXPECT_EQ(chooser_start_folder(folders, "folder", ""), books.string());
  EXPECT_EQ(chooser_start_folder(folders, "save:pdf", "the-salt-road.pdf"), exports.string());
  EXPECT_EQ(chooser_start_folder(folders, "open:docx,markdown,md", ""), home.string());

  // A default path in an existing folder wins over the memory.
  EXPECT_EQ(chooser_start_folder(folders, "save:pdf", (books / "x.pdf").string()), books.string());
  EXPECT_EQ(chooser_start_folder(folders, "folder", books.string()), books.string());

  // A remembered folder that has gone since is passed over.
  std::filesystem::remove_all(exports);
  EXPECT_EQ(chooser_start_folder(folders, "save:pdf", "the-salt-road.pdf"), home.string());
}

TEST(DialogStart, TheLastUsedFoldersAreKeptForTheNextRun) {
  testing::TempDir temp;
  const std::filesystem::path books = temp.path() / "Books";
  std::filesystem::create_directories(books);
  const std::filesystem::path file = temp.path() / "config" / ".dialog-folders.json";

  DialogFolders first = load_dialog_folders(file, "/home/ann");
  EXPECT_TRUE(first.last_used.empty());
  remember_chosen(first, "folder", (books / "The Salt Road.novel").string());
  remember_chosen(first, "save:pdf", "/exports/road.pdf");

  DialogFolders next = load_dialog_folders(file, "/home/ann");
  EXPECT_EQ(next.last_used, first.last_used);
  EXPECT_EQ(chooser_start_folder(next, "folder", ""), books.string());

  // A damaged file, or an entry that is not a folder name, remembers nothing.
  struct Case {
    const char* name;
    const char* text;
    std::size_t kept;
  };
  const Case cases[] = {
      {"not JSON", "{\"folder\": ", 0},
      {"a list", "[\"/books\"]", 0},
      {"a number among names", "{\"folder\": 7, \"save:pdf\": \"/exports\"}", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    EXPECT_EQ(load_dialog_folders(file, "/home/ann").last_used.size(), c.kept);
  }
}

}  // namespace
}  // namespace shell
