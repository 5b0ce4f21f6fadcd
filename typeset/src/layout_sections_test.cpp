#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../testdata/font/tiny_font.hpp"
#include "typeset/layout/sections.hpp"

namespace typeset::layout {
namespace {

using Block = doc::Block;

constexpr doc::Style kInitial{.bold = false, .italic = false, .role = doc::Role::Initial};

// Blocks, briefly.
Block para(std::string text) {
  return {Block::Paragraph{.runs = {doc::Run{.text = std::move(text)}}, .align = std::nullopt}};
}
Block para_runs(std::vector<doc::Run> runs) {
  return {Block::Paragraph{.runs = std::move(runs), .align = std::nullopt}};
}
Block chapter(std::string heading, std::optional<doc::ChapterOverrides> overrides = std::nullopt) {
  return {Block::ChapterBreak{.id = "c",
                              .heading = std::move(heading),
                              .subheading = "",
                              .overrides = std::move(overrides)}};
}
Block scene(std::string text = "* * *") { return {Block::SceneBreak{.text = std::move(text)}}; }
Block image(std::string name, std::string placement) {
  return {Block::Image{.name = std::move(name), .alt = "", .placement = std::move(placement)}};
}
Block heading(std::string text) {
  return {Block::Heading{.level = 2, .runs = {doc::Run{.text = std::move(text)}}}};
}
Block title_page() { return {Block::TitlePage{.title = "Title", .author = "Author"}}; }
Block part(std::string text) { return {Block::PartBreak{.text = std::move(text)}}; }

// "w" repeated: a word of n glyphs, n × 5 pt wide.
std::string word(std::size_t n) { return std::string(n, 'w'); }
// Words of 35 pt: five fit a 200 pt line (with spaces of 5 pt).
std::string words(std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += (i ? " " : "") + word(7);
  return out;
}

// Body 10 pt on a tiny face whose every glyph (space included) is 5 pt wide
// and whose capitals are 0.7 em tall. Measure 200, text block 300 high.
class Walk : public ::testing::Test {
 protected:
  Walk() : fonts_(10) {
    tiny_font::Spec spec;
    spec.chars += U"0123456789*\u2022\u00c9\"'(\u2014\u2018\u201a\u201e\u00ab\u00bb\u2039";
    EXPECT_TRUE(fonts_.add({}, tiny_font::build(spec)));
    style_.body_pt = 10;
    style_.hyphenate = false;
    style_.look.chapter.drop_cap = "none";
    ornaments_["vine"] = ornament::Ornament{.ops = {}, .width = 100, .height = 50};
    ornaments_["custom.svg"] = ornament::Ornament{.ops = {}, .width = 200, .height = 20};
  }

  std::vector<Section> walk_blocks(std::vector<Block> blocks) {
    doc::Document document{
        .title = "T", .author = "A", .blocks = std::move(blocks), .word_count = 0};
    return walk(document, style_, fonts_, geometry_, ornaments_, pictures_);
  }

