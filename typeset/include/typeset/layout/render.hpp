// Page rendering: the sections of a layout pass become the book's finished
// pages.
//
// Everything that depends on where a page falls is decided here: the blank
// and verso picture pages that make chapters start on a right-hand page,
// the opener of each chapter, part, title page and matter item, where each
// page breaks, how a full page is spread vertically, where every line,
// picture, ornament, link area and strike-through lands, the running heads
// and the folios. Pure computation: no files, no errors.
//
// Units: points, in page coordinates (origin at the sheet's top-left
// corner, y down). Recto and verso follow the canvas's index in the output
// (even: recto), never the printed page number.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "typeset/doc.hpp"
#include "typeset/font.hpp"
#include "typeset/layout/contents.hpp"
#include "typeset/layout/geometry.hpp"
#include "typeset/layout/sections.hpp"
#include "typeset/ornament.hpp"
#include "typeset/pdf.hpp"

namespace typeset::layout {

struct Rendered {
  std::vector<pdf::Canvas> pages{};
  std::vector<Entry> entries{};  // the contents, in book order
  // How many pages the front sections produced: the index of the first page
  // made for the first chapter or part (its blank or verso page, when one is
  // inserted before it), or the page count when there is none. The contents
  // go here.
  std::size_t front = 0;
};

// Draws the sections, in order, into pages, and collects the contents
// entries. `leading` and `indent_em` are the job's print style's; every
// other setting comes from each section's own style. Page numbers count
// canvases from 1 and restart at 1 on the first page of the first chapter
// or part, after any blank or verso page inserted before it. The sections
// are taken over: each line's glyphs move into the page that shows it
// rather than being copied, since a book's glyphs are most of its memory.
Rendered render(std::vector<Section> sections,
                const font::Fonts& fonts,
                const Geometry& geometry,
                const doc::Document& document,
                double leading,
                double indent_em,
                const ornament::Ornaments& ornaments,
                const PictureSizes& pictures);

class Renderer;

// Page rendering one section at a time, as a walk hands the sections over:
// `render` is a pager given every section, then finished.
class Pager {
 public:
  Pager(const font::Fonts& fonts,
        const Geometry& geometry,
        const doc::Document& document,
        double leading,
        double indent_em,
        const ornament::Ornaments& ornaments,
        const PictureSizes& pictures);
  ~Pager();
  Pager(const Pager&) = delete;
  Pager& operator=(const Pager&) = delete;

  // Draws the next section onto pages; its lines' glyphs move into them.
  void add(Section& section);
  // The pages drawn so far. A later section adds pages but never changes
  // these.
  std::span<const pdf::Canvas> pages() const;
  // Moves page `i` (of those so far) out, leaving an empty canvas: nothing
  // later reads a page once it is made.
  pdf::Canvas take(std::size_t i);
  // How many of the pages so far lie before the place of the contents
  // pages for certain: all of them until the first chapter or part, the
  // front count from then on.
  std::size_t before_contents() const;
  // The pages, the entries and the front count; the pager is spent.
  Rendered finish();

 private:
  std::unique_ptr<Renderer> renderer_;
};

// Draws the ornament `name` (or `custom`, when its file is set) centred on
// the measure from `x0`, its top at `y`, `scale` × its width in em × `size`
// wide. Returns the y below it, with 2.6 sizes of air; `y` itself when the
// ornament is unknown or not loaded, and then nothing is drawn.
double draw_ornament(pdf::Canvas& canvas,
                     std::string_view name,
                     const doc::CustomOrnament& custom,
                     const ornament::Ornaments& ornaments,
                     const Geometry& geometry,
                     double scale,
                     double size,
                     double x0,
                     double y);

// The drawn height of the chapter ornament of `style` at `size`; 0 when
// there is none to draw.
double chapter_ornament_height(const doc::PrintStyle& style,
                               const ornament::Ornaments& ornaments,
                               double size);

}  // namespace typeset::layout
