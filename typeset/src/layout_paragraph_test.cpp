/*
 * Sets short runs of text with small synthetic fonts whose round glyph widths let every expected
 * gap, indent and line width be worked out by hand. The helpers build marked runs, pass them to
 * set() with the fixture's fonts and style, and reduce the returned lines to nested lists that one
 * assertion can compare. The style is read at each call, so a test changes it before setting its
 * text. The framework makes a new fixture for each test, so such a change reaches later cases of
 * the same test but no other test.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../testdata/font/tiny_font.hpp"
#include "typeset/layout/paragraph.hpp"

namespace typeset::layout {
namespace {

using doc::Style;

enum class Mark { Bold, Italic, Strike, Break };

// Marks that are not listed keep the defaults of doc::Run, so a plain run("x") has nothing set
// beyond its text.
doc::Run run(std::string text, std::initializer_list<Mark> marks = {}) {
  doc::Run r;
  r.text = std::move(text);
  for (Mark m : marks) {
    if (m == Mark::Bold) r.bold = true;
    if (m == Mark::Italic) r.italic = true;
    if (m == Mark::Strike) r.strike = true;
    if (m == Mark::Break) r.hard_break = true;
  }
  return r;
}

// The text is optional because set() drops whatever a break run holds; one case passes "x" to show
// that.
doc::Run line_break(std::string text = {}) { return run(std::move(text), {Mark::Break}); }

constexpr double body_pt = 10;
constexpr double word_space = 5;  // the tiny fonts' space: 500 units at 10 pt
// The regular face's hyphen: 300 units at 10 pt. The line breaker gets this one width whatever the
// face, so a bold italic hyphen 3.3 pt wide still counts as 3 when a line is measured.
constexpr double hyphen_width = 3;

// Four tiny body faces: every glyph 500 units wide in the regular face, 700
// in the bold italic one, and a hyphen of a different width in each face so
// that a hyphen piece shows which face it came from.
class SetParagraph : public ::testing::Test {
 protected:
  // The checks are EXPECT and not ASSERT because a fatal assertion returns from its function,
  // which a constructor does not allow.
  SetParagraph() : fonts_(body_pt) {
    EXPECT_TRUE(fonts_.add(
        {}, tiny_font::build({.advance = 500, .advances = {{U'-', 300}}, .notdef_advance = 500})));
    EXPECT_TRUE(fonts_.add({.italic = true}, tiny_font::build({.advances = {{U'-', 310}}})));
    EXPECT_TRUE(fonts_.add({.bold = true}, tiny_font::build({.advances = {{U'-', 320}}})));
    EXPECT_TRUE(
        fonts_.add({.bold = true, .italic = true},
                   tiny_font::build({.advance = 700, .advances = {{U' ', 500}, {U'-', 330}}})));
  }

  std::vector<Line> set_runs(const std::vector<doc::Run>& runs,
                             double width,
                             double indent = 0,
                             std::uint8_t align = align_default) {
    // Setting just the rest entry gives the lines one common measure starting at x 0, so the
    // indent alone can move a line's start.
    return set(runs, align, linebreak::Widths{.rest = {0, width}}, style_, indent, word_space,
               hyphen_width, fonts_);
  }

  font::Fonts fonts_;
  doc::PrintStyle style_;
};

// Keeps one inner list per line, so a comparison also fails when the right words are broken at the
// wrong place.
std::vector<std::vector<std::string>> texts_of(const std::vector<Line>& lines) {
  std::vector<std::vector<std::string>> out;
  for (const Line& line : lines) {
    auto& texts = out.emplace_back();
    for (const Piece& p : line.pieces) texts.push_back(p.text);
  }
  return out;
}

std::vector<std::vector<double>> gaps_of(const std::vector<Line>& lines) {
  std::vector<std::vector<double>> out;
  for (const Line& line : lines) {
    auto& gaps = out.emplace_back();
    for (const Piece& p : line.pieces) gaps.push_back(p.gap);
  }
  return out;
}

TEST_F(SetParagraph, WordsAndTheSpacesBetweenRuns) {
  struct Case {
    const char* name;
    std::vector<doc::Run> runs;
    std::vector<std::string> texts;
    std::vector<double> gaps;
  };
  // words_of() looks a single run ahead. In "abc", "", " def" the next run is empty, so the space
  // in " def" is not seen and the gap is 0; in "abc", "  ", "def" the next run begins with a space
  // and the gap is 5.
  const Case cases[] = {
      {"runs meeting without a space", {run("Hello,"), run("world")}, {"Hello,", "world"}, {0, 0}},
      {"first run ends with a space", {run("Hello, "), run("world")}, {"Hello,", "world"}, {5, 0}},
      {"next run begins with a space", {run("Hello,"), run(" world")}, {"Hello,", "world"}, {5, 0}},
      {"an empty run stops the look-ahead",
       {run("abc"), run(""), run(" def")},
       {"abc", "def"},
       {0, 0}},
      {"a run of white space only", {run("abc"), run("  "), run("def")}, {"abc", "def"}, {5, 0}},
      {"list marker with an en space", {run("1.\u2002"), run("Item")}, {"1.", "Item"}, {5, 0}},
      {"no-break spaces stay in the word",
       {run("a\u00A0b c\u202Fd")},
       {"a\u00A0b", "c\u202Fd"},
       {5, 0}},
      {"runs of white space",
       {run("  lead \t and\n trail  ")},
       {"lead", "and", "trail"},
       {5, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // At 1000 pt each case fits on one line. That line is also the paragraph's last, so its gaps
    // stay at 5 pt even when the style justifies.
    const std::vector<Line> lines = set_runs(c.runs, 1000);
    EXPECT_EQ(texts_of(lines), std::vector<std::vector<std::string>>{c.texts});
    EXPECT_EQ(gaps_of(lines), std::vector<std::vector<double>>{c.gaps});
  }
}

TEST_F(SetParagraph, NothingToSet) {
  // The first three inputs form a single stretch, which yields no words. Those with breaks form
  // several stretches, which are skipped for having no visible text; a lone break makes two empty
  // ones.
  const std::vector<std::vector<doc::Run>> cases = {
      {},
      {run("")},
      {run(" \t ")},
      {line_break()},
      {run(" "), line_break(), run("\t"), line_break()}};
  for (const auto& runs : cases) EXPECT_TRUE(set_runs(runs, 100).empty());
}

TEST_F(SetParagraph, HardBreaksStartNewParagraphs) {
  struct Case {
    const char* name;
    std::vector<doc::Run> runs;
  };
  // Two breaks in a row leave an empty stretch between them, and the third case leaves one that
  // holds a single space. Both must vanish without producing an empty line.
  const Case cases[] = {
      {"one break", {run("aa bb"), line_break(), run("cc dd")}},
      {"two breaks in a row", {run("aa bb"), line_break(), line_break(), run("cc dd")}},
      {"a break's own text is not set",
       {run("aa bb"), line_break("x"), run(" "), line_break(), run("cc dd")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Line> lines = set_runs(c.runs, 100, 7);
    EXPECT_EQ(texts_of(lines), (std::vector<std::vector<std::string>>{{"aa", "bb"}, {"cc", "dd"}}));
    // Each stretch starts with the first-line indent; each ends with a last
    // line, which keeps its natural spacing on a justified page.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].x, 7);
    EXPECT_DOUBLE_EQ(lines[1].x, 7);
    EXPECT_EQ(gaps_of(lines), (std::vector<std::vector<double>>{{5, 0}, {5, 0}}));
  }
  // Smart punctuation sees the break as a line feed: the quote opens.
  const std::vector<Line> quoted = set_runs({run("He said:"), line_break(), run("\"Go.\"")}, 100);
  EXPECT_EQ(texts_of(quoted),
            (std::vector<std::vector<std::string>>{{"He", "said:"}, {"\u201CGo.\u201D"}}));
}

TEST_F(SetParagraph, JustificationSharesTheSlackAmongTheGaps) {
  // Five words of 10 pt with 5 pt spaces: four fit on a line, and the
  // paragraph's last line holds the fifth.
  const std::vector<doc::Run> runs = {run("aa aa aa aa aa")};
  struct Case {
    const char* name;
    bool justified;
    double width;
    std::vector<double> first_gaps;
  };
  // Four words and three spaces take 4 x 10 + 3 x 5 = 55 pt. At 61 pt the slack of 6 adds 2 to
  // each gap; at 53 pt the line is 2 too long, so each gap gives up 2/3. The fourth piece ends the
  // line and has no gap.
  const Case cases[] = {
      {"slack of 6 pt", true, 61, {7, 7, 7, 0}},
      {"tightened by 2 pt", true, 53, {5 - 2.0 / 3, 5 - 2.0 / 3, 5 - 2.0 / 3, 0}},
      {"flush left", false, 61, {5, 5, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    style_.justified = c.justified;
    // Centring is asked for even in the justified cases: the gaps depend on style_.justified
    // alone, and the alignment is merely copied to each line.
    const std::vector<Line> lines = set_runs(runs, c.width, 0, align_center);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].pieces.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_DOUBLE_EQ(lines[0].pieces[i].gap, c.first_gaps[i]) << i;
    // The natural width leaves out the justification, so it is 55 in all three cases.
    EXPECT_DOUBLE_EQ(lines[0].natural, 55);
    EXPECT_EQ(gaps_of({lines[1]}), (std::vector<std::vector<double>>{{0}}));
    for (const Line& line : lines) {
      EXPECT_EQ(line.align, align_center);
      EXPECT_FALSE(line.size || line.space_before || line.ornament || line.wrap || line.picture);
    }
  }
}

TEST_F(SetParagraph, HyphenPieceTakesTheFaceOfTheWordBeforeIt) {
  // "hyphen" in bold italic is 6 x 7 pt; with the 3 pt hyphen it fills a
  // 45 pt line exactly.
  doc::Run word = run("hyphenation", {Mark::Bold, Mark::Italic, Mark::Strike});
  word.href = "https://example.org";
  const std::vector<Line> lines = set_runs({word}, 45);
  // Each syllable is a piece of its own, set without a gap.
  ASSERT_EQ(texts_of(lines),
            (std::vector<std::vector<std::string>>{{"hy", "phen", "\u00AD"}, {"ation"}}));
  // Gaps are 0 between syllables because their items carry no word space, so justification has
  // nothing to widen inside a word.
  EXPECT_EQ(gaps_of(lines), (std::vector<std::vector<double>>{{0, 0, 0}, {0}}));
  const Style bold_italic{.bold = true, .italic = true};
  const Piece& syllable = lines[0].pieces[1];
  EXPECT_EQ(syllable.style, bold_italic);
  EXPECT_TRUE(syllable.strike);
  EXPECT_EQ(syllable.href, "https://example.org");
  EXPECT_DOUBLE_EQ(syllable.shaped.width, 28);
  // "phen" starts at byte 2 of the word, so its clusters 2 to 5 become 0 to 3, counted from the
  // piece's own text.
  EXPECT_EQ(syllable.shaped.clusters, (std::vector<std::uint32_t>{0, 1, 2, 3}));
  // 6 x 7 + 3 = 45: the hyphen enters with the width given to the breaker, not with its drawn 3.3
  // pt.
  EXPECT_DOUBLE_EQ(lines[0].natural, 45);

  const Piece& hyphen = lines[0].pieces[2];
  EXPECT_EQ(hyphen.style, bold_italic);
  // The hyphen piece takes over just the style of its neighbour; strike and link stay at their
  // defaults.
  EXPECT_FALSE(hyphen.strike);
  EXPECT_FALSE(hyphen.href);
  EXPECT_EQ(hyphen.shaped, fonts_.shape(bold_italic, "-"));
  EXPECT_DOUBLE_EQ(hyphen.shaped.width, 3.3);
  EXPECT_DOUBLE_EQ(hyphen.gap, 0);

  EXPECT_EQ(lines[1].pieces[0].shaped.clusters, (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
}

TEST_F(SetParagraph, SyllablesOfANonAsciiWordSplitOnCharacters) {
  // "présen" is six characters but seven bytes; with the hyphen it fills
  // 33 pt exactly.
  const std::vector<Line> lines = set_runs({run("pr\u00E9sentation")}, 33);
  ASSERT_EQ(texts_of(lines),
            (std::vector<std::vector<std::string>>{{"pr\u00E9sen", "\u00AD"}, {"ta", "tion"}}));
  // The accented letter fills bytes 2 and 3, so the glyph after it starts at byte 4 and the value
  // 3 is skipped.
  EXPECT_EQ(lines[0].pieces[0].shaped.clusters, (std::vector<std::uint32_t>{0, 1, 2, 4, 5, 6}));
  // Later syllables count their clusters from their own first byte.
  EXPECT_EQ(lines[1].pieces[1].shaped.clusters, (std::vector<std::uint32_t>{0, 1, 2, 3}));
  EXPECT_EQ(lines[0].pieces[1].shaped, fonts_.shape({}, "-"));

  // Without hyphenation the word stands whole and overflows.
  style_.hyphenate = false;
  // The twelve letters need 60 pt, but with no break point inside the word the breaker has to
  // accept the overfull line.
  EXPECT_EQ(texts_of(set_runs({run("pr\u00E9sentation")}, 33)),
            (std::vector<std::vector<std::string>>{{"pr\u00E9sentation"}}));
}

TEST_F(SetParagraph, SmartPunctuationFollowsTheLook) {
  const std::vector<doc::Run> runs = {run("'tis \"so\"...")};
  struct Case {
    bool smart;
    std::vector<std::string> texts;
  };
  // The mark before "tis" must become an apostrophe and not an opening quote, although it stands
  // at the start of a word.
  const Case cases[] = {
      {true, {"\u2019tis", "\u201Cso\u201D\u2026"}},
      {false, {"'tis", "\"so\"..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smart);
    style_.look.smart_punctuation = c.smart;
    EXPECT_EQ(texts_of(set_runs(runs, 1000)), std::vector<std::vector<std::string>>{c.texts});
  }
}

}  // namespace
}  // namespace typeset::layout