  Geometry geometry_{.width = 300,
                     .height = 400,
                     .trim_width = 300,
                     .trim_height = 400,
                     .inside = 50,
                     .outside = 50,
                     .top = 50,
                     .bottom = 50};
  doc::PrintStyle style_;
  font::Fonts fonts_;
  ornament::Ornaments ornaments_;
  PictureSizes pictures_;
};

// The index of each section's furniture alternative, with its line count.
std::vector<std::pair<std::size_t, std::size_t>> shape_of(const std::vector<Section>& sections) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  for (const auto& s : sections) {
    EXPECT_EQ(s.lines.size(), s.places.size());
    out.emplace_back(s.furniture.kind.index(), s.lines.size());
  }
  return out;
}

constexpr std::size_t kChapter = 0, kPart = 1, kPicture = 2, kTitle = 3, kMatter = 4, kPlain = 5;

TEST_F(Walk, WhichBlocksOpenSections) {
  struct Case {
    std::string name;
    std::vector<Block> blocks;
    std::vector<std::pair<std::size_t, std::size_t>> want;
  };
  const std::vector<Case> cases = {
      {"no blocks: the empty plain section is dropped", {}, {}},
      {"text before any opener stays in the first plain section", {para("one")}, {{kPlain, 1}}},
      {"an opener without lines still counts",
       {title_page(), part("One")},
       {{kTitle, 0}, {kPart, 0}}},
      {"a chapter after a full-page picture drops the empty plain section",
       {image("p", "page"), chapter("One"), para("text")},
       {{kPicture, 0}, {kChapter, 1}}},
      {"text after a full-page picture goes into a plain section",
       {chapter("One"), para("a"), image("p", "page"), para("b")},
       {{kChapter, 1}, {kPicture, 0}, {kPlain, 1}}},
      {"matter items and chapters",
       {Block{Block::MatterBreak{.title = "Preface", .kind = std::nullopt}}, para("a"),
        chapter("One"), chapter("Two")},
       {{kMatter, 1}, {kChapter, 0}, {kChapter, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shape_of(walk_blocks(c.blocks)), c.want);
  }
}

TEST_F(Walk, SectionsTakeTheirStyleFromTheChapterBefore) {
  const doc::ChapterOverrides overrides{.ornament = "star", .drop_cap = "raised"};
  const auto sections =
      walk_blocks({title_page(), chapter("One", overrides), part("Two"), chapter("Three")});
  ASSERT_EQ(sections.size(), 4u);
  EXPECT_EQ(sections[0].style, style_);
  EXPECT_EQ(sections[1].style, style_.resolved(overrides));
  EXPECT_EQ(sections[2].style, style_.resolved(overrides));  // the part copies the chapter's
  EXPECT_EQ(sections[3].style, style_);                      // the next chapter starts afresh
  EXPECT_EQ(sections[1].furniture,
            (Furniture{Furniture::Chapter{.heading = "One", .subheading = ""}}));
}

TEST_F(Walk, ParagraphNumbersAndLineIndices) {
  const auto sections = walk_blocks({
      heading("Head"),
      para(words(7)),  // two lines
      Block{Block::Quote{.paragraphs = {{.runs = {{.text = "q"}}, .align = std::nullopt},
                                        {.runs = {{.text = "r"}}, .align = std::nullopt}}}},
      scene(),
      image("missing", "full"),  // not measured: no line, no number
      Block{Block::Verse{.lines = {{{.text = "v"}}, {{.text = "w"}}}}},
      image("p", "page"),
      para("after"),
  });
  ASSERT_EQ(sections.size(), 3u);
  const std::vector<flow::Place> want = {{0, 0}, {1, 0}, {1, 1}, {2, 0},
                                         {3, 0}, {4, 0}, {5, 0}, {6, 0}};
  EXPECT_EQ(sections[0].places, want);
  // A full-page picture starts the numbers again.
  EXPECT_EQ(sections[2].places, (std::vector<flow::Place>{{0, 0}}));
}

TEST_F(Walk, FirstLineIndent) {
  struct Case {
    std::string name;
    Block before;
    double want;
  };
  const std::vector<Case> cases = {
      {"after a paragraph", para("a"), 12},
      {"after a chapter break", chapter("One"), 0},
      {"after a heading", heading("h"), 0},
      {"after a scene break", scene(), 0},
      {"after a quote",
       Block{Block::Quote{.paragraphs = {{.runs = {{.text = "q"}}, .align = std::nullopt}}}}, 0},
      {"after verse", Block{Block::Verse{.lines = {{{.text = "v"}}}}}, 0},
      {"after a list", Block{Block::List{.ordered = false, .items = {{{.text = "i"}}}}}, 0},
      {"after a picture", image("p", "full"), 0},
  };
  pictures_["p"] = {100, 50};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto sections = walk_blocks({c.before, para("text")});
    ASSERT_FALSE(sections.empty());
    EXPECT_EQ(sections.back().lines.back().x, c.want);
  }
}

// The first line of the first paragraph of a chapter, with the drop cap
// setting of the book.
TEST_F(Walk, DropCapLetter) {
  struct Case {
    std::string name;
    std::vector<doc::Run> runs;
    std::string letter;  // "" for no drop cap
    std::string rest;    // what the piece after the letter shows
    bool smart = true;
  };
  const std::vector<Case> cases = {
      {"a plain word", {{.text = "Word here"}}, "W", "ord"},
      {"leading spaces go with the letter", {{.text = "  Two words"}}, "T", "wo"},
      {"blank runs before are left out", {{.text = "  "}, {.text = "Alpha beta"}}, "A", "lpha"},
      {"a one-letter run is left out", {{.text = "A"}, {.text = " word"}}, "A", "word"},
      {"a letter beyond ASCII", {{.text = "\u00c9lan"}}, "\u00c9", "lan"},
      {"an opening quote stands with the letter",
       {{.text = "\u201cQuoted\u201d"}},
       "\u201cQ",
       "uoted\u201d"},
      {"a straight quote is smartened first", {{.text = "\"Quoted\""}}, "\u201cQ", "uoted\u201d"},
      {"a straight quote as typed", {{.text = "\"Quoted\""}}, "\"Q", "uoted\"", false},
      {"a single quote", {{.text = "\u2018Quoted\u2019"}}, "\u2018Q", "uoted\u2019"},
      {"a quote inside a quote", {{.text = "\"'Hello,' she"}}, "\u201c\u2018H", "ello,\u2019"},
      {"a low quote", {{.text = "\u201eJa\u201c"}}, "\u201eJ", "a\u201c"},
      {"a guillemet", {{.text = "\u00abOui\u00bb"}}, "\u00abO", "ui\u00bb"},
      {"a single guillemet", {{.text = "\u2039Oui\u203a"}}, "\u2039O", "ui\u203a"},
      {"the apostrophe after the letter stays one", {{.text = "I'm here"}}, "I", "\u2019m"},
      {"a quote before a space gets none", {{.text = "\u201c Spaced\u201d"}}, "", ""},
      {"a quote in a run of its own gets none", {{.text = "\u201c"}, {.text = "Word"}}, "", ""},
      {"a dash gets none", {{.text = "\u2014Who?"}}, "", ""},
      {"a bracket gets none", {{.text = "(Aside)"}}, "", ""},
      {"a digit gets none", {{.text = "9 lives"}}, "", ""},
  };
  style_.look.chapter.drop_cap = "sunken";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    style_.look.smart_punctuation = c.smart;
    const auto sections = walk_blocks({chapter("One"), para_runs(c.runs)});
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_FALSE(sections[0].lines.empty());
    const Line& first = sections[0].lines.front();
    if (c.letter.empty()) {
      EXPECT_NE(first.pieces.front().style, kInitial);
      EXPECT_FALSE(first.size.has_value());
      continue;
    }
    ASSERT_GE(first.pieces.size(), 2u);
    EXPECT_EQ(first.pieces[0].text, c.letter);
    EXPECT_EQ(first.pieces[0].style, kInitial);
    // The piece beside the letter shows the rest of the word and reads the
    // letter with it (as a word of its own when a space follows the letter);
    // the letter itself, on a baseline of its own, reads as nothing.
    const Piece& rest = first.pieces[1];
    ASSERT_FALSE(rest.shaped.clusters.empty());
    const std::string space = c.name == "a one-letter run is left out" ? " " : "";
    EXPECT_EQ(rest.text, c.letter + space + c.rest);
    EXPECT_EQ(rest.text.substr(rest.shaped.clusters.front()), c.rest);
    EXPECT_TRUE(first.pieces[0].unread);
    EXPECT_FALSE(rest.unread);
    // The letter stands at the start of the measure, the text beside it.
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(first.size, first.pieces[0].size);
  }
}

// A quotation mark and the letter after it make one initial at the
// initial's size, and the lines beside it make room for both.
TEST_F(Walk, AQuotedInitialNarrowsByThePair) {
  style_.look.chapter.drop_cap = "sunken";
  style_.look.chapter.drop_cap_lines = 3;
  const auto sections = walk_blocks({chapter("One"), para("\"Word " + words(200))});
  ASSERT_EQ(sections.size(), 1u);
  const auto& lines = sections[0].lines;
  ASSERT_GT(lines.size(), 4u);
  const Piece& initial = lines[0].pieces[0];
  ASSERT_EQ(initial.text, "\u201cW");
  // Two glyphs of half an em each at the initial's size: (7 + 2 × 15) / 0.7.
  const double size = 37 / 0.7;
  EXPECT_NEAR(initial.size.value_or(0), size, 1e-9);
  ASSERT_EQ(initial.shaped.glyphs.size(), 2u);
  EXPECT_NEAR(initial.shaped.width, size, 1e-9);
  const double beside = size + initial.gap;
  EXPECT_NEAR(lines[1].x, beside, 1e-9);
  EXPECT_NEAR(lines[2].x, beside, 1e-9);
  EXPECT_EQ(lines[3].x, 0);
}

// How many lines of the chapter's first paragraph stand beside the letter,
// and the letter's size and drop, by drop cap setting and line count.
TEST_F(Walk, DropCapDepth) {
  struct Case {
    std::string drop_cap;
    std::size_t lines;
    std::size_t narrowed;  // lines set beside the letter
    double size;
    double drop;
  };
  // Cap height 0.7, line pitch 15: a sunken letter over n lines is
  // (7 + (n − 1) × 15) / 0.7 points.
  const std::vector<Case> cases = {
      {"sunken", 0, 2, 22 / 0.7, 15},
      {"sunken", 1, 2, 22 / 0.7, 15},
      {"sunken", 2, 2, 22 / 0.7, 15},
      {"sunken", 3, 3, 37 / 0.7, 30},
      {"raised", 3, 1, 30, 0},
      {"initial", 3, 3, 30, 0},  // any other value: a big letter, not sunk
      // Deeper than the text block: clamped to the deepest a page allows,
      // (300 − 7) / 15 + 1 = 20 lines, before anything is allocated.
      {"sunken", std::numeric_limits<std::size_t>::max(), 20, (7 + 19 * 15) / 0.7, 19 * 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drop_cap + " " + std::to_string(c.lines));
    style_.look.chapter.drop_cap = c.drop_cap;
    style_.look.chapter.drop_cap_lines = c.lines;
    const auto sections = walk_blocks({chapter("One"), para("Word " + words(200))});
    ASSERT_EQ(sections.size(), 1u);
    const auto& lines = sections[0].lines;
    ASSERT_GT(lines.size(), c.narrowed + 1);
    const Piece& letter = lines[0].pieces[0];
    EXPECT_NEAR(letter.size.value_or(0), c.size, 1e-9);
    EXPECT_NEAR(letter.drop, c.drop, 1e-9);
    const double beside = letter.shaped.width + letter.gap;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].x, i < c.narrowed ? beside : 0) << "line " << i;
    }
  }
}

