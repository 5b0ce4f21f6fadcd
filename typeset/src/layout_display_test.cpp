#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <cmath>
#include <string>
#include <vector>

#include "../testdata/font/tiny_font.hpp"
#include "typeset/layout/display.hpp"

namespace typeset::layout {
namespace {

using doc::Role;

TEST(DisplayCase, Segments) {
  struct Case {
    std::string text;
    std::string letter_case;
    std::vector<Segment> want;
  };
  const std::vector<Case> cases = {
      {"Chapter One", "smallcaps", {{"C", false}, {"HAPTER", true}, {" O", false}, {"NE", true}}},
      {"stra\u00dfe", "smallcaps", {{"STRASSE", true}}},
      {"\u00c9lan", "smallcaps", {{"\u00c9", false}, {"LAN", true}}},
      {"1st", "smallcaps", {{"1", false}, {"ST", true}}},
      {"\ufb01n", "smallcaps", {{"FIN", true}}},      // a ligature expands
      {"\u00b5m", "smallcaps", {{"\u039cM", true}}},  // micro sign, a lower-case letter
      {"\u00aa", "smallcaps", {{"\u00aa", true}}},    // lower case, no capital of its own
      {"ALL CAPS", "smallcaps", {{"ALL CAPS", false}}},
      {"", "smallcaps", {}},
      {"Chapter One", "upper", {{"CHAPTER ONE", false}}},
      {"stra\u00dfe", "upper", {{"STRASSE", false}}},
      {"", "upper", {{"", false}}},
      {"Chapter One", "title", {{"Chapter One", false}}},
      {"Chapter One", "Upper", {{"Chapter One", false}}},
      {"Chapter One", "", {{"Chapter One", false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter_case + ": " + c.text);
    EXPECT_EQ(cased(c.text, c.letter_case), c.want);
  }
}

TEST(DisplayCase, IgnoresTheProcessLocale) {
  // Under Turkish rules i would become İ; the book must not depend on where
  // it is typeset.
  const std::string before = uloc_getDefault();
  UErrorCode status = U_ZERO_ERROR;
  uloc_setDefault("tr_TR", &status);
  const auto upper = cased("istanbul", "upper");
  const auto small = cased("istanbul", "smallcaps");
  uloc_setDefault(before.c_str(), &status);
  EXPECT_EQ(upper, (std::vector<Segment>{{"ISTANBUL", false}}));
  EXPECT_EQ(small, (std::vector<Segment>{{"ISTANBUL", true}}));
}

// Every glyph of the tiny face is half an em wide, so a glyph at size s is
// s / 2 points wide.
class DisplayType : public ::testing::Test {
 protected:
  DisplayType() : fonts_(10) {
    EXPECT_TRUE(fonts_.add({}, tiny_font::build({.advances = {{U'z', 0}}})));
  }
  // A sheet 300 wide with 50 on either side: a measure of 200.
  Geometry geometry_{.width = 300,
                     .height = 400,
                     .trim_width = 300,
                     .trim_height = 400,
                     .inside = 50,
                     .outside = 50,
                     .top = 40,
                     .bottom = 40};
  font::Fonts fonts_;
};

TEST_F(DisplayType, Widths) {
  struct Case {
    std::string text;
    std::string letter_case;
    double size;
    double width;
  };
  const std::vector<Case> cases = {
      // A at 20 (10 wide) and B at 15.6 (7.8 wide), each followed by 1.2 of
      // tracking except the last.
      {"Ab", "smallcaps", 20, 10 + 1.2 + 7.8},
      {"ab", "upper", 20, 20 + 1.6},
      {"ab", "title", 20, 20},
      {"", "smallcaps", 20, 0},
      {"", "upper", 20, 0},
      {"zz", "title", 20, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter_case + ": " + c.text);
    EXPECT_NEAR(display_width(c.text, c.letter_case, Role::Chapter, fonts_, c.size), c.width, 1e-9);
  }
}

TEST_F(DisplayType, FitShrinksToTheWidestWordAndFillsLinesGreedily) {
  struct Case {
    std::string name;
    std::string text;
    double measure;
    DisplayFit want;
  };
  // Every character is 10 wide at size 20 in the "title" case.
  const std::vector<Case> cases = {
      {"fits", "aaaa bb cc", 45, {20, {"aaaa", "bb", "cc"}}},
      {"one line", "aaaa bb cc", 100, {20, {"aaaa bb cc"}}},
      {"exactly the measure", "aaaa", 40, {20, {"aaaa"}}},
      {"widest word fills the measure", "aaaa bb cc", 20, {10, {"aaaa", "bb", "cc"}}},
      {"a word wider than the measure stands alone",
       "a aaaaaaaa a",
       40,
       {10, {"a", "aaaaaaaa", "a"}}},
      {"white space collapses", "  a \t\n b\u00a0 ", 100, {20, {"a b"}}},
      {"no words", " \t ", 10, {20, {}}},
      {"empty", "", 10, {20, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto fit = display_fit(c.text, "title", Role::Chapter, 20, c.measure, fonts_);
    EXPECT_DOUBLE_EQ(fit.size, c.want.size);
    EXPECT_EQ(fit.lines, c.want.lines);
  }
}

TEST_F(DisplayType, FitKeepsAFiniteSizeWhenNothingHasWidth) {
  // A word of zero width cannot be scaled into a measure below zero.
  const auto fit = display_fit("zz", "title", Role::Chapter, 20, -5, fonts_);
  EXPECT_TRUE(std::isfinite(fit.size));
  EXPECT_EQ(fit.lines, std::vector<std::string>{"zz"});
}

// Small capitals are capitals drawn smaller, but readers get the letters as
// typed: each run's text is the typed text of its capitals, its clusters
// point into that text, and the runs of one line are marked to be read
// together. Other case settings give the text they show.
TEST_F(DisplayType, LineRunsGiveReadersTheTextAsTyped) {
  struct Case {
    std::string line;
    std::string letter_case;
    std::vector<std::string> texts;
    std::vector<std::vector<std::uint32_t>> clusters;
  };
  const std::vector<Case> cases = {
      {"Chapter One",
       "smallcaps",
       {"C", "hapter", " O", "ne"},
       {{0}, {0, 1, 2, 3, 4, 5}, {0, 1}, {0, 1}}},
      {"CHAPTER 1", "smallcaps", {"CHAPTER 1"}, {{0, 1, 2, 3, 4, 5, 6, 7, 8}}},
      // Two capitals for one letter: both stand for it.
      {"Stra\u00dfe", "smallcaps", {"S", "tra\u00dfe"}, {{0}, {0, 1, 2, 3, 3, 5}}},
      {"Chapter 1", "upper", {"CHAPTER 1"}, {{0, 1, 2, 3, 4, 5, 6, 7, 8}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter_case + ": " + c.line);
    pdf::Canvas canvas;
    small_caps_line(canvas, c.line, c.letter_case, "center", 20, 50, 100, Role::Chapter, fonts_,
                    geometry_);
    ASSERT_EQ(canvas.placed.size(), c.texts.size());
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      EXPECT_EQ(canvas.placed[i].text, c.texts[i]);
      EXPECT_EQ(canvas.placed[i].clusters, c.clusters[i]);
      EXPECT_EQ(canvas.placed[i].word, i == 0 ? c.texts.size() - 1 : 0);
      EXPECT_FALSE(canvas.placed[i].unread);
    }
  }
}

TEST_F(DisplayType, LinePlacesTrackedSegmentsCentredOnTheirInk) {
  pdf::Canvas canvas;
  small_caps_line(canvas, "Ab", "smallcaps", "center", 20, 50, 100, Role::Part, fonts_, geometry_);
  ASSERT_EQ(canvas.placed.size(), 2u);
  const auto& a = canvas.placed[0];
  const auto& b = canvas.placed[1];
  // Ink 19 wide on a measure of 200: starts 90.5 in, tracking after the
  // last glyph left out.
  EXPECT_DOUBLE_EQ(a.x, 50 + (200 - 19.0) / 2);
  EXPECT_DOUBLE_EQ(b.x, a.x + 11.2);
  // Readers get the letters as typed, the two runs as one word.
  EXPECT_EQ(a.text, "A");
  EXPECT_EQ(b.text, "b");
  EXPECT_EQ(a.word, 1u);
  EXPECT_EQ(b.word, 0u);
  EXPECT_DOUBLE_EQ(a.size, 20);
  EXPECT_DOUBLE_EQ(b.size, 20 * 0.78);
  ASSERT_EQ(a.advances.size(), 1u);
  EXPECT_NEAR(a.advances[0], 11.2, 1e-9);
  EXPECT_NEAR(b.advances[0], 7.8 + 1.2, 1e-9);
  EXPECT_NEAR(a.width, 11.2, 1e-9);
  EXPECT_EQ(a.y, 100);
  EXPECT_EQ(b.y, 100);
  EXPECT_EQ(a.style, (doc::Style{.bold = false, .italic = false, .role = Role::Part}));
  EXPECT_EQ(a.glyphs.size(), a.clusters.size());

  struct Case {
    std::string align;
    double x;
  };
  for (const auto& c : std::vector<Case>{{"left", 50}, {"right", 50 + 90.5}, {"", 50 + 90.5}}) {
    SCOPED_TRACE(c.align);
    pdf::Canvas aligned;
    small_caps_line(aligned, "Ab", "smallcaps", c.align, 20, 50, 100, Role::Part, fonts_,
                    geometry_);
    ASSERT_FALSE(aligned.placed.empty());
    EXPECT_DOUBLE_EQ(aligned.placed[0].x, c.x);
  }
}

TEST_F(DisplayType, SmallCapsSetsFittedLinesAndReturnsTheYBelow) {
  pdf::Canvas canvas;
  // Two words of 10 characters: each fills the measure of 200 exactly at
  // size 40 in the "title" case, so they take a line each.
  const double below = small_caps(canvas, "aaaaaaaaaa bbbbbbbbbb", "title", Role::Title, 40, 50,
                                  100, fonts_, geometry_);
  ASSERT_EQ(canvas.placed.size(), 2u);
  EXPECT_DOUBLE_EQ(canvas.placed[0].y, 140);
  EXPECT_DOUBLE_EQ(canvas.placed[1].y, 140 + 1.15 * 40);
  EXPECT_DOUBLE_EQ(canvas.placed[0].x, 50);
  EXPECT_DOUBLE_EQ(below, 100 + 1.15 * 40 + 1.4 * 40);

  // Too wide: shrunk to 20, on one line, centred.
  pdf::Canvas shrunk;
  const double y = small_caps(shrunk, "aaaaaaaaaaaaaaaaaaaa", "title", Role::Title, 40, 50, 100,
                              fonts_, geometry_);
  ASSERT_EQ(shrunk.placed.size(), 1u);
  EXPECT_DOUBLE_EQ(shrunk.placed[0].size, 20);
  EXPECT_DOUBLE_EQ(shrunk.placed[0].y, 120);
  EXPECT_DOUBLE_EQ(y, 100 + 1.4 * 20);

  pdf::Canvas empty;
  EXPECT_DOUBLE_EQ(
      small_caps(empty, "  ", "smallcaps", Role::Title, 30, 50, 100, fonts_, geometry_),
      100 + 1.4 * 30);
  EXPECT_TRUE(empty.placed.empty());
}

TEST_F(DisplayType, OpenerInk) {
  doc::PrintStyle style;
  style.look.chapter.letter_case = "title";
  style.look.chapter.size_em = 2;  // headings at 20, characters 10 wide
  Line initial;
  initial.size = 33;
  const std::vector<Line> with_initial{initial, Line{}};
  const std::vector<Line> plain{Line{}};
  const double k = fonts_.cap_height();
  const double d = fonts_.descent();

  struct Case {
    std::string name;
    std::vector<Line> lines;
    std::string heading;
    bool subheading;
    std::string drop_cap;
    OpenerInk want;
  };
  const std::vector<Case> cases = {
      {"plain", plain, "One", false, "sunken", {0, 0, 0}},
      {"subheading", plain, "One", true, "sunken", {d * 10 * 1.1, 0, 0}},
      {"sunken initial", with_initial, "One", false, "sunken", {0, k * (33 - 10), 0}},
      {"any other initial", with_initial, "One", false, "fancy", {0, k * (33 - 10), 0}},
      {"raised initial keeps its room", with_initial, "One", false, "raised", {0, 0, 0}},
      {"no body lines", {}, "One", false, "sunken", {0, 0, 0}},
      // 200 wide: three lines of "aaaaaaaaaaaaaaa" (150 each) at the full size.
      {"heading of three lines",
       plain,
       "aaaaaaaaaaaaaaa aaaaaaaaaaaaaaa aaaaaaaaaaaaaaa",
       false,
       "sunken",
       {0, 0, 2 * 1.15 * 20}},
      {"empty heading", plain, "", false, "sunken", {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    style.look.chapter.drop_cap = c.drop_cap;
    const auto ink = opener_ink(c.lines, fonts_, c.heading, 10, 200, c.subheading, style);
    EXPECT_NEAR(ink.ink0, c.want.ink0, 1e-9);
    EXPECT_NEAR(ink.ink1, c.want.ink1, 1e-9);
    EXPECT_NEAR(ink.ink2, c.want.ink2, 1e-9);
  }
}

}  // namespace
}  // namespace typeset::layout
