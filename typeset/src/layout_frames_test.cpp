/*
 * Checks the rules drawn around a chapter opener: how gaps split a box's sides, where the boxes
 * lie, and what each style name draws. Expected figures are worked out in points from a known page
 * and a face with fixed glyph widths, so they depend on the fixture's sizes and weight. The
 * fixture tests get a geometry, ask head_box or frame_box for a box, and compare it with the rules
 * that opener_frame pushed on a fresh canvas. Pieces are picked by index, so the order of pushing
 * is part of what is tested. Style changes last until the end of a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../testdata/font/tiny_font.hpp"
#include "typeset/layout/frames.hpp"

namespace typeset::layout {
namespace {

using pdf::Rule;

TEST(FrameRules, SidesAndGaps) {
  const Box box{100, 50, 300, 250};
  struct Case {
    std::string name;
    // The first number of a gap is a height that picks the side: 0 and 50.5 cut the top at 50, 260
    // and 999 cut the bottom at 250, and 150 cuts neither. The other two are the x range to leave
    // out, so 190 to 210 turns a side from 100 to 300 into two pieces 90 wide.
    std::vector<Gap> gaps;
    std::vector<Rule> want;
  };
  // Weight 2: sides centred on the edges.
  const Rule left{99, 50, 2, 200};
  const Rule right{299, 50, 2, 200};
  const Rule top{100, 49, 200, 2};
  const Rule bottom{100, 249, 200, 2};
  const std::vector<Case> cases = {
      {"no gaps", {}, {top, bottom, left, right}},
      {"a folio on the bottom side",
       {{260, 190, 210}},
       {top, {100, 249, 90, 2}, {210, 249, 90, 2}, left, right}},
      {"a gap at the top side",
       {{50.5, 190, 210}},
       {{100, 49, 90, 2}, {210, 49, 90, 2}, bottom, left, right}},
      {"a gap inside the box touches nothing", {{150, 190, 210}}, {top, bottom, left, right}},
      {"overlapping and touching gaps merge",
       {{260, 150, 170}, {260, 120, 160}, {260, 170, 180}},
       {top, {100, 249, 20, 2}, {180, 249, 120, 2}, left, right}},
      {"a gap from left of the box shortens the first piece",
       {{260, 50, 130}},
       {top, {130, 249, 170, 2}, left, right}},
      {"a gap past the right end", {{260, 280, 400}}, {top, {100, 249, 180, 2}, left, right}},
      {"a gap over the whole side", {{260, 0, 400}}, {top, left, right}},
      {"a gap on each side",
       {{0, 190, 210}, {999, 140, 160}},
       {{100, 49, 90, 2}, {210, 49, 90, 2}, {100, 249, 40, 2}, {160, 249, 140, 2}, left, right}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pdf::Canvas canvas;
    rules(canvas, box, c.gaps, 2);
    // Whole lists are compared, so order counts: top pieces from left to right, then bottom
    // pieces, then left and right. In the merging case the unsorted gaps join into 120 to 180,
    // which leaves 100 to 120 and 180 to 300.
    EXPECT_EQ(canvas.rules, c.want);
    EXPECT_TRUE(canvas.frames.empty());
  }
}

// A 6 x 9 page with a 10 pt body on the tiny face, whose glyphs are half an
// em wide: the folio "12" at 9 pt is 9 wide, the heading's glyphs 10.
class OpenerFrames : public ::testing::Test {
 protected:
  OpenerFrames() : fonts_(10) {
    tiny_font::Spec spec;
    // The folio "12" has to find its digits in the face, or its width of 9 and the gap around it
    // would not hold.
    spec.chars += U"0123456789";
    // A fatal ASSERT cannot be used in a constructor, because it returns a value-less statement
    // from it; a failure here is recorded and the test goes on.
    EXPECT_TRUE(fonts_.add({}, tiny_font::build(spec)));
    style_.body_pt = 10;
    style_.look.chapter.letter_case = "title";
    style_.look.chapter.size_em = 2;  // heading glyphs 10 wide
    // The tests repeat this weight as a literal 0.6 in their limits and expected thicknesses, so
    // both must change together.
    style_.chapter_frame.weight = 0.6;
  }

  // Works on a copy, so the frame style and the bleed chosen here do not leak into style_. The
  // call has to be qualified with layout::, since inside the class the plain name finds this
  // method. At 200 pages the automatic gutter is 0.75 in, which gives the inside margin of 54.
  Geometry geometry(bool bleed) {
    auto s = style_;
    s.page.bleed = bleed;
    s.chapter_frame.style = "frame";
    auto g = layout::geometry(s, 200);
    EXPECT_TRUE(g);
    return g.value();
  }

  // Each call starts from an empty canvas, so indices count from the first rule of this drawing.
  // The kind stays in style_ afterwards, and later calls of head_box or frame_box are handed it
  // too.
  pdf::Canvas draw(const std::string& kind, const OpenerPage& page, const Geometry& g) {
    style_.chapter_frame.style = kind;
    pdf::Canvas canvas;
    opener_frame(canvas, page, style_, fonts_, g);
    return canvas;
  }

  font::Fonts fonts_;
  doc::PrintStyle style_;
  OpenerPage recto_{.recto = true, .page_number = 12, .heading = "One", .subheading = ""};
};

// The expected box starts 9 above the sink, and its bottom is the last baseline plus a descent of
// 0.27 of the type size plus 9. For a heading at 20 pt that is 13 + 5.4 + 9 below the sink. A
// subheading moves the last baseline down by 27 and counts its own descent, 0.27 × 11 = 2.97.
TEST_F(OpenerFrames, HeadBox) {
  const auto g = geometry(false);  // measure 342 on a recto from 54
  const double sink = g.top + 0.22 * g.text_height();
  struct Case {
    std::string name;
    std::string heading;
    std::string subheading;
    // Half the box's width: half the widest line plus 24, but at least 50 and at most half the
    // measure. Twenty glyphs of 10 give 100 + 24; forty subheading glyphs of 5.5 give 110 + 24;
    // eighty heading glyphs are held at 171.
    double half;
    double bottom;
  };
  const std::vector<Case> cases = {
      // Heading 30 wide: 24 + 15 is below the lower bound of five body sizes.
      {"short heading", "One", "", 50, sink + 13 + 5.4 + 9},
      {"wide heading", std::string(20, 'a'), "", 24 + 100, sink + 13 + 5.4 + 9},
      {"wider subheading", "One", std::string(40, 'a'), 24 + 110, sink + 13 + 27 + 2.97 + 9},
      // Shrunk to 20 × 342 / 800 = 8.55, so its descent is 0.27 of that.
      {"never wider than the measure", std::string(80, 'a'), "", 171, sink + 13 + 0.27 * 8.55 + 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OpenerPage page{
        .recto = true, .page_number = 1, .heading = c.heading, .subheading = c.subheading};
    const Box box = head_box(page, style_, fonts_, g);
    // On a recto the text starts at the inside margin, 54, so its centre is 54 + 342 / 2 = 225.
    // The short heading therefore runs from 175 to 275.
    EXPECT_NEAR(box.x0, 54 + 171 - c.half, 1e-9);
    EXPECT_NEAR(box.x1, 54 + 171 + c.half, 1e-9);
    EXPECT_NEAR(box.y0, sink - 9, 1e-9);
    EXPECT_NEAR(box.y1, c.bottom, 1e-9);
  }
}

TEST_F(OpenerFrames, FrameBoxKeepsClearOfTheSheetEdges) {
  struct Case {
    std::string name;
    bool bleed;
    bool recto;
    double margin_in;  // all four page margins
  };
  const std::vector<Case> cases = {
      {"recto", false, true, 0.75},
      {"verso", false, false, 0.75},
      {"recto, bleed", true, true, 0.75},
      {"verso, bleed", true, false, 0.75},
      {"tiny margins", false, true, 0.05},
      {"tiny margins, bleed, recto", true, true, 0.05},
      {"tiny margins, bleed, verso", true, false, 0.05},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    style_.page.margins = {c.margin_in, c.margin_in, c.margin_in, c.margin_in};
    // The automatic gutter would raise the inside margin to 0.625 in even for 10 pages, and the
    // bands of head and folio would raise top and bottom. With them off, the tiny margins reach
    // frame_box as they are.
    style_.page.auto_gutter = false;
    style_.running_head = "none";
    style_.folio = "none";
    style_.chapter_frame.style = "none";  // no allowance: let the limits work
    style_.page.bleed = c.bleed;
    const Geometry g = layout::geometry(style_, 10).value();
    const Box box =
        frame_box({.recto = c.recto, .page_number = 1, .heading = "", .subheading = ""}, style_, g);
    // The sheet is wider than the trim by one bleed, at the outer side, but taller by two, so the
    // height difference is halved: 9 points either way.
    const double bleed_x = g.width - g.trim_width;
    const double bleed_y = (g.height - g.trim_height) / 2;
    // The line's weight plus a distance from the trimmed edge, 18 points or 27 with bleed. On the
    // side that carries the bleed, the 9 points outside the trim are added as well.
    const double limit = 0.6 + (c.bleed ? 27 : 18);
    const double left_limit = c.recto ? limit : bleed_x + limit;
    const double right_limit = c.recto ? g.width - bleed_x - limit : g.width - limit;
    EXPECT_GE(box.x0, left_limit - 1e-9);
    EXPECT_LE(box.x1, right_limit + 1e-9);
    EXPECT_GE(box.y0, bleed_y + limit - 1e-9);
    EXPECT_LE(box.y1, g.height - bleed_y - limit + 1e-9);
    const double x0 = c.recto ? g.inside : g.outside;
    // Half the margin, held between 0.12 and 0.3 in. A margin of 0.75 gives 0.3 in, or 21.6
    // points, so on the recto without bleed the left side is at 54 - 21.6 = 32.4. A margin of 0.05
    // gives 8.64 points, and 3.6 - 8.64 lies off the sheet, so the limit of 18.6 decides.
    const double inset = std::clamp(c.margin_in / 2, 0.12, 0.3) * 72;
    EXPECT_NEAR(box.x0, std::max(x0 - inset, left_limit), 1e-9);
    EXPECT_NEAR(box.x1, std::min(x0 + g.measure() + inset, right_limit), 1e-9);
  }
}

TEST_F(OpenerFrames, BleedSideFollowsTheSideOfThePage) {
  // A recto whose inside margin is narrower than its outside one: the bleed
  // is still on the right, the outer side of a right-hand page. Both
  // margins are small enough for the limits to hold the frame.
  const Geometry g{.width = 441,
                   .height = 666,
                   .trim_width = 432,
                   .trim_height = 648,
                   .inside = 10,
                   .outside = 12,
                   .top = 60,
                   .bottom = 60};
  style_.page.margins = {0.75, 0.75, 0.75, 0.75};
  // The test does not set page.bleed, so the larger distance of 27 has to follow from the sheet
  // being wider than its trim, 441 against 432. The recto is then held between 27.6 and 404.4, the
  // verso between 36.6 and 413.4.
  const double limit = 0.6 + 27;
  const Box recto = frame_box({.recto = true}, style_, g);
  EXPECT_DOUBLE_EQ(recto.x0, limit);
  EXPECT_DOUBLE_EQ(recto.x1, 441 - 9 - limit);
  const Box verso = frame_box({.recto = false}, style_, g);
  EXPECT_DOUBLE_EQ(verso.x0, 9 + limit);
  EXPECT_DOUBLE_EQ(verso.x1, 441 - limit);
}

TEST_F(OpenerFrames, FolioGaps) {
  const auto g = geometry(false);
  // The boxes are worked out once, before the loop changes the folio, the drop folio and the frame
  // kind. The comparisons below therefore also require that none of these moves the box.
  const Box box = frame_box(recto_, style_, g);
  const double measure = g.measure();
  struct Case {
    std::string name;
    std::string folio;
    bool drop_folio;
    Geometry geometry;
    std::vector<Rule> want_sides;  // the top and bottom pieces, in order
  };
  // Left edge of a centred folio 9 wide: 54 + 333 / 2 = 220.5. The gap adds 5.4, or 0.6 of the
  // folio's size, at both ends and so runs from 215.1 to 234.9.
  const double centre_x = 54 + (measure - 9) / 2;
  const double w = 0.6;
  const Rule top{box.x0, box.y0 - w / 2, box.x1 - box.x0, w};
  const Rule bottom{box.x0, box.y1 - w / 2, box.x1 - box.x0, w};
  // A top margin so small that the safe limit holds the frame's top side
  // within a point of it.
  Geometry low = g;
  // The inset would lift the top side well above 19, but the limit of 0.6 + 18 stops it at 18.6.
  low.top = 19;
  const Box low_box = frame_box(recto_, style_, low);
  const double outside_x = 54 + measure - 9;
  const std::vector<Case> cases = {
      {"bottom folio splits the bottom side",
       "bottom-centre",
       true,
       g,
       {top,
        {box.x0, box.y1 - w / 2, centre_x - 5.4 - box.x0, w},
        {centre_x + 9 + 5.4, box.y1 - w / 2, box.x1 - centre_x - 9 - 5.4, w}}},
      {"no drop folio, whole sides", "bottom-centre", false, g, {top, bottom}},
      {"bottom-outside on a recto",
       "bottom-outside",
       true,
       g,
       {top,
        {box.x0, box.y1 - w / 2, outside_x - 5.4 - box.x0, w},
        {outside_x + 9 + 5.4, box.y1 - w / 2, box.x1 - outside_x - 9 - 5.4, w}}},
      {"top-outside above the frame interrupts nothing", "top-outside", true, g, {top, bottom}},
      {"top-outside on a frame held down to the top margin",
       "top-outside",
       true,
       low,
       {{low_box.x0, low_box.y0 - w / 2, outside_x - 5.4 - low_box.x0, w},
        {outside_x + 9 + 5.4, low_box.y0 - w / 2, low_box.x1 - outside_x - 9 - 5.4, w},
        {low_box.x0, low_box.y1 - w / 2, low_box.x1 - low_box.x0, w}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    style_.folio = c.folio;
    style_.drop_folio = c.drop_folio;
    const auto canvas = draw("frame", recto_, c.geometry);
    // The two extra rules are the left and right sides, which come last and are not cut by a
    // folio. The check is fatal because the loop below indexes by the expected pieces.
    ASSERT_EQ(canvas.rules.size(), c.want_sides.size() + 2);
    for (std::size_t i = 0; i < c.want_sides.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(canvas.rules[i].x, c.want_sides[i].x, 1e-9);
      EXPECT_NEAR(canvas.rules[i].y, c.want_sides[i].y, 1e-9);
      EXPECT_NEAR(canvas.rules[i].width, c.want_sides[i].width, 1e-9);
      EXPECT_NEAR(canvas.rules[i].height, c.want_sides[i].height, 1e-9);
    }
  }
}

TEST_F(OpenerFrames, EachStyleDrawsRules) {
  const auto g = geometry(false);
  style_.folio = "bottom-centre";
  style_.drop_folio = true;
  const double w = 0.6;
  // The first rule pushed, from the box the style draws on.
  using First = Rule (*)(const Box&, double);
  struct Case {
    std::string style;
    std::size_t rules;
    First first;
  };
  const First side = [](const Box& b, double t) {
    return Rule{b.x0, b.y0 - t / 2, b.x1 - b.x0, t};
  };
  const First bracket = [](const Box& b, double t) { return Rule{b.x0, b.y0 - t, 26, 2 * t}; };
  // The counts follow from the pieces. A frame has four sides and the folio splits the bottom one,
  // hence 5, and 10 when doubled. Head boxes are not split, hence 4 and 8. Corner styles repeat
  // their pieces four times: 4 × 4 brackets, 4 × 6 steps, 4 × 21 strips.
  const std::vector<Case> cases = {
      {"frame", 5, side},
      {"frameDouble", 10,
       [](const Box& b, double t) {
         return Rule{b.x0, b.y0 - 1.1 * t, b.x1 - b.x0, 2.2 * t};
       }},
      {"headBox", 4, side},
      {"headRules", 2, side},
      {"headDouble", 8, side},
      {"headCorners", 16, bracket},
      {"cornersBracket", 16, bracket},
      {"cornersStepped", 24, bracket},
      // Strips one point high for a 0.6 line: 21 per corner.
      {"cornersWedge", 84,
       [](const Box& b, double) {
         return Rule{b.x0, b.y0 - 0.5, 20.8, 1};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    const auto canvas = draw(c.style, recto_, g);
    // The prefix tells which box the style draws on. The box is asked for after draw, when style_
    // already holds this kind.
    const Box near = c.style.starts_with("head") ? head_box(recto_, style_, fonts_, g)
                                                 : frame_box(recto_, style_, g);
    const Rule first = c.first(near, w);
    ASSERT_EQ(canvas.rules.size(), c.rules);
    EXPECT_NEAR(canvas.rules[0].x, first.x, 1e-9);
    EXPECT_NEAR(canvas.rules[0].y, first.y, 1e-9);
    EXPECT_NEAR(canvas.rules[0].width, first.width, 1e-9);
    EXPECT_NEAR(canvas.rules[0].height, first.height, 1e-9);
    EXPECT_TRUE(canvas.frames.empty() && canvas.placed.empty() && canvas.art.empty());
    // Everything stays near the box it belongs to.
    for (const auto& r : canvas.rules) {
      // The slack covers the style that reaches furthest out, headDouble: its outer line is
      // centred 3.5 outside and is 1.32 thick, so it ends 4.16 from the box, within 3.5 + 1.2 =
      // 4.7.
      EXPECT_GE(r.x, near.x0 - 3.5 - 2 * w);
      EXPECT_LE(r.x + r.width, near.x1 + 3.5 + 2 * w);
      EXPECT_GE(r.y, near.y0 - 3.5 - 2 * w);
      EXPECT_LE(r.y + r.height, near.y1 + 3.5 + 2 * w);
    }
  }
  // Names must match exactly, including their case. Comparing with a default canvas checks that
  // nothing at all was drawn.
  for (std::string none : {"none", "", "Frame", "headbox"}) {
    SCOPED_TRACE(none);
    EXPECT_EQ(draw(none, recto_, g), pdf::Canvas{});
  }
}

TEST_F(OpenerFrames, DoubleFramesAndCornersMirror) {
  const auto g = geometry(false);
  // Without a folio no side is split, so each frame takes exactly four rules and the second one
  // starts at index 4. Index 6 is then its left side.
  style_.drop_folio = false;
  const double w = 0.6;

  const auto framed = draw("frameDouble", recto_, g);
  const Box double_box = frame_box(recto_, style_, g);
  ASSERT_EQ(framed.rules.size(), 8u);
  // The inner frame: 4.5 inside, the plain weight.
  EXPECT_EQ(framed.rules[6], (Rule{double_box.x0 + 4.5 - w / 2, double_box.y0 + 4.5, w,
                                   (double_box.y1 - 4.5) - (double_box.y0 + 4.5)}));

  const Box h = head_box(recto_, style_, fonts_, g);
  const auto head = draw("headDouble", recto_, g);
  // The order differs from frameDouble: here the plain box is pushed first and the heavier outer
  // one second. Its height gains 3.5 at both ends, hence the 7.
  ASSERT_EQ(head.rules.size(), 8u);
  // The outer box: 3.5 outside, 2.2 times the weight.
  EXPECT_EQ(head.rules[6], (Rule{h.x0 - 3.5 - 1.1 * w, h.y0 - 3.5, 2.2 * w, h.y1 - h.y0 + 7}));

  const auto brackets = draw("cornersBracket", recto_, g);
  const Box f = frame_box(recto_, style_, g);
  ASSERT_EQ(brackets.rules.size(), 16u);
  // The first piece at each corner, top-left, top-right, bottom-left, bottom-right.
  EXPECT_EQ(brackets.rules[0], (Rule{f.x0, f.y0 - w, 26, 2 * w}));
  // Right-hand corners are mirrored: the piece ends at the side, so it starts 26 to the left of
  // it.
  EXPECT_EQ(brackets.rules[4], (Rule{f.x1 - 26, f.y0 - w, 26, 2 * w}));
  EXPECT_EQ(brackets.rules[8], (Rule{f.x0, f.y1 - w, 26, 2 * w}));
  EXPECT_EQ(brackets.rules[12], (Rule{f.x1 - 26, f.y1 - w, 26, 2 * w}));
  // The inner vertical piece: centred 4 in from the side, starting 4 down
  // (or ending 4 up at the bottom).
  EXPECT_EQ(brackets.rules[3], (Rule{f.x0 + 4 - w / 2, f.y0 + 4, w, 20}));
  EXPECT_EQ(brackets.rules[15], (Rule{f.x1 - 4 - w / 2, f.y1 - 4 - 20, w, 20}));

  style_.chapter_frame.weight = 3;
  const auto wedge = draw("cornersWedge", recto_, g);
  // The box has to be asked for again, because the weight is part of the limit that keeps the
  // frame off the sheet's edge.
  const Box f3 = frame_box(recto_, style_, g);
  // Strips are as high as the line is thick. The next one would start at 21, beyond the wedge's
  // 20.8, so seven remain per corner. Each is shorter by its distance from the side, which leaves
  // the last one 20.8 - 18 = 2.8 wide.
  ASSERT_EQ(wedge.rules.size(), 28u);  // t = 0, 3, ..., 18
  const double last = 20.8 - 18;
  EXPECT_EQ(wedge.rules[6], (Rule{f3.x0, f3.y0 + 18 - 1.5, last, 3}));
  EXPECT_EQ(wedge.rules[27], (Rule{f3.x1 - last, f3.y1 - 18 - 1.5, last, 3}));
}

TEST_F(OpenerFrames, Dots) {
  const auto g = geometry(false);
  style_.drop_folio = true;
  const auto canvas = draw("frameDotted", recto_, g);
  const Box f = frame_box(recto_, style_, g);
  // Dots are squares of 1.3 times the weight, 0.78 here, and the spacing of 2.4 is four times the
  // weight.
  const double d = 1.3 * 0.6;
  ASSERT_FALSE(canvas.rules.empty());
  EXPECT_EQ(canvas.rules[0], (Rule{f.x0, f.y0 - d / 2, d, d}));
  double top_dots = 0;
  for (const auto& r : canvas.rules) {
    EXPECT_DOUBLE_EQ(r.width, d);
    EXPECT_DOUBLE_EQ(r.height, d);
    EXPECT_LE(r.x, f.x1);
    EXPECT_LE(r.y + d / 2, f.y1 + 1e-9);
    // Exact equality works here because the expected y is formed by the same expression as that of
    // the first dot checked above.
    if (r.y == f.y0 - d / 2) ++top_dots;
  }
  // Every 2.4 points along the top, folio or not, plus the first dots of the
  // left and right sides, which start on the same line.
  EXPECT_EQ(top_dots, std::floor((f.x1 - f.x0) / 2.4 + 1e-9) + 1 + 2);

  const auto head = draw("headDotted", recto_, g);
  EXPECT_FALSE(head.rules.empty());

  // A weight of zero or less would otherwise never reach the end of a side.
  for (double weight : {0.0, -1.0}) {
    style_.chapter_frame.weight = weight;
    EXPECT_TRUE(draw("frameDotted", recto_, g).rules.empty());
    EXPECT_TRUE(draw("headDotted", recto_, g).rules.empty());
  }
}

}  // namespace
}  // namespace typeset::layout
