// Opener frames: the decorative frame of a chapter's opening page.
//
// The print style's chapter frame picks one of a few designs: a rectangle
// around the text block (single, double or dotted), a box, rules, dots or
// bracket corners around the heading, or corner pieces on the text block's
// frame. Everything is drawn as filled rectangles into the canvas's rules;
// the canvas's frames list is not used, so both drawers render frames alike.
//
// Units: points, in page coordinates (origin top-left of the sheet).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "typeset/doc.hpp"
#include "typeset/font.hpp"
#include "typeset/layout/geometry.hpp"
#include "typeset/pdf.hpp"

namespace typeset::layout {

// A rectangle by its edges: left, top, right, bottom.
struct Box {
  double x0 = 0;
  double y0 = 0;
  double x1 = 0;
  double y1 = 0;

  bool operator==(const Box&) const = default;
};

// Where a box side is to be interrupted: the interval [xa, xb] at height y.
// A gap above the top side interrupts the top side, one below the bottom
// side the bottom side (each within one point).
struct Gap {
  double y = 0;
  double xa = 0;
  double xb = 0;

  bool operator==(const Gap&) const = default;
};

// Pushes the four sides of `box` as rules `weight` thick, centred on the
// edges: the top and bottom sides as pieces around the gaps (overlapping
// gaps merge), then the whole left and right sides.
void rules(pdf::Canvas& canvas, const Box& box, std::span<const Gap> gaps, double weight);

// The opener page a frame is drawn on.
struct OpenerPage {
  bool recto = true;            // a right-hand page: binding on the left, bleed on the right
  std::size_t page_number = 0;  // as its folio prints it
  std::string_view heading{};
  std::string_view subheading{};  // "" for none
  double ornament_above = 0;      // room an ornament above the heading takes, gap included
};

// The box around the heading group as it is drawn (an ornament above it,
// every heading line, every subheading line): as wide as its widest line
// with some air, at least ten body sizes, at most the measure, centred on
// the measure.
Box head_box(const OpenerPage& page,
             const doc::PrintStyle& style,
             const font::Fonts& fonts,
             const Geometry& geometry);

// The box around the text block, pushed out by an inset that follows the
// margins but kept clear of the sheet's edges by the line's weight plus a
// safe distance (and the bleed on the outer side).
Box frame_box(const OpenerPage& page, const doc::PrintStyle& style, const Geometry& geometry);

// Draws the chapter frame of `style` on a chapter's opening page; styles the
// engine does not know ("none" included) draw nothing. Runs after the
// chapter art and before the heading.
void opener_frame(pdf::Canvas& canvas,
                  const OpenerPage& page,
                  const doc::PrintStyle& style,
                  const font::Fonts& fonts,
                  const Geometry& geometry);

}  // namespace typeset::layout
