// A full-book preview reports its pages while the book is still being laid
// out: the pages reported are the bytes of a preview that lays the whole
// book out first, in page order, for any thread count; and when the book
// has to be set a second time, a restart voids what came before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "../testdata/temp_folder.hpp"
#include "typeset/book.hpp"

namespace typeset::book {
namespace {

namespace fs = std::filesystem;

const fs::path resources = QUILL_RESOURCES;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A book of some forty pages: optionally a title page, then chapters in
// two parts. `words` is the word count the document claims, from which the
// layout estimates the page count, and so the gutter of its first pass.
std::string book_json(std::size_t words, bool title_page) {
  const std::string sentence =
      "The tide came in over the flats while the ferry waited, and nobody on the quay "
      "could say when the last of the lamps had gone out. ";
  std::string blocks;
  if (title_page) blocks = R"({"type": "titlePage", "title": "Tides", "author": "Ann Author"}, )";
  for (int c = 1; c <= 8; ++c) {
    if (c % 4 == 1) {
      blocks += R"({"type": "partBreak", "text": "Part )" + std::to_string(c / 4 + 1) + "\"}, ";
    }
    blocks += R"({"type": "chapterBreak", "id": "c)" + std::to_string(c) +
              R"(", "heading": "Chapter )" + std::to_string(c) + R"(", "subheading": ""})";
    for (int p = 0; p < 6; ++p) {
      std::string text;
      for (int s = 0; s <= (p * 5 + c) % 7; ++s) text += sentence;
      blocks += R"(, {"type": "paragraph", "runs": [{"text": ")" + text + R"("}]})";
    }
    if (c < 8) blocks += ", ";
  }
  return R"({"title": "Tides", "author": "Ann Author", "wordCount": )" + std::to_string(words) +
         R"(, "blocks": [)" + blocks + "]}";
}

std::string style_json(bool contents) {
  return contents ? R"({"contents": true})" : R"({"contents": false})";
}

// One report as it came, with the bytes its file held at that moment.
struct Report {
  Drawn drawn;
  std::string bytes;
};

struct Outcome {
  std::vector<Report> reports;
  std::vector<std::string> files;  // the bytes of the pages named in the answer, in order
  std::size_t count = 0;
};

Outcome preview_book(const std::string& document,
                     const std::string& style,
                     std::vector<std::size_t> wanted,
                     unsigned threads) {
  TempFolder dir;
  Outcome run;
  auto pages = preview(
      document, style, resources, std::nullopt, 20, wanted, dir.path(),
      [&](const Drawn& d) {
        run.reports.push_back({d, d.restart ? std::string() : read_file(dir.path() / d.name)});
      },
      Options{.threads = threads});
  EXPECT_TRUE(pages) << pages.error();
  if (!pages) return run;
  run.count = pages.value().count;
  for (const auto& name : pages.value().names) run.files.push_back(read_file(dir.path() / name));
  return run;
}

// The book laid out first and then drawn: every page by number.
Outcome whole_book_first(const std::string& document, const std::string& style) {
  std::vector<std::size_t> all(200);
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i + 1;
  return preview_book(document, style, all, 1);
}

// The reports after the last restart.
std::vector<Report> last_setting(const std::vector<Report>& reports) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < reports.size(); ++i) {
    if (reports[i].drawn.restart) from = i + 1;
  }
  return {reports.begin() + static_cast<std::ptrdiff_t>(from), reports.end()};
}

