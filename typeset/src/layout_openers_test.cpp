// Chapter openers with long titles and frames, set with the real print
// faces: everything a page draws stays inside its text block, and no frame
// rule runs through the type it frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "layout_book_fixture.hpp"
#include "typeset/layout/frames.hpp"
#include "typeset/layout/render.hpp"

namespace typeset::layout {
namespace {

using Block = doc::Block;

// 80 characters.
const std::string kLongTitle =
    "The Extraordinary and Altogether Unlikely Voyage of the Harbourmaster's Daughter";

// Leaves overrides unset, so the settings a test puts in style_ are the ones meant to shape the
// opener. The fixed id is enough because a book here holds a single chapter.
Block chapter(std::string heading, std::string subheading) {
  return {Block::ChapterBreak{.id = "c",
                              .heading = std::move(heading),
                              .subheading = std::move(subheading),
                              .overrides = std::nullopt}};
}

Block para(int sentences) {
  std::string text;
  for (int i = 0; i < sentences; ++i) {
    text +=
        "The clocks were striking thirteen when she came down the stairs and out into the "
        "cold light of the square, where nobody waited for her and nothing moved. ";
  }
  return {Block::Paragraph{.runs = {doc::Run{.text = std::move(text)}}, .align = std::nullopt}};
}

// An area on the page with y growing downwards, so y0 is the top edge and y1 the bottom. overlap()
// relies on x0 <= x1 and y0 <= y1.
struct Rect {
  double x0, y0, x1, y1;
};

// The comparisons are strict, so areas that merely share an edge do not overlap: a rule from y 10
// to 11 and ink that starts at y 11 give 11 < 11, which is false. A rule may therefore touch type
// without failing a test.
bool overlap(const Rect& a, const Rect& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

class Openers : public BookFixture {
 protected:
  // The ink a run may cover: its advance across, from the capitals' top
  // (the tallest display glyphs reach no higher) to the descent below.
  Rect ink(const pdf::Placed& run) const {
    // run.y is the baseline. With a size of 20 and a baseline at y 100, the top is 100 - 15 = 85;
    // the descent is a fraction of the size and is added, since down is positive.
    return {run.x, run.y - 0.75 * run.size, run.x + run.width, run.y + fonts_.descent() * run.size};
  }
};

TEST_F(Openers, LongTitlesStayInsideTheTextBlock) {
  struct Case {
    std::string name;
    std::string trim;
    std::string heading;
    std::string subheading;
    std::string align;
    std::string letter_case;
  };
  const std::vector<Case> cases = {
      {"5x8 title as subheading", "5x8", "Chapter One", kLongTitle, "center", "smallcaps"},
      {"6x9 title as subheading", "6x9", "Chapter One", kLongTitle, "center", "smallcaps"},
      {"5x8 flush left", "5x8", "Chapter One", kLongTitle, "left", "upper"},
      {"5x8 title as heading", "5x8", kLongTitle, "", "center", "upper"},
      {"6x9 title as heading", "6x9", kLongTitle, "", "left", "smallcaps"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    style_.page.trim_id = c.trim;
    style_.look.chapter.align = c.align;
    style_.look.chapter.letter_case = c.letter_case;
    style_.running_head = "title-chapter";
    // Taken after the trim is changed, because the limits checked below must belong to the page
    // size of this case.
    const Geometry g = geometry();
    // Forty sentences carry the chapter past its opener and the following verso, so that pages[2]
    // exists as a recto with a running head.
    const Rendered out = book({chapter(c.heading, c.subheading), para(40)});
    ASSERT_GE(out.pages.size(), 3u);
    const double x0 = g.inside;  // the opener is a recto
    bool saw_title_word = false;
    for (const auto& run : out.pages[0].placed) {
      SCOPED_TRACE(run.text);
      // The tolerance of 1e-6 absorbs rounding in sums of glyph widths; a run that really leaves
      // the text block misses by far more.
      EXPECT_GE(run.x, x0 - 1e-6);
      EXPECT_LE(run.x + run.width, x0 + g.measure() + 1e-6);
      // In small capitals the word is split after its capital V.
      if (run.text.find("oyage") != std::string::npos ||
          run.text.find("OYAGE") != std::string::npos) {
        saw_title_word = true;
      }
    }
    // Without this check the bounds above would also hold for a page on which the title was not
    // drawn at all.
    EXPECT_TRUE(saw_title_word);

    // The running head of the recto after the opener: the title, cut to
    // the measure with an ellipsis.
    const auto& recto = out.pages[2];
    const double head_y = g.top - 1.5 * fonts_.body_pt();
    const pdf::Placed* head = nullptr;
    for (const auto& run : recto.placed) {
      // This is an exact comparison of doubles, so head_y has to be computed with the same
      // arithmetic as the renderer uses. Rewriting either formula, even to an equal one, can make
      // the search find nothing.
      if (run.y == head_y) head = &run;
    }
    ASSERT_NE(head, nullptr);
    EXPECT_LE(head->width, g.measure() + 1e-6);
    EXPECT_GE(head->x, g.inside - 1e-6);
    EXPECT_LE(head->x + head->width, g.inside + g.measure() + 1e-6);
    // An ellipsis is expected just where the whole title, shaped in the regular face at 0.9 of the
    // body size, is wider than the measure. A wider trim may hold it uncut.
    if (fonts_.shape_with({}, kLongTitle, 0.9 * fonts_.body_pt()).width > g.measure()) {
      EXPECT_TRUE(head->text.ends_with("\u2026")) << head->text;
      // U+2026 takes three bytes in UTF-8, so dropping three bytes leaves the text before the cut,
      // which must be an unchanged beginning of the title.
      EXPECT_TRUE(kLongTitle.starts_with(head->text.substr(0, head->text.size() - 3)));
    }
  }
}

TEST_F(Openers, FrameRulesNeverCrossTheHeadingGroup) {
  style_.look.chapter.ornament = "fleuron";
  style_.look.chapter.ornament_position = "above";
  style_.chapter_frame.weight = 1;
  const std::vector<std::string> kinds = {
      "frame",      "frameDouble", "frameDotted",    "headBox",        "headRules",   "headDouble",
      "headDotted", "headCorners", "cornersBracket", "cornersStepped", "cornersWedge"};
  // A heading that takes two lines, and a subheading that takes two.
  const std::string heading = "The Longest Chapter Heading Set Anywhere";
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind);
    style_.chapter_frame.style = kind;
    const Rendered out = book({chapter(heading, kLongTitle), para(3)});
    ASSERT_FALSE(out.pages.empty());
    const pdf::Canvas& page = out.pages[0];
    ASSERT_FALSE(page.rules.empty());
    ASSERT_EQ(page.art.size(), 1u);  // the ornament above
    std::size_t heading_lines = 0;
    // The ornament stands above the heading, so its y is the top of the group. The bottom starts
    // there too and is pushed down by the runs found below.
    double top = page.art[0].y;
    double bottom = top;
    double left = 1e9;
    double right = -1e9;
    std::vector<Rect> group;
    for (const auto& run : page.placed) {
      // The heading is recognised by its role and the subheading by its italics; upright body text
      // in the same page's list is left out of the group's bounds.
      if (run.style.role == doc::Role::Chapter || run.style.italic) {
        if (run.style.role == doc::Role::Chapter) ++heading_lines;
        group.push_back(ink(run));
        bottom = std::max(bottom, group.back().y1);
        left = std::min(left, group.back().x0);
        right = std::max(right, group.back().x1);
      }
    }
    EXPECT_GE(heading_lines, 2u);
    for (const auto& rule : page.rules) {
      const Rect r{rule.x, rule.y, rule.x + rule.width, rule.y + rule.height};
      // Tests each rule against every run on the page, body text included, not just against the
      // heading group.
      for (const auto& glyphs : page.placed) {
        EXPECT_FALSE(overlap(r, ink(glyphs)))
            << "rule at " << rule.x << "," << rule.y << " crosses " << glyphs.text;
      }
    }
    // Five of the eleven kinds begin with "head" and are drawn around the heading group. The frame
    // and corner kinds get the crossing check alone.
    if (kind.starts_with("head")) {
      // The rules enclose the whole group: ornament, heading, subheading.
      double box_top = 1e9;
      double box_bottom = -1e9;
      double box_left = 1e9;
      double box_right = -1e9;
      for (const auto& rule : page.rules) {
        box_top = std::min(box_top, rule.y);
        box_bottom = std::max(box_bottom, rule.y + rule.height);
        box_left = std::min(box_left, rule.x);
        box_right = std::max(box_right, rule.x + rule.width);
      }
      // Above and below, the rules must stand clear of the group, while at the sides they may be
      // flush with it, hence the strict and the inclusive comparisons.
      EXPECT_LT(box_top, top);
      EXPECT_GT(box_bottom, bottom);
      EXPECT_LE(box_left, left);
      EXPECT_GE(box_right, right);
    }
  }
}

TEST_F(Openers, FullPageArtLeavesNoGapForTheFolioItHides) {
  style_.chapter_frame.style = "frame";
  style_.chapter_frame.weight = 1;
  style_.drop_folio = true;
  const Geometry g = geometry();
  const Box box = frame_box(OpenerPage{.recto = true}, style_, g);
  // Counts the pieces of the frame's bottom rule. A rule of weight 1 is centred on the box edge,
  // so with box.y1 at 600 it starts at 599.5 and has height 1.
  auto bottom_pieces = [&](const Rendered& out) {
    std::size_t n = 0;
    for (const auto& rule : out.pages.at(0).rules) {
      if (rule.height == 1 && std::abs(rule.y - (box.y1 - 0.5)) < 1e-9) ++n;
    }
    return n;
  };
  // The folio at the foot of the opener breaks the bottom rule into two pieces. Once full-page art
  // hides the folio, the rule must run through in one.
  EXPECT_EQ(bottom_pieces(book({chapter("One", ""), para(2)})), 2u);
  style_.chapter_art = doc::ChapterArt{.file = "art.png", .placement = "fullPage"};
  EXPECT_EQ(bottom_pieces(book({chapter("One", ""), para(2)})), 1u);
}

}  // namespace
}  // namespace typeset::layout
