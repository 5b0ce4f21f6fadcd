#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../testdata/font/tiny_font.hpp"
#include "typeset/layout/contents.hpp"

namespace typeset::layout {
namespace {

constexpr doc::Style kRoman{};

// Body 10 pt on a tiny face whose every glyph is 5 pt wide at that size and
// whose capitals are 0.7 em tall. The page: measure 200 (inside 60, outside
// 40), text block 300 high from 40 down to 340. The heading "Contents" in
// the "title" case at 20 pt sits on the sink line at 100, so the first
// entry's baseline is 128 + 16 + 7 = 151, and entries follow every 15 pt.
class ContentsPage : public ::testing::Test {
 protected:
  ContentsPage() : fonts_(10) {
    tiny_font::Spec spec;
    spec.chars += U"0123456789";
    EXPECT_TRUE(fonts_.add(kRoman, tiny_font::build(spec)));
    style_.leading = 1.5;
    style_.chapter_sink = 20;
    style_.look.chapter.letter_case = "title";
    style_.look.chapter.size_em = 2;
  }

  static std::vector<Entry> chapters(std::size_t n) {
    std::vector<Entry> out;
    for (std::size_t i = 0; i < n; ++i)
      out.push_back({.title = "One", .page = i + 1, .part = false});
    return out;
  }

  // The entry runs of a page: everything but the heading.
  static std::vector<pdf::Placed> body_runs(const pdf::Canvas& page) {
    std::vector<pdf::Placed> out;
    for (const auto& run : page.placed) {
      if (run.style == kRoman) out.push_back(run);
    }
    return out;
  }

  Geometry geometry_{.width = 300,
                     .height = 400,
                     .trim_width = 300,
                     .trim_height = 400,
                     .inside = 60,
                     .outside = 40,
                     .top = 40,
                     .bottom = 60};
  doc::PrintStyle style_;
  font::Fonts fonts_;
};

TEST_F(ContentsPage, NoEntriesNoPages) {
  EXPECT_TRUE(set_contents({}, style_, fonts_, geometry_, 0).empty());
}

TEST_F(ContentsPage, OneEntryMakesAnEvenPair) {
  const std::vector<Entry> entries = {{.title = "One", .page = 1, .part = false}};
  const auto pages = set_contents(entries, style_, fonts_, geometry_, 0);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1], pdf::Canvas{});

  const auto& page = pages[0];
  ASSERT_EQ(page.placed.size(), 4u);  // heading, title, leader, number
  const auto& heading = page.placed[0];
  EXPECT_EQ(heading.text, "Contents");
  EXPECT_EQ(heading.style.role, doc::Role::Chapter);
  EXPECT_DOUBLE_EQ(heading.size, 20);
  EXPECT_DOUBLE_EQ(heading.y, 120);
  EXPECT_DOUBLE_EQ(heading.x, 60 + (200 - 80) / 2.0);

  const auto runs = body_runs(page);
  ASSERT_EQ(runs.size(), 3u);
  const auto& title = runs[0];
  const auto& leader = runs[1];
  const auto& number = runs[2];
  EXPECT_EQ(title.text, "One");
  EXPECT_DOUBLE_EQ(title.x, 68);  // inside margin plus the 0.8 em indent
  EXPECT_DOUBLE_EQ(title.y, 151);
  // From 68 + 15 + 4 = 87 to 255 - 4 = 251: 164 of room, sixteen ". ".
  EXPECT_DOUBLE_EQ(leader.x, 87);
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += ". ";
  EXPECT_EQ(leader.text, sixteen);
  EXPECT_EQ(number.text, "1");
  EXPECT_DOUBLE_EQ(number.x, 255);
  for (const auto& run : runs) {
    EXPECT_DOUBLE_EQ(run.size, 10);
    EXPECT_DOUBLE_EQ(run.y, 151);
    EXPECT_EQ(run.glyphs.size(), run.advances.size());
  }
  EXPECT_TRUE(page.rules.empty() && page.art.empty() && page.pictures.empty() &&
              page.frames.empty() && page.links.empty());
}

