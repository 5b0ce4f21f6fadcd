// Opener frames.
//
// The frame box sits outside the text block by an inset e of half the
// smallest margin, between 0.12 and 0.3 inch. It is then pulled in so that
// it never comes closer to the sheet's edges than the line's weight plus a
// safe distance (18 pt, or 27 pt on a sheet with bleed), the bleed itself
// not counting as sheet on the outer side. The outer side is the right on a
// recto and the left on a verso.
//
// A dropped folio on the opener page interrupts the single, double and
// dotted frames: the side it meets stops 0.6 folio sizes short of its digits on
// either side.
//
// Corner pieces are given for the top-left corner and mirrored about the
// box's centre lines for the other three, so each piece keeps its distance
// from its own corner.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "typeset/layout/display.hpp"
#include "typeset/layout/frames.hpp"

namespace typeset::layout {
namespace {

constexpr doc::Style kRoman{.bold = false, .italic = false, .role = doc::Role::Body};
constexpr doc::Style kItalic{.bold = false, .italic = true, .role = doc::Role::Body};

// IEEE total order, so a gap that is not a number sorts deterministically.
bool total_less(double a, double b) {
  auto key = [](double v) {
    auto bits = std::bit_cast<std::int64_t>(v);
    return bits ^ static_cast<std::int64_t>(static_cast<std::uint64_t>(bits >> 63) >> 1);
  };
  return key(a) < key(b);
}

void rule(pdf::Canvas& canvas, double x, double y, double width, double height) {
  canvas.rules.push_back(pdf::Rule{.x = x, .y = y, .width = width, .height = height});
}

// One horizontal side at `y` from x0 to x1, interrupted by `intervals`.
void side(pdf::Canvas& canvas,
          std::vector<std::pair<double, double>> intervals,
          double x0,
          double x1,
          double y,
          double weight) {
  std::sort(intervals.begin(), intervals.end(),
            [](const auto& a, const auto& b) { return total_less(a.first, b.first); });
  double cursor = x0;
  for (const auto& [xa, xb] : intervals) {
    if (xa > cursor) rule(canvas, cursor, y, xa - cursor, weight);
    cursor = std::max(cursor, xb);
  }
  if (x1 > cursor) rule(canvas, cursor, y, x1 - cursor, weight);
}

// Squares of side 1.3 w every 4 w along the four sides; a top or bottom
// dot that would touch a gap of its side is left out.
void dots(pdf::Canvas& canvas, const Box& box, double w, std::span<const Gap> gaps = {}) {
  const double d = 1.3 * w;
  const double step = 4 * w;
  // A weight of zero or less would never move along the side.
  if (!(step > 0)) return;
  auto in_gap = [&](double x, bool top) {
    for (const auto& gap : gaps) {
      const bool meets = top ? gap.y < box.y0 + 1 : gap.y > box.y1 - 1;
      if (meets && x + d > gap.xa && x < gap.xb) return true;
    }
    return false;
  };
  for (double x = box.x0; x <= box.x1; x += step) {
    if (!in_gap(x, true)) rule(canvas, x, box.y0 - d / 2, d, d);
    if (!in_gap(x, false)) rule(canvas, x, box.y1 - d / 2, d, d);
    if (x + step == x) break;  // no progress at this magnitude
  }
  for (double y = box.y0; y <= box.y1; y += step) {
    rule(canvas, box.x0, y - d / 2, d, d);
    rule(canvas, box.x1, y - d / 2, d, d);
    if (y + step == y) break;
  }
}

enum class Corner { Bracket, Stepped, Wedge };

// The pieces of the top-left corner, then mirrored to the other three.
void corners(pdf::Canvas& canvas, const Box& b, double w, Corner kind) {
  std::vector<pdf::Rule> pieces;
  auto piece = [&](double x, double y, double width, double height) {
    pieces.push_back(pdf::Rule{.x = x, .y = y, .width = width, .height = height});
  };
  if (kind == Corner::Wedge) {
    // A stepped right triangle whose legs of 20.8 run along both sides;
    // strips at least a point high, however fine the line.
    const double t_height = std::max(w, 1.0);
    for (double t = 0; t < 20.8; t += t_height) {
      piece(b.x0, b.y0 + t - t_height / 2, 20.8 - t, t_height);
    }
  } else {
    piece(b.x0, b.y0 - w, 26, 2 * w);
    piece(b.x0 - w, b.y0, 2 * w, 26);
    piece(b.x0 + 4, b.y0 + 4 - w / 2, 20, w);
    piece(b.x0 + 4 - w / 2, b.y0 + 4, w, 20);
    if (kind == Corner::Stepped) {
      piece(b.x0 + 7.5, b.y0 + 7.5 - w / 2, 14, w);
      piece(b.x0 + 7.5 - w / 2, b.y0 + 7.5, w, 14);
    }
  }
  for (int corner = 0; corner < 4; ++corner) {
    const bool right = corner == 1 || corner == 3;
    const bool bottom = corner >= 2;
    for (const auto& p : pieces) {
      const double x = right ? b.x0 + b.x1 - (p.x + p.width) : p.x;
      const double y = bottom ? b.y0 + b.y1 - (p.y + p.height) : p.y;
      rule(canvas, x, y, p.width, p.height);
    }
  }
}

Box grown(const Box& b, double by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }

std::string decimal(std::size_t n) {
  char buffer[24];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, n);
  return std::string(buffer, r.ptr);
}

double left_edge(const OpenerPage& page, const Geometry& g) {
  return page.recto ? g.inside : g.outside;
}

// Safe distance from the sheet's edges: more on a sheet with bleed.
double safe(const Geometry& g) { return g.height > g.trim_height + 0.5 ? 27 : 18; }

}  // namespace

