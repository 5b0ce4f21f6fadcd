// Drawing a preview's pages: on several threads, delivered in page order.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "typeset/book.hpp"
#include "typeset/font.hpp"
#include "typeset/pdf.hpp"
#include "typeset/raster.hpp"
#include "typeset/result.hpp"

namespace typeset::book {

struct Drawing {
  std::span<const pdf::Canvas> canvases;
  const font::Fonts& fonts;
  const raster::Pictures& pictures;
  double width = 0;  // the sheet, points
  double height = 0;
  double ppi = 0;
  std::span<const std::size_t> list;  // page numbers from 1, all inside the book
  const std::filesystem::path& dir;
  const PageCallback& on_page;
  unsigned threads = 1;
};

// Draws the pages of `list` in its order into dir/page_name(n), calling
// `on_page` after each file is written, and returns the names written. With
// more than one thread the pages are drawn ahead by workers, each with its
// own faces and cache, while the calling thread writes the files and makes
// the calls strictly in list order; every byte written is the same as with
// one thread. The first failure in list order ends the drawing: files and
// calls before it stand, nothing after it is written.
Result<std::vector<std::string>> draw_pages(const Drawing& drawing);

}  // namespace typeset::book