TEST_F(Walk, ADropCapTallerThanItsParagraphNarrowsTheNext) {
  style_.look.chapter.drop_cap = "sunken";
  const auto carried = walk_blocks({chapter("One"), para("Word"), para(words(20))});
  ASSERT_EQ(carried.size(), 1u);
  const auto& lines = carried[0].lines;
  ASSERT_GE(lines.size(), 4u);
  const double beside = lines[0].pieces[0].shaped.width + lines[0].pieces[0].gap;
  // The one-line paragraph used one of three lines; two carry over. The
  // first of them keeps its indent on top.
  EXPECT_EQ(lines[1].x, beside + 12);
  EXPECT_EQ(lines[2].x, beside);
  EXPECT_EQ(lines[3].x, 0);

  // A four-line letter over two one-line paragraphs: two lines still carry.
  style_.look.chapter.drop_cap_lines = 4;
  const auto twice = walk_blocks({chapter("One"), para("Word"), para("a"), para(words(20))});
  ASSERT_EQ(twice.size(), 1u);
  ASSERT_GE(twice[0].lines.size(), 5u);
  const Piece& big = twice[0].lines[0].pieces[0];
  EXPECT_EQ(twice[0].lines[1].x, big.shaped.width + big.gap + 12);
  EXPECT_EQ(twice[0].lines[2].x, big.shaped.width + big.gap + 12);
  EXPECT_EQ(twice[0].lines[3].x, big.shaped.width + big.gap);
  EXPECT_EQ(twice[0].lines[4].x, 0);

  style_.look.chapter.drop_cap_lines = 3;
  const auto cancelled = walk_blocks({chapter("One"), para("Word"), scene(), para(words(20))});
  ASSERT_EQ(cancelled.size(), 1u);
  EXPECT_EQ(cancelled[0].lines[2].x, 0);
  EXPECT_EQ(cancelled[0].lines[3].x, 0);
}

