/*
 * Lays out whole small documents with the real print faces and checks the number of passes, the
 * order of the pages and the text drawn on them. A test sets the style, builds a list of blocks
 * and calls lay_out(), directly or through the fixture, then looks for text among the runs of the
 * finished pages. The fonts are loaded once and shared by all tests, while the style starts afresh
 * in each. Page indexes count from 0, so an even index is a recto.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../testdata/font/print_faces.hpp"
#include "typeset/layout/pass.hpp"

namespace typeset::layout {
namespace {

using Block = doc::Block;

Block para(std::string text) {
  return {Block::Paragraph{.runs = {doc::Run{.text = std::move(text)}}, .align = std::nullopt}};
}
// Chapters share one id, even where a test makes 151 of them, because the tests find a chapter by
// its text or its position.
Block chapter(std::string heading) {
  return {Block::ChapterBreak{
      .id = "c", .heading = std::move(heading), .subheading = "", .overrides = std::nullopt}};
}

std::string sentences(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    out +=
        "The clocks were striking thirteen when she came down the stairs and out into the "
        "cold light of the square, where nobody waited for her and nothing moved. ";
  }
  return out;
}

// The real print faces at 11 pt, loaded once for the whole suite.
class Pass : public ::testing::Test {
 protected:
  // Runs before the first test of the suite; fonts_ is null until then, and the tests dereference
  // it without a check.
  static void SetUpTestSuite() {
    fonts_ = std::make_unique<font::Fonts>(11);
    for (auto& [key, bytes] : print_faces::garamond()) {
      ASSERT_TRUE(fonts_->add(key, std::move(bytes)));
    }
  }
  static void TearDownTestSuite() { fonts_.reset(); }

  // The word count is stated by the caller, not counted from the blocks, so a test can choose the
  // first pass's page estimate freely. The default of 0 gives the minimum estimate of 24 pages.
  Result<Book> lay_out_blocks(std::vector<Block> blocks, std::size_t word_count = 0) {
    const doc::Document document{.title = "The Book",
                                 .author = "Ann Author",
                                 .blocks = std::move(blocks),
                                 .word_count = word_count};
    return lay_out(document, style_, *fonts_, ornaments_, pictures_);
  }

  // Every run's text on a page, in drawing order.
  static std::vector<std::string> texts(const pdf::Canvas& page) {
    std::vector<std::string> out;
    for (const auto& run : page.placed) out.push_back(run.text);
    return out;
  }
  // Matches a run's whole text, not part of it. A heading in small capitals is split after its
  // capital, so "One" is found in the contents but not on the opener, where the run is "O".
  static bool shows(const pdf::Canvas& page, const std::string& text) {
    const auto all = texts(page);
    return std::find(all.begin(), all.end(), text) != all.end();
  }

  static inline std::unique_ptr<font::Fonts> fonts_;
  doc::PrintStyle style_;
  ornament::Ornaments ornaments_;
  PictureSizes pictures_;
};

TEST_F(Pass, PassesAtTheGutterClassEdges) {
  struct Case {
    std::string name;
    std::size_t word_count;
    std::size_t chapters;  // one page each
    double inside_in;      // the set-up's inside margin
    bool auto_gutter;
    std::size_t passes;
    // After a single pass this may differ from the real count: the first case makes one page but
    // keeps the geometry assumed for 24.
    std::size_t geometry_pages;  // the page count the geometry is made for
  };
  // The estimate is a whole-number division by 300: 45,299 words give 150 pages and 45,300 give
  // 151, on either side of a class edge. A second pass is due when the real count falls in the
  // other class and the geometry changes with it.
  const std::vector<Case> cases = {
      {"no words: 24 pages assumed", 0, 1, 0.5, true, 1, 24},
      {"150 pages stay in the estimate's class", 45'299, 150, 0.5, true, 1, 150},
      {"151 pages need the next class", 45'299, 151, 0.5, true, 2, 151},
      {"45,300 words already estimate 151 pages", 45'300, 151, 0.5, true, 1, 151},
      {"a count that falls back a class is laid out again", 45'300, 150, 0.5, true, 2, 150},
      {"without the automatic gutter the geometry never changes", 45'299, 151, 0.5, false, 1, 151},
      // A set-up margin of 0.75 in is the gutter of both classes.
      {"a margin as wide as both gutters gives the same geometry", 45'299, 151, 0.75, true, 1, 151},
  };
  // Letting chapters open on either side avoids blank versos, so the page count equals the number
  // of chapters.
  style_.chapters_recto = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    style_.page.margins.inside = c.inside_in;
    style_.page.auto_gutter = c.auto_gutter;
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < c.chapters; ++i) blocks.push_back(chapter("Chapter"));
    const auto book = lay_out_blocks(blocks, c.word_count);
    ASSERT_TRUE(book) << book.error();
    EXPECT_EQ(book.value().pages.size(), c.chapters);
    EXPECT_EQ(book.value().passes, c.passes);
    EXPECT_EQ(book.value().geometry, geometry(style_, c.geometry_pages).value());
  }
}

TEST_F(Pass, UnknownTrimFails) {
  style_.page.trim_id = "7x10";
  const auto book = lay_out_blocks({chapter("One")});
  // The first pass fails while working out the geometry, before any block is laid out, and
  // lay_out() hands that failure back unchanged.
  ASSERT_FALSE(book);
  EXPECT_EQ(book.error(), "unknown trim size: 7x10");
}

TEST_F(Pass, ADocumentWithoutBlocksHasNoPages) {
  // Contents are asked for on purpose: with no chapters there are no entries, and pass() must
  // return before it makes an empty contents page.
  style_.contents = true;
  const auto book = lay_out_blocks({});
  ASSERT_TRUE(book);
  EXPECT_TRUE(book.value().pages.empty());
}

TEST_F(Pass, ContentsGoAfterTheFrontMatterItProduced) {
  style_.contents = true;
  const std::vector<Block> blocks = {
      Block{Block::TitlePage{.title = "The Book", .author = "Ann Author"}},
      Block{Block::MatterBreak{.title = "Preface", .kind = std::nullopt}},
      para(sentences(30)),                                      // three pages
      Block{Block::MatterBreak{.title = "", .kind = "blank"}},  // no page at all
      chapter("One"),
      para(sentences(30)),
      chapter("Two"),
      para("The end."),
  };
  const auto made = lay_out_blocks(blocks);
  ASSERT_TRUE(made) << made.error();
  const auto& pages = made.value().pages;
  // Title, a blank verso, three preface pages and a blank verso so that
  // chapter one starts on a recto; the contents (a page and its empty
  // verso) come after that blank, on a recto of their own.
  ASSERT_GE(pages.size(), 9u);
  EXPECT_EQ(pages[1], pdf::Canvas{});
  // The title is at 0, a blank at 1, the preface at 2 to 4 and another blank at 5, so the contents
  // start at 6 and chapter one at 8.
  const std::size_t contents = 6;
  EXPECT_EQ(pages[contents - 1], pdf::Canvas{});
  EXPECT_TRUE(shows(pages[contents], "One"));
  EXPECT_TRUE(shows(pages[contents], "Two"));
  EXPECT_EQ(pages[contents + 1], pdf::Canvas{});
  const std::size_t one = contents + 2;
  EXPECT_EQ(one % 2, 0u);  // a recto
  // Numbering restarts at chapter one, so the page at index 8 prints 1.
  EXPECT_TRUE(shows(pages[one], "1"));
  // The contents print the numbers the chapters carry. Chapter two's
  // heading is set in small capitals: a capital T, then the rest.
  EXPECT_TRUE(shows(pages[contents], "1"));
  std::size_t two = one + 1;
  while (two < pages.size() && !shows(pages[two], "T")) ++two;
  ASSERT_LT(two, pages.size());
  // Counts from chapter one's opener as page 1. If chapter two opened at index 12, its number
  // would be 12 - 8 + 1 = 5, and both its own page and the contents must show it.
  const std::string number = std::to_string(two - one + 1);
  EXPECT_TRUE(shows(pages[two], number));
  EXPECT_TRUE(shows(pages[contents], number));
}

// Where the contents land among the front matter: on a recto whenever the
// chapters start on one, and never with two empty pages in a row.
TEST_F(Pass, ContentsKeepTheFrontMatterOnItsSides) {
  struct Case {
    std::string name;
    bool recto_chapters;
    std::vector<Block> front;
    std::size_t contents;  // index of the contents' first page
    std::size_t one;       // index of chapter one's opener
  };
  const Block title{Block::TitlePage{.title = "The Book", .author = "Ann Author"}};
  // In each row chapter one stands two pages after the start of the contents. An even shift keeps
  // a page on the side, recto or verso, for which its margins were set.
  const std::vector<Case> cases = {
      {"title page, chapters on rectos", true, {title}, 2, 4},
      {"no front matter", true, {}, 0, 2},
      {"title page, chapters on either side", false, {title}, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    style_.contents = true;
    style_.chapters_recto = c.recto_chapters;
    std::vector<Block> blocks = c.front;
    blocks.insert(blocks.end(), {chapter("One"), para("Text."), chapter("Two"), para("More.")});
    const auto made = lay_out_blocks(blocks);
    ASSERT_TRUE(made) << made.error();
    const auto& pages = made.value().pages;
    ASSERT_GT(pages.size(), c.one);
    EXPECT_TRUE(shows(pages[c.contents], "One"));
    EXPECT_TRUE(shows(pages[c.contents], "Two"));
    // The contents list must not start a page early. Without front matter there is no page before
    // it, and the unsigned index would wrap around.
    if (c.contents > 0) {
      EXPECT_FALSE(shows(pages[c.contents - 1], "Two"));
    }
    EXPECT_TRUE(shows(pages[c.one], "O"));
    if (c.recto_chapters) {
      EXPECT_EQ(c.one % 2, 0u);
    }
    // Starts at 1 because each page is compared with the one before it.
    for (std::size_t i = 1; i < pages.size(); ++i) {
      EXPECT_FALSE(pages[i] == pdf::Canvas{} && pages[i - 1] == pdf::Canvas{}) << i;
    }
  }
}

TEST_F(Pass, NoContentsUnlessAsked) {
  // With chapters on either side no blank verso is added, so two short chapters make exactly two
  // pages and a contents page would show up in the count.
  style_.chapters_recto = false;
  const auto made = lay_out_blocks({chapter("One"), para("x"), chapter("Two"), para("y")});
  ASSERT_TRUE(made);
  EXPECT_EQ(made.value().pages.size(), 2u);
}

// Openers, running heads and contents take the body's smart punctuation, or
// keep their texts as typed when it is off.
TEST_F(Pass, DisplayTextsTakeTheSmartPunctuation) {
  struct Case {
    std::string name;
    bool smart;
    std::string running_head;
    std::vector<std::string> shown;  // each drawn as a run of its own
    std::vector<std::string> never;  // in no run at all
  };
  // Each row forbids the set that its setting should have removed or left out: straight marks when
  // smart punctuation is on, curly ones when it is off.
  const std::vector<std::string> straight = {"'", "\"", "..."};
  const std::vector<std::string> curly = {"\u2019", "\u201c", "\u201d", "\u2026"};
  const std::vector<Case> cases = {
      {"on: author and title in the heads",
       true,
       "author-title",
       {"The Lantern Keeper\u2019s Daughter", "Se\u00e1n O\u2019Brien",
        "The Keeper\u2019s Daughter \u00b7 \u201cWait\u2026\u201d", "\u201cHome\u201d",
        "The Author\u2019s Note"},
       straight},
      {"on: the chapter's title in the heads",
       true,
       "title-chapter",
       {"The Lantern Keeper\u2019s Daughter", "\u201cWait\u2026\u201d"},
       straight},
      {"off: as typed",
       false,
       "author-title",
       {"The Lantern Keeper's Daughter", "Se\u00e1n O'Brien",
        "The Keeper's Daughter \u00b7 \"Wait...\"", "\"Home\"", "The Author's Note"},
       curly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    style_.look.smart_punctuation = c.smart;
    style_.running_head = c.running_head;
    style_.contents = true;
    // Title case keeps a heading in one run. Small capitals would split it after the capitals, and
    // the whole-run search below would miss it.
    style_.look.title_page.letter_case = "title";
    style_.look.chapter.letter_case = "title";
    style_.look.part.letter_case = "title";
    // Built here and not by lay_out_blocks(), whose fixed title and author contain no quotes or
    // apostrophes to convert.
    const doc::Document document{
        .title = "The Lantern Keeper's Daughter",
        .author = "Se\u00e1n O'Brien",
        .blocks = {{Block::TitlePage{.title = "The Lantern Keeper's Daughter",
                                     .author = "Se\u00e1n O'Brien"}},
                   {Block::PartBreak{.text = "\"Home\""}},
                   {Block::ChapterBreak{.id = "c",
                                        .heading = "The Keeper's Daughter",
                                        .subheading = "\"Wait...\"",
                                        .overrides = std::nullopt}},
                   para(sentences(40)),
                   {Block::MatterBreak{.title = "The Author's Note", .kind = std::nullopt}},
                   para(sentences(2))},
        .word_count = 0};
    auto book = lay_out(document, style_, *fonts_, ornaments_, pictures_);
    ASSERT_TRUE(book);
    // Gathers the runs of the whole book, so an expected text may stand on whichever page draws
    // it.
    std::vector<std::string> runs;
    for (const pdf::Canvas& page : book.value().pages) {
      const auto all = texts(page);
      runs.insert(runs.end(), all.begin(), all.end());
    }
    for (const std::string& text : c.shown) {
      EXPECT_NE(std::find(runs.begin(), runs.end(), text), runs.end()) << text;
    }
    // Searches inside every run, body text included, because a single unconverted mark anywhere
    // would show that some path skipped the setting.
    for (const std::string& run : runs) {
      for (const std::string& mark : c.never) {
        EXPECT_EQ(run.find(mark), std::string::npos) << run;
      }
    }
  }
}

}  // namespace
}  // namespace typeset::layout
