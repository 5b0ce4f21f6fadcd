// Page previews: image sizes, pictures, rules, frames, ornaments and text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../testdata/read_fixture.hpp"
#include "../testdata/shaped_run.hpp"
#include "typeset/font.hpp"
#include "typeset/handles.hpp"
#include "typeset/pdf.hpp"
#include "typeset/raster.hpp"
#include FT_OUTLINE_H

namespace typeset::raster {
namespace {

using doc::Style;
using Bytes = std::vector<std::uint8_t>;

// A default Style stands for the upright face and one with italic set for the slanted face; the
// tests pass these same two values to pick a face.
constexpr Style roman{};
constexpr Style italic{.italic = true};

// Both font files are read from the directory in QUILL_RESOURCES. A failed add is recorded by
// EXPECT_TRUE without ending the test, so the caller gets its fonts object either way.
font::Fonts garamond() {
  font::Fonts fonts(11);
  const std::string dir = std::string(QUILL_RESOURCES) + "/fonts/";
  EXPECT_TRUE(fonts.add(roman, read_fixture(dir + "eb-garamond-400-normal.ttf")));
  EXPECT_TRUE(fonts.add(italic, read_fixture(dir + "eb-garamond-400-italic.ttf")));
  return fonts;
}

// A run of `text` shaped at `size` points, its first glyph at (x, y).
pdf::Placed run(const font::Fonts& fonts,
                Style style,
                const std::string& text,
                double size,
                double x,
                double y) {
  return testdata::shaped_run(fonts, style, text, size, x, y);
}

// The drawn page, decoded back to pixels.
Art draw(const pdf::Canvas& canvas,
         const font::Fonts& fonts,
         Cache& cache,
         const Pictures& pictures = {},
         double width = 200,
         double height = 200,
         double ppi = 72) {
  // With the default 72 ppi one point is one pixel, so tests can probe pixels at the same
  // coordinates they placed things at.
  const Result<Bytes> png = page(canvas, fonts, pictures, cache, width, height, ppi);
  EXPECT_TRUE(png) << (png ? "" : png.error());
  // The failure is already recorded above; an empty Art lets the calling test carry on without a
  // value to decode.
  if (!png) return {};
  std::optional<Art> art = decode_png(png.value());
  EXPECT_TRUE(art);
  return art ? *art : Art{};
}

// Gives the encoded file rather than pixels, for tests that ask whether two pages are identical.
// Equal bytes decode to equal pixels, so one comparison covers the whole page.
Bytes draw_bytes(const pdf::Canvas& canvas, const font::Fonts& fonts, Cache& cache) {
  const Result<Bytes> png = page(canvas, fonts, {}, cache, 200, 200, 72);
  EXPECT_TRUE(png);
  return png ? png.value() : Bytes{};
}

// Red, green, blue and alpha of one pixel.
std::array<int, 4> at(const Art& art, std::uint32_t x, std::uint32_t y) {
  // Pixels lie row by row, four bytes each: in an image 200 wide, (12, 25) starts at (25 × 200 +
  // 12) × 4 = 20048. Widening y first keeps the product out of 32-bit arithmetic. Nothing checks
  // the range, so x and y must lie inside the image.
  const std::size_t i = (std::size_t{y} * art.width + x) * 4;
  return {art.pixels[i], art.pixels[i + 1], art.pixels[i + 2], art.pixels[i + 3]};
}

bool white(const Art& art, std::uint32_t x, std::uint32_t y) {
  return at(art, x, y) == std::array<int, 4>{255, 255, 255, 255};
}
bool black(const Art& art, std::uint32_t x, std::uint32_t y) {
  return at(art, x, y) == std::array<int, 4>{0, 0, 0, 255};
}

// Alpha is compared too, so a transparent pixel fails. An image without pixels passes, but draw
// has by then recorded its own failure.
bool all_white(const Art& art) {
  for (const std::uint8_t b : art.pixels) {
    if (b != 255) return false;
  }
  return true;
}

// A side in points becomes points × ppi / 72 pixels, rounded and never below 1: at 150 ppi, 432
// points give 432 × 150 / 72 = 900.
TEST(Page, ImageSizeFollowsTheResolution) {
  const font::Fonts fonts = garamond();
  struct Case {
    double ppi;
    std::uint32_t width;
    std::uint32_t height;
  };
  // A 6 × 9 inch sheet.
  const Case cases[] = {
      {72, 432, 648},   {96, 576, 864},
      {150, 900, 1350}, {0.1, 1, 1},  // 0.6 and 0.9 pixels round to 1
      {0.01, 1, 1},                   // 0.06 and 0.09 round to 0: still one pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ppi);
    Cache cache;
    const Art art = draw(pdf::Canvas{}, fonts, cache, {}, 432, 648, c.ppi);
    EXPECT_EQ(art.width, c.width);
    EXPECT_EQ(art.height, c.height);
    EXPECT_TRUE(all_white(art));
  }
}

// At 7200 ppi each point is 100 pixels, hence 43200x64800. At 1e30 the size is beyond 32 bits and
// the message shows the largest 32-bit value for both sides, so the number must be clamped before
// it is converted: an out-of-range double to integer conversion is undefined.
TEST(Page, TooLargeAPageIsRefusedWithItsSize) {
  const font::Fonts fonts = garamond();
  struct Case {
    double ppi;
    const char* message;
  };
  const Case cases[] = {
      {7200, "a page of 43200x64800 cannot be drawn"},
      {1e30, "a page of 4294967295x4294967295 cannot be drawn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ppi);
    Cache cache;
    const Result<Bytes> png = page(pdf::Canvas{}, fonts, {}, cache, 432, 648, c.ppi);
    // This has to stop the test on failure, since the next line reads an error that exists only
    // when page was refused.
    ASSERT_FALSE(png);
    EXPECT_EQ(png.error(), c.message);
  }
}

TEST(Page, PicturesAreScaledIntoTheirBoxAndCompositedByAlpha) {
  const font::Fonts fonts = garamond();
  // Left pixel light grey at half alpha, right pixel opaque blue.
  const Pictures pictures = {
      {"p.png", Art{.pixels = {200, 200, 200, 128, 0, 0, 255, 255}, .width = 2, .height = 1}}};
  pdf::Canvas canvas;
  // The fractions round in opposite directions, 10.4 down to 10 and 20.6 up to 21, so a box that
  // merely truncated its corner would fail the checks below.
  canvas.pictures.push_back({.name = "p.png", .x = 10.4, .y = 20.6, .width = 20, .height = 10});
  Cache cache;
  const Art art = draw(canvas, fonts, cache, pictures);

  // 200 × 128 / 255 + 255 × (1 − 128 / 255) ≈ 227 over white paper.
  const std::array<int, 4> grey = at(art, 12, 25);
  // The probe at x = 12 sits near the left end of the box, away from the middle, where scaling may
  // blend the grey and blue source pixels.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(grey[static_cast<std::size_t>(k)], 227, 1);
  EXPECT_EQ(at(art, 28, 25), (std::array<int, 4>{0, 0, 255, 255}));
  // The box starts at the rounded pixel (10, 21) and is 20 × 10 pixels.
  EXPECT_TRUE(white(art, 9, 25));
  // (10, 21) and (29, 30) are the first and last pixels of the box, while the white probes lie
  // just outside its four sides.
  EXPECT_FALSE(white(art, 10, 21));
  EXPECT_TRUE(white(art, 12, 20));
  EXPECT_FALSE(white(art, 29, 30));
  EXPECT_TRUE(white(art, 30, 25));
  EXPECT_TRUE(white(art, 12, 31));

  // The second page reuses the resampled picture.
  draw(canvas, fonts, cache, pictures);
  // Both draws used one cache, so a count of 2 would mean that the second had stored its own copy
  // of the same picture at the same size.
  EXPECT_EQ(cache.picture_count(), 1u);
}

TEST(Page, PicturesThatCannotBeDrawnAreLeftOut) {
  const font::Fonts fonts = garamond();
  const Art red{.pixels = {255, 0, 0, 255}, .width = 1, .height = 1};
  // A 16-bit picture decoded without reduction would hold twice the bytes.
  const Art wrong_length{.pixels = Bytes(8, 0), .width = 1, .height = 1};
  // Its byte count does agree with its size, 0 × 0 × 4 = 0, so a length check alone would let it
  // through.
  const Art empty{.pixels = {}, .width = 0, .height = 0};
  const Pictures pictures = {{"red", red}, {"wrong", wrong_length}, {"empty", empty}};
  struct Case {
    const char* name;
    pdf::Picture picture;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"unknown name", {.name = "other", .x = 10, .y = 10, .width = 10, .height = 10}},
      {"zero width", {.name = "red", .x = 10, .y = 10, .width = 0, .height = 10}},
      {"negative height", {.name = "red", .x = 10, .y = 10, .width = 10, .height = -4}},
      {"not a number", {.name = "red", .x = 10, .y = 10, .width = nan, .height = 10}},
      {"wrong byte count", {.name = "wrong", .x = 10, .y = 10, .width = 10, .height = 10}},
      {"no pixels", {.name = "empty", .x = 10, .y = 10, .width = 10, .height = 10}},
      {"far off the page", {.name = "red", .x = 1e12, .y = -1e12, .width = 10, .height = 10}},
  };
  // Each picture is alone on its page, so any mark comes from it. As draw also expects page to
  // succeed, a bad picture must be skipped and not turn into an error.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pdf::Canvas canvas;
    canvas.pictures.push_back(c.picture);
    Cache cache;
    EXPECT_TRUE(all_white(draw(canvas, fonts, cache, pictures)));
  }
}

TEST(Page, RulesAndFramesShowAtLeastOnePixel) {
  const font::Fonts fonts = garamond();
  pdf::Canvas canvas;
  // The rule is a tenth of a pixel high yet must fill row 100, and only that row, from column 10
  // to 59.
  canvas.rules.push_back({.x = 10, .y = 100, .width = 50, .height = 0.1});
  // It spans -5 to 5, so only columns 0 to 4 remain on the page, in rows 150 and 151.
  canvas.rules.push_back({.x = -5, .y = 150, .width = 10, .height = 2});  // partly off the page
  // An infinite position must neither fail the page nor disturb the other rules and the frame.
  canvas.rules.push_back(
      {.x = std::numeric_limits<double>::infinity(), .y = 0, .width = 1, .height = 1});
  canvas.frames.push_back({.x = 10, .y = 10, .width = 20, .height = 20, .weight = 0.25});
  Cache cache;
  const Art art = draw(canvas, fonts, cache);

  EXPECT_TRUE(black(art, 10, 100));
  EXPECT_TRUE(black(art, 59, 100));
  EXPECT_TRUE(white(art, 30, 99));
  EXPECT_TRUE(white(art, 30, 101));
  EXPECT_TRUE(black(art, 0, 150));
  EXPECT_TRUE(black(art, 4, 151));
  EXPECT_TRUE(white(art, 5, 150));

  // The frame's bands lie inside its rectangle, one pixel thick.
  for (std::uint32_t i = 10; i < 30; ++i) {
    // One index walks all four sides at once, corners included: the frame starts at 10 and is 20
    // wide, so its last row and column are 29.
    EXPECT_TRUE(black(art, i, 10) && black(art, i, 29) && black(art, 10, i) && black(art, 29, i))
        << i;
  }
  EXPECT_TRUE(white(art, 11, 11));
  EXPECT_TRUE(white(art, 28, 28));
  EXPECT_TRUE(white(art, 9, 9));
  EXPECT_TRUE(white(art, 30, 30));
}

TEST(Page, OrnamentsFillWithTheNonZeroRule) {
  const font::Fonts fonts = garamond();
  using namespace ornament;
  // Two squares wound the same way: the inner one stays filled under the
  // non-zero rule (even-odd would cut it out).
  const std::vector<Op> ops = {
      MoveTo{0, 0}, LineTo{20, 0}, LineTo{20, 20}, LineTo{0, 20}, Close{},
      MoveTo{5, 5}, LineTo{15, 5}, LineTo{15, 15}, LineTo{5, 15}, Close{},
  };
  pdf::Canvas canvas;
  // Points are scaled, then moved: the outer square covers 50 to 90 across and 60 to 100 down, the
  // inner one 60 to 80 and 70 to 90. At the centre (70, 80) the winding number is 2, which
  // non-zero fills and even-odd leaves empty.
  canvas.art.push_back({.ops = ops, .x = 50, .y = 60, .scale = 2});
  // One coordinate is not a number. The other points are finite and near the page's top left
  // corner, where the probe at (2, 3) looks for stray ink.
  canvas.art.push_back({.ops = {MoveTo{0, 0}, LineTo{std::nan(""), 5}, LineTo{5, 5}, Close{}},
                        .x = 0,
                        .y = 0,
                        .scale = 1});
  Cache cache;
  const Art art = draw(canvas, fonts, cache);
  EXPECT_TRUE(black(art, 51, 61));
  EXPECT_TRUE(black(art, 70, 80));  // the centre
  EXPECT_TRUE(black(art, 89, 99));
  EXPECT_TRUE(white(art, 90, 100));
  EXPECT_TRUE(white(art, 49, 59));
  EXPECT_TRUE(white(art, 2, 3));  // the ornament with a bad point is left out
}

TEST(Page, GlyphPositionsShareQuarterPixelBitmaps) {
  const font::Fonts fonts = garamond();
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    bool same;
  };
  const Case cases[] = {
      {"0.9 is the next pixel at phase 0", 40.9, 50, 41, 50, true},
      {"0.1 is its own pixel at phase 0", 40.1, 50, 40, 50, true},
      {"0.2 and 0.3 both take phase 1", 40.2, 50, 40.3, 50, true},
      {"the baseline is split the same way", 40, 50.9, 40, 51, true},
      {"a quarter pixel apart", 40, 50, 40.25, 50, false},
      {"a quarter pixel lower", 40, 50, 40, 50.25, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pdf::Canvas a;
    a.placed.push_back(run(fonts, roman, "a", 20, c.x1, c.y1));
    pdf::Canvas b;
    b.placed.push_back(run(fonts, roman, "a", 20, c.x2, c.y2));
    Cache cache;
    // Both pages use one cache, so the second finds the bitmap left by the first if the phases
    // agree. The byte comparison proves the position, the count below proves the sharing.
    EXPECT_EQ(draw_bytes(a, fonts, cache) == draw_bytes(b, fonts, cache), c.same);
    EXPECT_EQ(cache.bitmap_count(), c.same ? 1u : 2u);
  }
}

TEST(Page, BitmapsUpToOneHundredPixelsOutlinesAbove) {
  const font::Fonts fonts = garamond();
  struct Case {
    double size;
    std::size_t bitmaps;
    std::size_t paths;
  };
  // At 72 ppi the size in points is also the size in pixels, and 100 itself still counts as a
  // bitmap. With a single glyph on the page, exactly one of the two counts can be 1.
  const Case cases[] = {{100, 1, 0}, {100.5, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    pdf::Canvas canvas;
    canvas.placed.push_back(run(fonts, roman, "O", c.size, 20, 150));
    Cache cache;
    const Art art = draw(canvas, fonts, cache);
    EXPECT_EQ(cache.bitmap_count(), c.bitmaps);
    EXPECT_EQ(cache.path_count(), c.paths);
    EXPECT_FALSE(all_white(art));
  }
}

// The slow oracle: what the cache serves must be what a fresh rasterisation
// draws. A key missing the face, the size or a phase would hand a glyph a
// bitmap made for another; the warm cache below holds exactly such entries.
TEST(Page, AWarmCacheDrawsWhatAColdOneDraws) {
  const font::Fonts fonts = garamond();
  pdf::Canvas page_one;
  page_one.placed.push_back(run(fonts, roman, "Hamburgefonstiv", 11, 10.3, 30.6));
  page_one.placed.push_back(run(fonts, italic, "Hamburgefonstiv", 11, 10.55, 50.1));
  page_one.placed.push_back(run(fonts, roman, "Hamburg", 23, 12.8, 80.4));
  page_one.placed.push_back(run(fonts, italic, "Ha", 140, 7.7, 190.2));

  // Each run is a near miss of one on page_one: the first two swap the faces, the third changes
  // the phase, the fourth has size 22 instead of 23. The last two do the same for large glyphs
  // kept as outlines, one with the other face and one with size 130 instead of 140.
  pdf::Canvas warm_up;
  warm_up.placed.push_back(run(fonts, italic, "Hamburgefonstiv", 11, 10.3, 30.6));
  warm_up.placed.push_back(run(fonts, roman, "Hamburgefonstiv", 11, 10.55, 50.1));
  warm_up.placed.push_back(run(fonts, roman, "Hamburgefonstiv", 11, 10.0, 30.0));
  warm_up.placed.push_back(run(fonts, roman, "Hamburg", 22, 12.8, 80.4));
  warm_up.placed.push_back(run(fonts, roman, "Ha", 140, 7.7, 190.2));
  warm_up.placed.push_back(run(fonts, italic, "Ha", 130, 7.7, 190.2));

  Cache cold;
  const Bytes expected = draw_bytes(page_one, fonts, cold);
  Cache warm;
  // The drawn bytes are dropped; this call matters only for the entries it leaves in the cache, so
  // it must come before the comparison.
  draw_bytes(warm_up, fonts, warm);
  EXPECT_EQ(draw_bytes(page_one, fonts, warm), expected);
}

// Sums up an image as its amount of darkness and the point that darkness balances on, so two
// drawings can be compared without matching pixel by pixel.
struct Ink {
  double total = 0;
  double x = 0;  // centroid
  double y = 0;
};

Ink ink(const Art& art) {
  Ink out;
  for (std::uint32_t y = 0; y < art.height; ++y) {
    for (std::uint32_t x = 0; x < art.width; ++x) {
      // Red alone will do, because the images measured here are black on white and their three
      // colours are equal. Adding 0.5 below weighs each pixel at its centre: a lone black pixel at
      // (3, 4) gives a total of 255 and a centroid of (3.5, 4.5).
      const double v = 255 - at(art, x, y)[0];
      out.total += v;
      out.x += v * (x + 0.5);
      out.y += v * (y + 0.5);
    }
  }
  // A blank image keeps zeros; dividing by its total would give a centroid that is not a number.
  if (out.total > 0) {
    out.x /= out.total;
    out.y /= out.total;
  }
  return out;
}

// The glyph's outline filled by cairo at the exact, unrounded position.
Art reference_glyph(FT_Face face, unsigned glyph, double size_px, double x, double y) {
  // The size equals draw's default page, so centroids from both images share one coordinate
  // system.
  const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 200));
  const Cairo cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  // Without scaling the outline arrives in font units and unhinted, so the reference has no grid
  // fitting in it. The glyph stays in the face's slot only until the next load, so it must be
  // decomposed before that.
  EXPECT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE), 0);
  // FreeType takes plain function pointers, so the lambdas cannot capture and get this state
  // through their void pointer. k turns font units into pixels, x and y are the glyph's origin,
  // and lx and ly hold the last point reached, which conic_to needs as its start.
  struct Pen {
    cairo_t* cr;
    double k, x, y;
    double lx = 0, ly = 0;
  } pen{cr.get(), size_px / face->units_per_EM, x, y};
  // Zeroing also clears shift and delta, so FreeType passes the points on unchanged.
  FT_Outline_Funcs funcs{};
  funcs.move_to = [](const FT_Vector* p, void* u) {
    auto* s = static_cast<Pen*>(u);
    s->lx = s->x + static_cast<double>(p->x) * s->k;
    // Font coordinates grow upwards and cairo's downwards, so y is subtracted from the baseline.
    s->ly = s->y - static_cast<double>(p->y) * s->k;
    cairo_move_to(s->cr, s->lx, s->ly);
    return 0;
  };
  funcs.line_to = [](const FT_Vector* p, void* u) {
    auto* s = static_cast<Pen*>(u);
    s->lx = s->x + static_cast<double>(p->x) * s->k;
    s->ly = s->y - static_cast<double>(p->y) * s->k;
    cairo_line_to(s->cr, s->lx, s->ly);
    return 0;
  };
  funcs.conic_to = [](const FT_Vector* c, const FT_Vector* p, void* u) {
    auto* s = static_cast<Pen*>(u);
    const double cx = s->x + static_cast<double>(c->x) * s->k;
    const double cy = s->y - static_cast<double>(c->y) * s->k;
    const double ex = s->x + static_cast<double>(p->x) * s->k;
    const double ey = s->y - static_cast<double>(p->y) * s->k;
    // Cairo has only cubic curves, so the quadratic one is raised a degree: each new control point
    // lies two thirds of the way from an end to the old control point. With start 0, control 3 and
    // end 6 on one axis they become 2 and 4.
    cairo_curve_to(s->cr, s->lx + 2.0 / 3 * (cx - s->lx), s->ly + 2.0 / 3 * (cy - s->ly),
                   ex + 2.0 / 3 * (cx - ex), ey + 2.0 / 3 * (cy - ey), ex, ey);
    // The last point may move only after the curve is added, since the formula above still needs
    // the old one as its start.
    s->lx = ex;
    s->ly = ey;
    return 0;
  };
  funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* p, void* u) {
    auto* s = static_cast<Pen*>(u);
    // Here the end point can be stored first, because cairo keeps its own current point and both
    // control points come straight from the font.
    s->lx = s->x + static_cast<double>(p->x) * s->k;
    s->ly = s->y - static_cast<double>(p->y) * s->k;
    cairo_curve_to(s->cr, s->x + static_cast<double>(c1->x) * s->k,
                   s->y - static_cast<double>(c1->y) * s->k,
                   s->x + static_cast<double>(c2->x) * s->k,
                   s->y - static_cast<double>(c2->y) * s->k, s->lx, s->ly);
    return 0;
  };
  // The callbacks never close a contour; cairo_fill closes open subpaths by itself.
  FT_Outline_Decompose(&face->glyph->outline, &funcs, &pen);
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_fill(cr.get());
  // Cairo may hold back drawing, so the surface must be flushed before its memory is read.
  cairo_surface_flush(surface.get());

  Art art{.pixels = {}, .width = 200, .height = 200};
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int row = 0; row < 200; ++row) {
    // The stride counts bytes and may exceed the width of a row, so the row is found on the byte
    // pointer before the cast to 32-bit pixels.
    const auto* px = reinterpret_cast<const std::uint32_t*>(data + row * stride);
    for (int col = 0; col < 200; ++col) {
      // RGB24 keeps red in bits 16 to 23 of each word and leaves the top byte undefined, which is
      // why alpha is written as 255 instead of copied.
      const auto r = static_cast<std::uint8_t>((px[col] >> 16) & 0xFF);
      art.pixels.insert(art.pixels.end(), {r, r, r, 255});
    }
  }
  return art;
}

