/*
 * Checks how a page set-up and a page count become a sheet size and four margins in points. The
 * tests start from one sample style, change the few settings they are about and pass it through
 * geometry, mostly by way of a helper that reports an unexpected failure. A margin is the largest
 * of several candidates, so the set-up's own margins are often made tiny to let the gutter, band
 * or frame under test win. Tests that isolate one candidate switch the others off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "typeset/layout/geometry.hpp"

namespace typeset::layout {
namespace {

// The worked example of a 6 x 9 book: 11 pt body, running head and folio on,
// no frame. Its margins are the page set-up's defaults.
doc::PrintStyle sample() {
  // Settings not named here keep the defaults of PrintStyle. The tests count on these having the
  // automatic gutter, running head and folio on, and bleed and chapter frame off.
  doc::PrintStyle s;
  s.page.trim_id = "6x9";
  s.page.margins = {.inside = 0.75, .outside = 0.5, .top = 0.75, .bottom = 0.6};
  s.body_pt = 11;
  return s;
}

// On failure the error text is added to the report and an all-zero geometry is returned, so the
// caller's comparisons go on without reading a value that is not there. The error is read only
// when there is one.
Geometry must(const doc::PrintStyle& s, std::size_t pages) {
  auto g = geometry(s, pages);
  EXPECT_TRUE(g) << (g ? "" : g.error());
  return g ? g.value() : Geometry{};
}

TEST(LayoutGeometry, TrimsWithAndWithoutBleed) {
  struct Case {
    std::string trim;
    double w_in;
    double h_in;
  };
  const std::vector<Case> cases = {
      {"5x8", 5, 8},
      {"6x9", 6, 9},
      {"5.25x8", 5.25, 8},
      {"5.5x8.5", 5.5, 8.5},
      {"6.14x9.21", 6.14, 9.21},
  };
  for (const auto& c : cases) {
    for (bool bleed : {false, true}) {
      SCOPED_TRACE(c.trim + (bleed ? " with bleed" : ""));
      auto s = sample();
      s.page.trim_id = c.trim;
      s.page.bleed = bleed;
      const auto g = must(s, 200);
      EXPECT_DOUBLE_EQ(g.trim_width, c.w_in * 72);
      EXPECT_DOUBLE_EQ(g.trim_height, c.h_in * 72);
      // Bleed widens the sheet at one side only, by 0.125 in, but adds the same amount at both top
      // and bottom, hence 0.25. The trim size must not change.
      EXPECT_DOUBLE_EQ(g.width, (c.w_in + (bleed ? 0.125 : 0)) * 72);
      EXPECT_DOUBLE_EQ(g.height, (c.h_in + (bleed ? 0.25 : 0)) * 72);
    }
  }
}

TEST(LayoutGeometry, WorkedExample) {
  // Neither band shows here. The head needs 16.5 + 10.395 + 18 = 44.895 points, less than the
  // margin of 54, and the foot needs 18.513 + 18 = 36.513, less than 43.2.
  const auto g = must(sample(), 200);
  EXPECT_EQ(g, (Geometry{.width = 432,
                         .height = 648,
                         .trim_width = 432,
                         .trim_height = 648,
                         .inside = 54,
                         .outside = 36,
                         .top = 54,
                         .bottom = 0.6 * 72}));
  EXPECT_DOUBLE_EQ(g.measure(), 432 - 54 - 36);
  EXPECT_DOUBLE_EQ(g.text_height(), 648 - 54 - 43.2);

  // With bleed the edge distance doubles and both bands outgrow the margins.
  auto s = sample();
  s.page.bleed = true;
  const auto b = must(s, 200);
  EXPECT_DOUBLE_EQ(b.width, 441);
  EXPECT_DOUBLE_EQ(b.height, 666);
  // The edge distance is now 36 points, so the head needs 26.895 + 36 and the foot 18.513 + 36.
  // Both exceed their margins, while the sides stay as they were.
  EXPECT_NEAR(b.top, 62.895, 1e-9);
  EXPECT_NEAR(b.bottom, 54.513, 1e-9);
  EXPECT_DOUBLE_EQ(b.outside, 36);
  EXPECT_DOUBLE_EQ(b.inside, 54);
}

// The upper bound of a tier belongs to it, so the cases come in pairs around each step: 150 pages
// still give 0.625 in, 151 give 0.75.
TEST(LayoutGeometry, GutterTiers) {
  struct Case {
    std::size_t pages;
    double inside_in;
  };
  // A small set-up margin, so the automatic gutter always wins.
  const std::vector<Case> cases = {
      {0, 0.625},   {150, 0.625}, {151, 0.75}, {300, 0.75},  {301, 0.875},
      {500, 0.875}, {501, 1.0},   {700, 1.0},  {701, 1.125}, {100000, 1.125},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pages);
    auto s = sample();
    s.page.margins.inside = 0.5;
    EXPECT_DOUBLE_EQ(must(s, c.pages).inside, c.inside_in * 72);
  }
  // A wider set-up margin stays; without the automatic gutter the page count
  // has no effect at all.
  auto wide = sample();
  wide.page.margins.inside = 1.0;
  // The larger of margin and gutter wins: 1.0 in beats the 0.75 of 151 pages, but gives way to the
  // 1.125 of 701.
  EXPECT_DOUBLE_EQ(must(wide, 151).inside, 72);
  EXPECT_DOUBLE_EQ(must(wide, 701).inside, 1.125 * 72);
  auto manual = sample();
  manual.page.margins.inside = 0.5;
  manual.page.auto_gutter = false;
  EXPECT_DOUBLE_EQ(must(manual, 800).inside, 36);
}

TEST(LayoutGeometry, GutterClassesOfPagesAndWords) {
  EXPECT_EQ(gutter_class(150), 0);
  EXPECT_EQ(gutter_class(151), 1);
  EXPECT_EQ(gutter_class(701), 4);
  EXPECT_EQ(word_gutter_class(0), 0);
  // Words are turned into pages by whole division by 300, so a started page does not count: 45299
  // words make 150 pages, still class 0, and 45300 make 151, class 1.
  EXPECT_EQ(word_gutter_class(45299), 0);
  EXPECT_EQ(word_gutter_class(45300), 1);
  EXPECT_EQ(word_gutter_class(90299), 1);
  EXPECT_EQ(word_gutter_class(90300), 2);
  EXPECT_EQ(word_gutter_class(210300), 4);
}

TEST(LayoutGeometry, HeadAndFootBands) {
  struct Case {
    std::string name;
    std::string running_head;
    std::string folio;
    double body_pt;
    bool bleed;
    double top_pt;
    double bottom_pt;
  };
  // Tiny set-up margins, so the bands show whenever they exist.
  const double head_14 = (1.5 * 14 + 1.05 * 0.9 * 14) / 72;
  const double foot_14 = (1.6 * 0.9 * 14 + 0.27 * 0.9 * 14) / 72;
  const std::vector<Case> cases = {
      {"both bands", "author-title", "bottom-centre", 14, false, (head_14 + 0.25) * 72,
       (foot_14 + 0.25) * 72},
      {"both bands with bleed", "author-title", "bottom-centre", 14, true, (head_14 + 0.5) * 72,
       (foot_14 + 0.5) * 72},
      {"no running head", "none", "bottom-centre", 14, false, 0.1 * 72, (foot_14 + 0.25) * 72},
      {"no folio", "title-chapter", "none", 14, false, (head_14 + 0.25) * 72, 0.1 * 72},
      {"neither: the set-up's margins however small", "none", "none", 14, true, 0.1 * 72, 0.1 * 72},
      {"folio at the top still reserves the foot", "none", "top-outside", 14, false, 0.1 * 72,
       (foot_14 + 0.25) * 72},
      {"texts compare exactly", "None", "NONE", 14, false, (head_14 + 0.25) * 72,
       (foot_14 + 0.25) * 72},
      {"a zero body size leaves the edge distance", "author-title", "bottom-centre", 0, false,
       0.25 * 72, 0.25 * 72},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = sample();
    s.page.margins = {.inside = 0.1, .outside = 0.1, .top = 0.1, .bottom = 0.1};
    s.running_head = c.running_head;
    s.folio = c.folio;
    s.body_pt = c.body_pt;
    s.page.bleed = c.bleed;
    const auto g = must(s, 10);
    EXPECT_NEAR(g.top, c.top_pt, 1e-9);
    EXPECT_NEAR(g.bottom, c.bottom_pt, 1e-9);
    // Neither band touches the side margins.
    EXPECT_DOUBLE_EQ(g.outside, 0.1 * 72);
    // The set-up asks for 0.1, but the automatic gutter for 10 pages lifts it to 0.625 in.
    EXPECT_DOUBLE_EQ(g.inside, 0.625 * 72);
  }
}

TEST(LayoutGeometry, FrameAllowances) {
  struct Case {
    std::string style;
    bool bleed;
    // The zero is a marker for the expectation below: such styles leave the margins at the
    // set-up's 0.2 in. Only the start of the name decides, so "frameWhatever" gets the allowance,
    // while "Frame" and " frame" do not.
    double allowance_in;  // 0: none
  };
  const std::vector<Case> cases = {
      {"frame", false, 0.43},
      {"frameDouble", false, 0.43},
      {"frameDotted", true, 0.68},
      {"frameWhatever", false, 0.43},
      {"cornersBracket", false, 0.43},
      {"cornersWedge", true, 0.68},
      {"none", false, 0},
      {"headBox", false, 0},
      {"headRules", true, 0},
      {"Frame", false, 0},
      {" frame", false, 0},
      {"", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style + (c.bleed ? " with bleed" : ""));
    auto s = sample();
    s.page.margins = {.inside = 0.2, .outside = 0.2, .top = 0.2, .bottom = 0.2};
    // Both bands and the gutter are switched off, because any of them would raise a margin of 0.2
    // in and hide whether the frame did.
    s.running_head = "none";
    s.folio = "none";
    s.chapter_frame.style = c.style;
    s.page.bleed = c.bleed;
    s.page.auto_gutter = false;
    const auto g = must(s, 10);
    const double want = (c.allowance_in > 0 ? c.allowance_in : 0.2) * 72;
    EXPECT_NEAR(g.outside, want, 1e-9);
    EXPECT_NEAR(g.top, want, 1e-9);
    EXPECT_NEAR(g.bottom, want, 1e-9);
    // The frame never widens the binding side.
    EXPECT_DOUBLE_EQ(g.inside, 0.2 * 72);
  }
}

TEST(LayoutGeometry, UnknownTrim) {
  // Trim ids are compared as they stand, without trimming spaces or folding case.
  for (std::string trim : {"A5", "6X9", " 6x9", "6 x 9", "", "6x9 "}) {
    SCOPED_TRACE("'" + trim + "'");
    auto s = sample();
    s.page.trim_id = trim;
    const auto g = geometry(s, 200);
    // This has to be fatal, since the error may be read only from a failed result. The message
    // ends with the id unchanged, spaces included.
    ASSERT_FALSE(g);
    EXPECT_EQ(g.error(), "unknown trim size: " + trim);
  }
}

}  // namespace
}  // namespace typeset::layout
