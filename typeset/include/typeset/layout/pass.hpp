// The layout pass and the two-pass driver: a whole book document laid out
// into its finished pages, contents included.
//
// The page geometry depends on the page count (a thicker book gets a wider
// gutter), and the page count on the geometry. The driver breaks the circle
// by laying the book out for a page count estimated from the word count and,
// when the real count needs another geometry, once more for the real count.
// There is never a third pass.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "typeset/doc.hpp"
#include "typeset/font.hpp"
#include "typeset/layout/geometry.hpp"
#include "typeset/layout/sections.hpp"
#include "typeset/ornament.hpp"
#include "typeset/pdf.hpp"
#include "typeset/result.hpp"

namespace typeset::layout {

// A laid-out book: its pages in order, and the geometry they were drawn
// with (the sheet the drawers and the preview's answer must use).
struct Book {
  std::vector<pdf::Canvas> pages{};
  Geometry geometry{};
  std::size_t passes = 0;  // how many layout passes it took: 1 or 2

  bool operator==(const Book&) const = default;
};

// Pages told while a book is being laid out, so that they can be shown
// before the whole book is done. Both are called on the laying-out thread.
struct Progress {
  // A pass begins, with the geometry of its pages. Pages told before it
  // (those of a first pass whose page count fell into another gutter class)
  // are void.
  std::function<void(const Geometry&)> pass{};
  // The next page of the current pass, in order from its first, handed
  // over as soon as nothing later in the pass can change or move it: at
  // once for the pages before the contents, and for every page of a book
  // without contents pages. The finished book keeps an empty canvas in the
  // place of each page handed over; pages from the contents on are left to
  // it.
  std::function<void(pdf::Canvas)> page{};
};

// One layout pass for a book of `pages` pages: the geometry for that count,
// the section walk, page rendering, and the contents pages (when the style
// asks for them) inserted before the first chapter or part page. The only
// failure is the geometry's, "unknown trim size: {}".
Result<Book> pass(const doc::Document& document,
                  const doc::PrintStyle& style,
                  font::Fonts& fonts,
                  std::size_t pages,
                  const ornament::Ornaments& ornaments,
                  const PictureSizes& pictures,
                  unsigned threads = 1,
                  const Progress* progress = nullptr);

// The whole book: a pass for the page count the word count suggests (300
// words a page, at least 24 pages), and a second pass for the real count
// when that falls into another gutter class and so gives another geometry.
// Fails only as `pass` does. With `progress`, each pass is announced and its
// settled pages told as they are made.
Result<Book> lay_out(const doc::Document& document,
                     const doc::PrintStyle& style,
                     font::Fonts& fonts,
                     const ornament::Ornaments& ornaments,
                     const PictureSizes& pictures,
                     unsigned threads = 1,
                     const Progress* progress = nullptr);

}  // namespace typeset::layout
