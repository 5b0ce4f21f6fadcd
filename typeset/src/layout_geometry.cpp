// Page geometry from the page set-up.
//
// Lengths are inches until the very end, where every figure is multiplied
// by 72. The margins of the page set-up are minimums:
//  - the inside margin may grow to the automatic gutter of the book's page
//    count (only when the set-up asks for it);
//  - the top and bottom margins grow to make room for the running head and
//    the folio, each band sized from the body type plus a minimum distance
//    from the trimmed edge (larger with bleed, where the cut wanders more);
//  - the outside, top and bottom margins grow to leave room for a chapter
//    frame drawn around the text block.
// The inside margin is never raised by the bands or the frame, and the edge
// distance alone raises nothing: it only enters through the two bands.
#include <algorithm>
#include <array>
#include <string_view>

#include "typeset/layout/geometry.hpp"

namespace typeset::layout {
namespace {

struct Trim {
  std::string_view id;
  double width_in;
  double height_in;
};

constexpr std::array<Trim, 5> kTrims{{
    {"5x8", 5, 8},
    {"6x9", 6, 9},
    {"5.25x8", 5.25, 8},
    {"5.5x8.5", 5.5, 8.5},
    {"6.14x9.21", 6.14, 9.21},
}};

// Minimum inside margin of each gutter class, inches.
constexpr std::array<double, 5> kGutterIn{0.625, 0.75, 0.875, 1.0, 1.125};

// Running heads and folios are set at 0.9 of the body size.
constexpr double kFurniture = 0.9;

}  // namespace

int gutter_class(std::size_t pages) {
  if (pages <= 150) return 0;
  if (pages <= 300) return 1;
  if (pages <= 500) return 2;
  if (pages <= 700) return 3;
  return 4;
}

int word_gutter_class(std::size_t word_count) { return gutter_class(word_count / 300); }

Result<Geometry> geometry(const doc::PrintStyle& style, std::size_t pages) {
  const auto& page = style.page;
  const auto* trim = std::find_if(kTrims.begin(), kTrims.end(),
                                  [&](const Trim& t) { return t.id == page.trim_id; });
  if (trim == kTrims.end()) return fail("unknown trim size: " + page.trim_id);

  double inside = page.margins.inside;
  if (page.auto_gutter) {
    inside = std::max(inside, kGutterIn[static_cast<std::size_t>(gutter_class(pages))]);
  }

  const double b = style.body_pt;
  const double edge = page.bleed ? 0.5 : 0.25;
  // One and a half body sizes plus 1.05 furniture sizes above the text.
  const double head =
      style.running_head == "none" ? 0 : (1.5 * b + 1.05 * kFurniture * b) / 72 + edge;
  // 1.87 furniture sizes below it, whatever the folio's position.
  const double foot =
      style.folio == "none" ? 0 : (1.6 * kFurniture * b + 0.27 * kFurniture * b) / 72 + edge;

  const std::string_view frame = style.chapter_frame.style;
  const bool framed = frame.starts_with("frame") || frame.starts_with("corners");
  // The frame's own inset plus its weight and safe distance; 0.25 in more
  // with bleed.
  const double allowance = framed ? (page.bleed ? 0.68 : 0.43) : 0;

  const double outside = std::max(page.margins.outside, allowance);
  const double top = std::max({page.margins.top, head, allowance});
  const double bottom = std::max({page.margins.bottom, foot, allowance});

  const double sheet_w = page.bleed ? trim->width_in + 0.125 : trim->width_in;
  const double sheet_h = page.bleed ? trim->height_in + 0.25 : trim->height_in;

  return Geometry{
      .width = sheet_w * 72,
      .height = sheet_h * 72,
      .trim_width = trim->width_in * 72,
      .trim_height = trim->height_in * 72,
      .inside = inside * 72,
      .outside = outside * 72,
      .top = top * 72,
      .bottom = bottom * 72,
  };
}

}  // namespace typeset::layout