TEST_F(ContentsPage, PageBreaksSidesAndTheClosingBlank) {
  struct Case {
    std::string name;
    std::size_t entries;
    std::size_t first;
    std::size_t pages;
    std::vector<double> margins;  // left edge of each page with entries
  };
  // 13 entries fill the first page (baselines 151 to 331); the 14th starts
  // a second page at 40 + 7.
  const std::vector<Case> cases = {
      {"just fills the first page", 13, 0, 2, {60}},
      {"one more starts a second page", 14, 0, 2, {60, 40}},
      {"starting on a verso", 14, 1, 2, {40, 60}},
      {"three pages get a blank fourth", 13 + 20 + 1, 0, 4, {60, 40, 60}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pages = set_contents(chapters(c.entries), style_, fonts_, geometry_, c.first);
    ASSERT_EQ(pages.size(), c.pages);
    for (std::size_t p = 0; p < c.margins.size(); ++p) {
      SCOPED_TRACE(p);
      const auto runs = body_runs(pages[p]);
      ASSERT_FALSE(runs.empty());
      EXPECT_DOUBLE_EQ(runs.front().x, c.margins[p] + 8);
      EXPECT_DOUBLE_EQ(runs.back().x + runs.back().width, c.margins[p] + 200);
      if (p > 0) {
        EXPECT_DOUBLE_EQ(runs.front().y, 47);
      }
      for (const auto& run : runs) EXPECT_LE(run.y, 340);
    }
    for (std::size_t p = c.margins.size(); p < pages.size(); ++p)
      EXPECT_EQ(pages[p], pdf::Canvas{});
  }
}

TEST_F(ContentsPage, PartsGetRoomAndNoIndent) {
  const std::vector<Entry> entries = {
      {.title = "Book", .page = 1, .part = true},    {.title = "One", .page = 3, .part = false},
      {.title = "Two", .page = 9, .part = false},    {.title = "Book", .page = 15, .part = true},
      {.title = "Three", .page = 17, .part = false},
  };
  const auto pages = set_contents(entries, style_, fonts_, geometry_, 0);
  ASSERT_EQ(pages.size(), 2u);
  std::vector<double> ys;
  std::vector<double> xs;
  for (const auto& run : body_runs(pages[0])) {
    if (run.text.find('.') == std::string::npos && (run.text[0] < '0' || run.text[0] > '9')) {
      ys.push_back(run.y);
      xs.push_back(run.x);
    }
  }
  // A first part gets no space before it; 1.4 L after a part, L after a
  // chapter, 1.1 L more before a later part.
  const std::vector<double> want_y = {151, 151 + 21, 151 + 21 + 15, 151 + 21 + 15 + 15 + 16.5,
                                      151 + 21 + 15 + 15 + 16.5 + 21};
  ASSERT_EQ(ys.size(), want_y.size());
  for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], want_y[i], 1e-9) << i;
  EXPECT_EQ(xs, (std::vector<double>{60, 68, 68, 60, 68}));
}

TEST_F(ContentsPage, PartAtTheTopOfAPageGetsNoExtraSpace) {
  auto entries = chapters(13);
  entries.push_back({.title = "Book", .page = 40, .part = true});
  const auto pages = set_contents(entries, style_, fonts_, geometry_, 0);
  ASSERT_EQ(pages.size(), 2u);
  const auto runs = body_runs(pages[1]);
  ASSERT_FALSE(runs.empty());
  EXPECT_DOUBLE_EQ(runs.front().y, 47);
  EXPECT_DOUBLE_EQ(runs.front().x, 40);
}

TEST_F(ContentsPage, NumbersFlushRightAndLeaders) {
  struct Case {
    std::string name;
    std::string title;
    std::size_t page;
    std::size_t dots;  // number of ". " in the leader; 0: no leader run
  };
  // Room for the leader: 251 - width of the number - (68 + title + 4).
  const std::vector<Case> cases = {
      {"page 7", "One", 7, 16},
      {"page 100", "One", 100, 15},                               // 10 less room: 154 / 10
      {"title close to the number", std::string(34, 'a'), 1, 0},  // 68 + 170 + 4 = 242: 9 of room
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Entry> entries = {{.title = c.title, .page = c.page, .part = false}};
    const auto runs = body_runs(set_contents(entries, style_, fonts_, geometry_, 0)[0]);
    ASSERT_EQ(runs.size(), c.dots > 0 ? 3u : 2u);
    EXPECT_EQ(runs.back().text, std::to_string(c.page));
    EXPECT_DOUBLE_EQ(runs.back().x + runs.back().width, 260);
    if (c.dots > 0) {
      EXPECT_EQ(runs[1].text.size(), 2 * c.dots);
    }
  }
}

