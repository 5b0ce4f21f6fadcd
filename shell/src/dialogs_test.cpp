// File-dialog filters match extensions without regard to letter case.
#include "shell/dialogs.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace shell
