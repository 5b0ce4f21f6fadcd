// The contents page: one line per part, chapter and numbered matter item,
// with the title, a dot leader and the page number flush right, under the
// heading "Contents" in the chapter opener's display type.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "typeset/doc.hpp"
#include "typeset/font.hpp"
#include "typeset/layout/geometry.hpp"
#include "typeset/pdf.hpp"

namespace typeset::layout {

// One line of the contents, in book order.
struct Entry {
  std::string title{};   // the text printed for the entry
  std::size_t page = 0;  // the page number printed for it
  bool part = false;     // a part: flush left, with more space around it

  bool operator==(const Entry&) const = default;
};

// Sets the entries on pages of their own, always an even number of them (an
// empty page closes an odd count); no pages for no entries. `first` is the
// 0-based index in the finished book of the first contents page: it decides
// on which side of each page the binding margin lies. Every run is in the
// roman body face at the body size, except the heading; each page holds only
// glyph runs.
std::vector<pdf::Canvas> set_contents(std::span<const Entry> entries,
                                      const doc::PrintStyle& style,
                                      font::Fonts& fonts,
                                      const Geometry& geometry,
                                      std::size_t first);

}  // namespace typeset::layout