TEST(StreamedPreview, PagesComeInOrderWhileTheBookIsLaidOutAsTheWholeBookRunsBytes) {
  struct Case {
    std::string name;
    bool contents;
  };
  const Case cases[] = {{"without contents", false}, {"with contents", true}};
  for (const Case& c : cases) {
    const std::string document = book_json(6000, true);
    const Outcome expected = whole_book_first(document, style_json(c.contents));
    ASSERT_GT(expected.count, 20u);
    ASSERT_EQ(expected.files.size(), expected.count);
    std::vector<Drawn> one_thread;
    for (const unsigned threads : {1u, 8u}) {
      SCOPED_TRACE(c.name + ", " + std::to_string(threads) + " thread(s)");
      const Outcome run = preview_book(document, style_json(c.contents), {}, threads);
      EXPECT_EQ(run.count, expected.count);
      EXPECT_TRUE(run.files == expected.files);
      // One setting: every page once, in order, its file final when reported.
      ASSERT_EQ(run.reports.size(), expected.count);
      std::size_t early = 0;
      for (std::size_t i = 0; i < run.reports.size(); ++i) {
        const Drawn& d = run.reports[i].drawn;
        EXPECT_FALSE(d.restart);
        EXPECT_EQ(d.page, i + 1);
        EXPECT_EQ(d.name, page_name(i + 1));
        EXPECT_TRUE(run.reports[i].bytes == expected.files[i]) << d.name;
        // The pages sent before the layout ended carry no count, all
        // those after it the book's.
        if (!d.count) {
          EXPECT_EQ(early, i) << "a page without the count after one with it";
          ++early;
        } else {
          EXPECT_EQ(*d.count, expected.count);
        }
      }
      if (c.contents) {
        // The title page comes early; the contents and all after them wait.
        EXPECT_GE(early, 1u);
        EXPECT_LT(early, 4u);
      } else {
        EXPECT_EQ(early, expected.count);
      }
      std::vector<Drawn> drawn;
      for (const Report& r : run.reports) drawn.push_back(r.drawn);
      if (threads == 1) {
        one_thread = drawn;
      } else {
        EXPECT_EQ(drawn, one_thread);
      }
    }
  }
}

// A book that claims 120,000 words is estimated at 400 pages, a wider gutter
// than its forty pages need: the first pass is set again, and the pages it
// reported are void.
TEST(StreamedPreview, ASecondPassRestartsThePagesAndItsPagesAreTheBooks) {
  struct Case {
    std::string name;
    bool contents;
    bool title_page;
    std::size_t restarts;
  };
  const Case cases[] = {
      {"without contents", false, true, 1},
      {"with contents, after the title page", true, true, 1},
      // Nothing lies before the contents, so nothing was reported to void.
      {"with contents and no page before them", true, false, 0},
  };
  for (const Case& c : cases) {
    const std::string document = book_json(120000, c.title_page);
    const Outcome expected = whole_book_first(document, style_json(c.contents));
    const Outcome one_pass =
        whole_book_first(book_json(6000, c.title_page), style_json(c.contents));
    ASSERT_EQ(expected.count, one_pass.count);
    for (const unsigned threads : {1u, 8u}) {
      SCOPED_TRACE(c.name + ", " + std::to_string(threads) + " thread(s)");
      const Outcome run = preview_book(document, style_json(c.contents), {}, threads);
      EXPECT_TRUE(run.files == expected.files);
      std::size_t restarts = 0;
      std::size_t page = 0;
      for (const Report& r : run.reports) {
        if (r.drawn.restart) {
          EXPECT_GT(page, 0u) << "a restart with nothing reported before it";
          ++restarts;
          page = 0;
          continue;
        }
        EXPECT_EQ(r.drawn.page, ++page);
        // The voided pass set its title page for the wider gutter.
        if (restarts == 0 && c.restarts > 0 && page == 1) {
          EXPECT_FALSE(r.bytes == expected.files[0]);
        }
      }
      EXPECT_EQ(restarts, c.restarts);
      const std::vector<Report> last = last_setting(run.reports);
      ASSERT_EQ(last.size(), expected.count);
      for (std::size_t i = 0; i < last.size(); ++i) {
        EXPECT_EQ(last[i].drawn.page, i + 1);
        EXPECT_TRUE(last[i].bytes == expected.files[i]) << last[i].drawn.name;
      }
    }
  }
}

}  // namespace
}  // namespace typeset::book