void rules(pdf::Canvas& canvas, const Box& box, std::span<const Gap> gaps, double weight) {
  const double half = weight / 2;
  std::vector<std::pair<double, double>> top;
  std::vector<std::pair<double, double>> bottom;
  for (const auto& gap : gaps) {
    if (gap.y < box.y0 + 1) top.emplace_back(gap.xa, gap.xb);
    if (gap.y > box.y1 - 1) bottom.emplace_back(gap.xa, gap.xb);
  }
  side(canvas, std::move(top), box.x0, box.x1, box.y0 - half, weight);
  side(canvas, std::move(bottom), box.x0, box.x1, box.y1 - half, weight);
  rule(canvas, box.x0 - half, box.y0, weight, box.y1 - box.y0);
  rule(canvas, box.x1 - half, box.y0, weight, box.y1 - box.y0);
}

Box head_box(const OpenerPage& page,
             const doc::PrintStyle& style,
             const font::Fonts& fonts,
             const Geometry& geometry) {
  const double body = fonts.body_pt();
  const double measure = geometry.measure();
  const double x0 = left_edge(page, geometry);
  const double sink = geometry.top + style.chapter_sink / 100 * geometry.text_height();
  const auto& chapter = style.look.chapter;
  const double heading_size = chapter.size_em * body;
  const HeadingGroup group =
      heading_group(page.heading, page.subheading, style, body, measure, fonts);
  const DisplayFit& head = group.heading;
  // The heading's first baseline stays where an unshrunk heading's would be;
  // its further lines follow at the fitted size.
  double heading_depth = 0;
  if (head.lines.size() > 1) {
    heading_depth = static_cast<double>(head.lines.size() - 1) * display_line_spacing * head.size;
  }
  const double base = sink + page.ornament_above + 0.65 * heading_size + heading_depth;
  double group_width = 0;
  for (const auto& line : head.lines) {
    group_width = std::max(group_width, display_width(line, chapter.letter_case, doc::Role::Chapter,
                                                      fonts, head.size));
  }
  double bottom = base + 0.27 * head.size;
  if (!page.subheading.empty()) {
    const DisplayFit& sub = group.subheading;
    for (const auto& line : sub.lines) {
      group_width = std::max(group_width, fonts.shape_with(kItalic, line, sub.size).width);
    }
    bottom = base + subheading_drop * body + group.subheading_depth() + 0.27 * sub.size;
  }
  // At least ten body sizes wide, never wider than the measure.
  const double half = std::min(measure / 2, std::max(5 * body, 2.4 * body + group_width / 2));
  const double centre = x0 + measure / 2;
  return {centre - half, sink - 0.9 * body, centre + half, bottom + 0.9 * body};
}