// A title that leaves no room for its number breaks into lines: whole
// words where there are spaces, a word wider than a line cut at
// characters; the lines after the first hang 10 pt (one em) further in, and
// the leader and the number share the last line's baseline.
TEST_F(ContentsPage, LongTitlesWrapWithAHangingIndentAndTheNumberOnTheLastLine) {
  struct Case {
    std::string name;
    std::string title;
    std::vector<std::string> lines;
  };
  // Room for a title: 200 - 8 indent - 10 for "12" - 8 of air = 174, 34
  // characters; 24 after the first line.
  const std::string words = "aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeeee ffffffffff";
  const std::vector<Case> cases = {
      {"words", words, {"aaaaaaaaaa bbbbbbbbbb cccccccccc", "dddddddddd eeeeeeeeee ffffffffff"}},
      {"one long word", std::string(60, 'x'), {std::string(32, 'x'), std::string(28, 'x')}},
      {"120 characters",
       std::string(120, 'y'),
       {std::string(32, 'y'), std::string(32, 'y'), std::string(32, 'y'), std::string(24, 'y')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Entry> entries = {{.title = c.title, .page = 12, .part = false},
                                        {.title = "Next", .page = 13, .part = false}};
    const auto runs = body_runs(set_contents(entries, style_, fonts_, geometry_, 0)[0]);
    ASSERT_GE(runs.size(), c.lines.size() + 1);
    const auto number =
        std::find_if(runs.begin(), runs.end(), [](const auto& r) { return r.text == "12"; });
    ASSERT_NE(number, runs.end());
    EXPECT_DOUBLE_EQ(number->x + number->width, 260);
    for (std::size_t j = 0; j < c.lines.size(); ++j) {
      SCOPED_TRACE(j);
      EXPECT_EQ(runs[j].text, c.lines[j]);
      EXPECT_DOUBLE_EQ(runs[j].x, j == 0 ? 68 : 78);
      EXPECT_DOUBLE_EQ(runs[j].y, 151 + 15 * static_cast<double>(j));
      // Clear of the number and its air.
      EXPECT_LE(runs[j].x + runs[j].width, number->x - 4 + 1e-9);
    }
    EXPECT_DOUBLE_EQ(number->y, runs[c.lines.size() - 1].y);
    // The next entry follows the last line.
    EXPECT_DOUBLE_EQ(runs.back().y, number->y + 15);
  }
}

// An entry of several lines that would run past the text block starts the
// next page whole.
TEST_F(ContentsPage, AWrappedEntryIsNotSplitAcrossPages) {
  // Twelve entries end at 151 + 11 × 15 = 316; a one-line 13th would still
  // fit at 331, but four lines would end at 376, below the text block.
  auto entries = chapters(12);
  entries.push_back({.title = std::string(100, 'z'), .page = 40, .part = false});
  const auto pages = set_contents(entries, style_, fonts_, geometry_, 0);
  ASSERT_EQ(pages.size(), 2u);
  const auto second = body_runs(pages[1]);
  ASSERT_EQ(second.size(), 6u);  // four title lines, leader, number
  EXPECT_DOUBLE_EQ(second.front().y, 47);
  EXPECT_EQ(second.back().text, "40");
  EXPECT_DOUBLE_EQ(second.back().y, 47 + 45);
}

TEST_F(ContentsPage, NoLeaderWhenTheFullStopHasNoWidth) {
  font::Fonts fonts(10);
  tiny_font::Spec spec;
  spec.chars += U"0123456789";
  spec.advances = {{U'.', 0}};
  ASSERT_TRUE(fonts.add(kRoman, tiny_font::build(spec)));
  const std::vector<Entry> entries = {{.title = "One", .page = 1, .part = false}};
  const auto runs = body_runs(set_contents(entries, style_, fonts, geometry_, 0)[0]);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "One");
  EXPECT_EQ(runs[1].text, "1");
}

}  // namespace
}  // namespace typeset::layout