TEST_F(Walk, WrappedPicture) {
  // 0.35 × 200 = 70 wide, 35 high: (5 + 35) / 15 gives 3 lines to narrow.
  pictures_["w"] = {200, 100};
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left ? "left" : "right");
    const auto sections =
        walk_blocks({image("w", left ? "wrapLeft" : "wrapRight"), para(words(5)), para(words(25))});
    ASSERT_EQ(sections.size(), 1u);
    const auto& lines = sections[0].lines;
    const auto& places = sections[0].places;
    ASSERT_EQ(places[1], (flow::Place{0, 1}));  // the first paragraph has two lines
    ASSERT_EQ(places[2], (flow::Place{1, 0}));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0].wrap, (LineWrap{.name = "w", .width = 70, .height = 35, .left = left}));
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_FALSE(lines[i].wrap);
    // Three lines are narrowed by the body size plus the picture's width:
    // two of the first paragraph and the first of the second.
    const double offset = left ? 80 : 0;
    EXPECT_EQ(lines[1].x, offset);
    EXPECT_EQ(lines[2].x, offset + 12);  // indented as well
    EXPECT_EQ(lines[3].x, 0);
    EXPECT_LE(lines[2].natural, 120 - 12);
  }
}

TEST_F(Walk, AWrapWaitsForAParagraphWithLines) {
  pictures_["w"] = {200, 100};
  const auto sections =
      walk_blocks({image("w", "wrapRight"), para("   "), heading("h"), para("x")});
  ASSERT_EQ(sections.size(), 1u);
  ASSERT_EQ(sections[0].lines.size(), 2u);
  EXPECT_FALSE(sections[0].lines[0].wrap);  // headings never take it
  EXPECT_TRUE(sections[0].lines[1].wrap);
}