TEST(Page, SmallGlyphsLandWhereTheirOutlineLies) {
  // Against the outline filled at the exact position: the same ink, and a
  // centroid no further off than the quarter-pixel rounding allows.
  const font::Fonts fonts = garamond();
  struct Case {
    const char* text;
    double size;
    double x, y;
  };
  const Case cases[] = {
      {"g", 40, 30.3, 60.7},
      {"H", 12, 100.62, 120.13},
      {"Q", 90, 55.9, 170.45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    pdf::Canvas canvas;
    canvas.placed.push_back(run(fonts, roman, c.text, c.size, c.x, c.y));
    Cache cache;
    const Ink drawn = ink(draw(canvas, fonts, cache));
    // The glyph index comes from the shaped run, so both drawings show the same glyph, and the
    // point size serves as pixels because draw works at 72 ppi.
    const Ink want =
        ink(reference_glyph(fonts.ft_face(roman), canvas.placed[0].glyphs[0], c.size, c.x, c.y));
    // A blank reference would make the ratio below a division by zero, so the test stops here.
    ASSERT_GT(want.total, 0);
    EXPECT_NEAR(drawn.total / want.total, 1.0, 0.03);
    // Rounding to a quarter moves a glyph by at most 0.125 pixels on each axis, as when 100.62
    // becomes 100.5, a shift of 0.12. The remaining 0.025 allows for differences in antialiasing.
    EXPECT_NEAR(drawn.x, want.x, 0.15);
    EXPECT_NEAR(drawn.y, want.y, 0.15);
  }
}

TEST(Page, GlyphsThatCannotBeDrawnStillMoveThePen) {
  const font::Fonts fonts = garamond();
  const pdf::Placed word = run(fonts, roman, " H", 20, 30, 50);
  pdf::Placed missing = word;
  // Only the glyph index of the space changes and its advance stays, so the "H" must land on the
  // same spot in both pages.
  missing.glyphs[0] = 65000;  // beyond the face's glyphs

  pdf::Canvas with_space;
  with_space.placed.push_back(word);
  pdf::Canvas with_missing;
  with_missing.placed.push_back(missing);
  Cache cache;
  EXPECT_EQ(draw_bytes(with_space, fonts, cache), draw_bytes(with_missing, fonts, cache));
}

TEST(Page, RunsThatCannotBeDrawnLeaveThePageBlank) {
  const font::Fonts fonts = garamond();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    pdf::Placed run;
  };
  pdf::Placed base = run(fonts, roman, "Hi", 20, 30, 50);
  // Applies one change to a copy of a run that is otherwise drawable, so a blank page can be put
  // down to that change alone.
  auto with = [&](auto change) {
    pdf::Placed r = base;
    change(r);
    return r;
  };
  const Case cases[] = {
      {"no glyphs", with([](pdf::Placed& r) { r.glyphs.clear(); })},
      {"no advances", with([](pdf::Placed& r) { r.advances.clear(); })},
      {"size 0", with([](pdf::Placed& r) { r.size = 0; })},
      {"negative size", with([](pdf::Placed& r) { r.size = -20; })},
      {"size not a number", with([=](pdf::Placed& r) { r.size = nan; })},
      {"infinite size", with([=](pdf::Placed& r) { r.size = inf; })},
      {"x not a number", with([=](pdf::Placed& r) { r.x = nan; })},
      {"y infinite", with([=](pdf::Placed& r) { r.y = inf; })},
      {"far off the page", with([](pdf::Placed& r) { r.x = -1e9; })},
      {"huge and far off", with([](pdf::Placed& r) {
         // Size 500 is above the 100-pixel limit for bitmaps, so this case tests the outline
         // route, while the run before it, at size 20, tests the bitmap one.
         r.size = 500;
         r.x = 1e30;
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pdf::Canvas canvas;
    canvas.placed.push_back(c.run);
    Cache cache;
    EXPECT_TRUE(all_white(draw(canvas, fonts, cache)));
  }
}

TEST(Page, GlyphsPartlyOffThePageDrawTheirPartOnIt) {
  const font::Fonts fonts = garamond();
  pdf::Canvas canvas;
  // An "O" straddling the left edge, and one straddling the bottom.
  canvas.placed.push_back(run(fonts, roman, "O", 40, -8, 60));
  // The baseline lies 10 pixels below the bottom edge, so the lower part of the letter is cut off
  // and its upper part crosses row 199.
  canvas.placed.push_back(run(fonts, roman, "O", 40, 100, 210));
  Cache cache;
  const Art art = draw(canvas, fonts, cache);
  bool left = false;
  bool bottom = false;
  // One inked pixel in the edge column or row is enough. Dropping a glyph as soon as part of it
  // leaves the page would keep both edges white.
  for (std::uint32_t y = 30; y < 60; ++y) left = left || !white(art, 0, y);
  for (std::uint32_t x = 100; x < 130; ++x) bottom = bottom || !white(art, x, 199);
  EXPECT_TRUE(left);
  EXPECT_TRUE(bottom);
}

}  // namespace
}  // namespace typeset::raster
