// Page geometry: sheet size, trim size and the four margins of every page.
//
// All pages of a book share one geometry. It depends on the page count,
// because an automatic gutter widens the inside margin as the book gets
// thicker; the layout driver therefore lays a book out with a page count
// estimated from the word count and, when the real count falls into another
// gutter class, once more with the real count.
#pragma once

#include <cstddef>

#include "typeset/doc.hpp"
#include "typeset/result.hpp"

namespace typeset::layout {

// Eight figures in points. The sheet is the page as written to the PDF or
// drawn in a preview: the trim, plus 0.125 in across and 0.25 in down when
// the book has bleed. The same eight figures, in this order, open the
// `Sheet` a preview returns.
struct Geometry {
  double width = 0;       // sheet width
  double height = 0;      // sheet height
  double trim_width = 0;  // trimmed page
  double trim_height = 0;
  double inside = 0;   // binding side, after the automatic gutter
  double outside = 0;  // fore-edge side
  double top = 0;
  double bottom = 0;

  // The text width of every page; a line's x counts from its left edge.
  double measure() const { return width - inside - outside; }
  // The height of the text block.
  double text_height() const { return height - top - bottom; }

  bool operator==(const Geometry&) const = default;
};

// The gutter class (0 to 4) of a page count: up to 150, 151 to 300, 301 to
// 500, 501 to 700, 701 and more pages.
int gutter_class(std::size_t pages);
// The gutter class of a word count: the class of its whole-number quotient
// by 300, so 45,299 words fall in class 0 and 45,300 in class 1.
int word_gutter_class(std::size_t word_count);

// The geometry of `style`'s page set-up for a book of `pages` pages. Reads
// the trim, margins, bleed and automatic gutter, the body size, the running
// head and folio settings and the chapter frame style. The only failure is
// "unknown trim size: {}" for a trim outside the five sizes; every other
// value, however odd (negative margins, a zero body size), is used as given.
Result<Geometry> geometry(const doc::PrintStyle& style, std::size_t pages);

}  // namespace typeset::layout