TEST_F(Walk, PictureLines) {
  struct Case {
    std::string name;
    PictureSize size;
    std::string placement;
    std::optional<LinePicture> want;
    double x;
  };
  const std::vector<Case> cases = {
      {"small", {400, 200}, "small", LinePicture{"p", 60, 30}, 70},
      {"half", {400, 200}, "half", LinePicture{"p", 100, 50}, 50},
      {"full", {400, 200}, "full", LinePicture{"p", 200, 100}, 0},
      {"any other placement is full", {400, 200}, "centre", LinePicture{"p", 200, 100}, 0},
      {"a width of zero is not measured", {0, 200}, "full", std::nullopt, 0},
      {"a negative height is not measured", {400, -1}, "full", std::nullopt, 0},
      {"nor is a size that is not a number", {std::nan(""), 200}, "small", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pictures_["p"] = c.size;
    const auto sections = walk_blocks({image("p", c.placement), para("after")});
    ASSERT_EQ(sections.size(), 1u);
    if (!c.want) {
      ASSERT_EQ(sections[0].lines.size(), 1u);
      EXPECT_FALSE(sections[0].lines[0].picture);
      continue;
    }
    ASSERT_EQ(sections[0].lines.size(), 2u);
    const Line& line = sections[0].lines[0];
    EXPECT_EQ(line.picture, c.want);
    EXPECT_EQ(line.x, c.x);
    EXPECT_EQ(line.natural, c.want->width);
  }
  // Zero-sized wraps are left out the same way, so no line count is
  // divided out of them.
  pictures_["p"] = {0, 0};
  const auto sections = walk_blocks({image("p", "wrapLeft"), para(words(10))});
  for (const auto& line : sections.at(0).lines) EXPECT_FALSE(line.wrap);
}

TEST_F(Walk, SceneBreaks) {
  struct Case {
    std::string name;
    std::string ornament;
    std::string custom;
    std::optional<LineOrnament> want;
    std::optional<double> size;
  };
  const std::vector<Case> cases = {
      // The vine is 8 em wide at scale 1: 80 pt; drawn 40 high.
      {"a built-in", "vine", "", LineOrnament{"vine", 80}, 40 / 0.65},
      // Known by name but not loaded: the line keeps its width, no size.
      {"a built-in that did not load", "star", "", LineOrnament{"star", 11}, std::nullopt},
      // widthEm 8 at scale 1: 80 pt; the drawing is 200 × 20, so 8 high.
      {"a custom file", "vine", "custom.svg", LineOrnament{"custom.svg", 80}, 8 / 0.65},
      {"no ornament: the text", "none", "", std::nullopt, std::nullopt},
      {"an unknown name: the text", "Fleuron", "", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    style_.look.scene_break.ornament = c.ornament;
    style_.custom_ornaments.scene.file = c.custom;
    const auto sections = walk_blocks({para("a"), scene("* * *"), para("b")});
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_EQ(sections[0].lines.size(), 3u);
    const Line& line = sections[0].lines[1];
    EXPECT_EQ(line.align, align_center);
    EXPECT_EQ(line.space_before, 1.2);
    EXPECT_EQ(line.ornament, c.want);
    if (c.size) {
      EXPECT_NEAR(line.size.value_or(0), *c.size, 1e-9);
    } else {
      EXPECT_FALSE(line.size);
    }
    if (c.want) {
      EXPECT_TRUE(line.pieces.empty());
      EXPECT_EQ(line.natural, c.want->width);
    } else {
      ASSERT_EQ(line.pieces.size(), 1u);
      EXPECT_EQ(line.pieces[0].text, "* * *");
      EXPECT_EQ(line.natural, 25);
    }
    // The next paragraph takes the scene break's space, not an indent.
    EXPECT_EQ(sections[0].lines[2].space_before, 1.2);
    EXPECT_EQ(sections[0].lines[2].x, 0);
  }
}

TEST_F(Walk, AChaptersSceneOrnamentOverrideApplies) {
  style_.look.scene_break.ornament = "none";
  const auto sections = walk_blocks(
      {chapter("One", doc::ChapterOverrides{.scene_ornament = "vine"}), para("a"), scene()});
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0].lines.back().ornament, (LineOrnament{"vine", 80}));
}