Box frame_box(const OpenerPage& page, const doc::PrintStyle& style, const Geometry& g) {
  const double w = style.chapter_frame.weight;
  const double line = style.chapter_frame.style == "frameDouble" ? 2.2 * w : w;
  const double limit = line + safe(g);
  const auto& margins = style.page.margins;
  const double smallest = std::min({g.inside / 72, margins.outside, margins.top, margins.bottom});
  const double inset = std::clamp(smallest * 0.5, 0.12, 0.3) * 72;
  const double bleed_x = g.width - g.trim_width;
  const double bleed_y = (g.height - g.trim_height) * 0.5;
  // The bleed lies on the outer side: the right of a recto, the left of a verso.
  const double left_limit = page.recto ? limit : bleed_x + limit;
  const double right_limit = page.recto ? g.width - bleed_x - limit : g.width - limit;
  const double x0 = left_edge(page, g);
  return {std::max(x0 - inset, left_limit), std::max(g.top - inset, bleed_y + limit),
          std::min(x0 + g.measure() + inset, right_limit),
          std::min(g.top + g.text_height() + inset, g.height - bleed_y - limit)};
}

void opener_frame(pdf::Canvas& canvas,
                  const OpenerPage& page,
                  const doc::PrintStyle& style,
                  const font::Fonts& fonts,
                  const Geometry& geometry) {
  const std::string_view kind = style.chapter_frame.style;
  const double w = style.chapter_frame.weight;
  const double body = fonts.body_pt();
  const double x0 = left_edge(page, geometry);
  const double measure = geometry.measure();

  std::vector<Gap> gaps;
  // Full-page art hides the opener's folio, so there is nothing to leave room for.
  const bool full_page_art =
      style.chapter_art.placement == "fullPage" && !style.chapter_art.file.empty();
  if (style.drop_folio && !full_page_art) {
    // The opener's folio, shaped and placed as the page's folio is.
    const double size = 0.9 * body;
    const double width = fonts.shape_with(kRoman, decimal(page.page_number), size).width;
    const bool outside = style.folio == "top-outside" || style.folio == "bottom-outside";
    const double outside_x = page.recto ? geometry.inside + measure - width : x0;
    const double x = outside ? outside_x : x0 + (measure - width) / 2;
    const double y = style.folio == "top-outside" ? geometry.top : geometry.height;
    gaps.push_back(Gap{.y = y, .xa = x - 0.6 * size, .xb = x + width + 0.6 * size});
  }

  if (kind == "frame") {
    rules(canvas, frame_box(page, style, geometry), gaps, w);
  } else if (kind == "frameDouble") {
    const Box box = frame_box(page, style, geometry);
    rules(canvas, box, gaps, 2.2 * w);
    rules(canvas, grown(box, -4.5), gaps, w);
  } else if (kind == "frameDotted") {
    dots(canvas, frame_box(page, style, geometry), w, gaps);
  } else if (kind == "headBox") {
    rules(canvas, head_box(page, style, fonts, geometry), {}, w);
  } else if (kind == "headRules") {
    const Box box = head_box(page, style, fonts, geometry);
    rule(canvas, box.x0, box.y0 - w / 2, box.x1 - box.x0, w);
    rule(canvas, box.x0, box.y1 - w / 2, box.x1 - box.x0, w);
  } else if (kind == "headDouble") {
    const Box box = head_box(page, style, fonts, geometry);
    rules(canvas, box, {}, w);
    rules(canvas, grown(box, 3.5), {}, 2.2 * w);
  } else if (kind == "headDotted") {
    dots(canvas, head_box(page, style, fonts, geometry), w);
  } else if (kind == "headCorners") {
    corners(canvas, head_box(page, style, fonts, geometry), w, Corner::Bracket);
  } else if (kind == "cornersBracket") {
    corners(canvas, frame_box(page, style, geometry), w, Corner::Bracket);
  } else if (kind == "cornersStepped") {
    corners(canvas, frame_box(page, style, geometry), w, Corner::Stepped);
  } else if (kind == "cornersWedge") {
    corners(canvas, frame_box(page, style, geometry), w, Corner::Wedge);
  }
}

}  // namespace typeset::layout
