// A run of text shaped in one face, placed for the drawers: what the page
// tests of both drawers build their canvases from.
#pragma once

#include <string>

#include "typeset/font.hpp"
#include "typeset/pdf.hpp"

namespace typeset::testdata {

// `text` shaped at `size` points in `style`, its first glyph at (x, y).
inline pdf::Placed shaped_run(const font::Fonts& fonts,
                              doc::Style style,
                              const std::string& text,
                              double size,
                              double x,
                              double y) {
  const font::Shaped shaped = fonts.shape_with(style, text, size);
  return pdf::Placed{.glyphs = shaped.glyphs,
                     .advances = shaped.advances,
                     .clusters = shaped.clusters,
                     .width = shaped.width,
                     .text = text,
                     .x = x,
                     .y = y,
                     .size = size,
                     .style = style};
}

}  // namespace typeset::testdata