TEST_F(Walk, ListMarkers) {
  const auto sections = walk_blocks(
      {Block{Block::List{.ordered = true,
                         .items = {{{.text = "one"}}, {{.text = "two"}}, {{.text = "three"}}}}},
       Block{Block::List{.ordered = false, .items = {{{.text = "dot"}}}}}});
  ASSERT_EQ(sections.size(), 1u);
  const auto& lines = sections[0].lines;
  ASSERT_EQ(lines.size(), 4u);
  const std::vector<std::string> markers = {"1.", "2.", "3.", "\u2022"};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(lines[i].pieces.size(), 2u);
    EXPECT_EQ(lines[i].pieces[0].text, markers[i]);
    EXPECT_EQ(lines[i].pieces[0].gap, 5);  // an ordinary word space
    EXPECT_EQ(lines[i].space_before, i == 1 || i == 2 ? std::optional<double>(0) : std::nullopt);
  }
}

TEST_F(Walk, QuotesAndVerseAreInset) {
  const auto sections = walk_blocks(
      {Block{Block::Quote{.paragraphs = {{.runs = {{.text = words(12)}}, .align = std::nullopt},
                                         {.runs = {{.text = "b"}}, .align = std::nullopt}}}},
       Block{Block::Verse{.lines = {{{.text = "v"}}, {{.text = "w"}}}}}});
  ASSERT_EQ(sections.size(), 1u);
  const auto& lines = sections[0].lines;
  ASSERT_EQ(lines.size(), 6u);  // four quote lines of at most 160 pt, two verse lines
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].x, 20);
    EXPECT_LE(lines[i].natural, 160);
  }
  EXPECT_NEAR(lines[3].space_before.value_or(0), 1.5 - 0.7 + 0.5, 1e-12);
  EXPECT_EQ(lines[4].x, 20);
  EXPECT_FALSE(lines[4].space_before);
  EXPECT_EQ(lines[5].space_before, 0.0);
}

}  // namespace
}  // namespace typeset::layout
