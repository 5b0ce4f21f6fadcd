// Finished pages and the PDF writer.
//
// A `Canvas` is one finished page as a display list: what is drawn where,
// and nothing else. Page rendering and the contents page fill one per page;
// the PDF writer and the page previews both draw from it, so the meaning of
// every field is fixed here once.
//
// Coordinates: points (1/72 inch), origin at the top-left corner of the sheet
// (the trimmed page plus the bleed when bleed is on), x to the right, y down
// the page. A rectangle is its top-left corner, width and height.
//
// Nothing carries a colour: text, rules, frames and ornaments are black at
// full opacity, pictures keep their own pixels. A canvas holds no fonts or
// pictures either: it names faces by their key and pictures by their name,
// and each drawer resolves them against its own tables. A canvas owns all
// its lists, texts and ornament operations.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "typeset/doc.hpp"
#include "typeset/ornament.hpp"

namespace typeset::pdf {

// One run of glyphs in one face at one size on one baseline. Glyph i has its
// origin at (x + advances[0] + … + advances[i − 1], y); there are no vertical
// advances and no per-glyph offsets.
//
// Producers keep `glyphs`, `advances` and `clusters` the same length, and the
// clusters non-decreasing byte offsets on character boundaries of `text`.
// Drawers still only trust drawn_glyphs() of them.
struct Placed {
  std::vector<std::uint16_t> glyphs{};    // glyph indices in the face's font
  std::vector<double> advances{};         // points at `size`, one per glyph
  std::vector<std::uint32_t> clusters{};  // byte offset in `text` where each glyph's cluster starts
  double width = 0;                       // as the layout measured it; no drawer reads it
  std::string text{};                     // UTF-8, kept for text extraction
  double x = 0;                           // origin of the first glyph, on the baseline
  double y = 0;
  double size = 0;  // font size, points
  doc::Style style{};
  // How readers take the text where a word is drawn in pieces. `word` > 0 on
  // the first of several runs that set one text in parts (capitals and
  // small capitals at two sizes): it and the `word` runs after it are read
  // together, each word of their joined texts as one word. `unread`: the
  // run is drawn but gives readers no text, because another run carries it
  // (a drop initial, read with the rest of its word on the first line).
  // `unread` first: it fits beside `style`, where `word` would add to the
  // size of every run a book lays out.
  bool unread = false;
  std::uint32_t word = 0;

  bool operator==(const Placed&) const = default;
};

// How many glyphs of a run the drawers draw: a run whose lists disagree in
// length is cut to the shorter of glyphs and advances.
inline std::size_t drawn_glyphs(const Placed& run) {
  return std::min(run.glyphs.size(), run.advances.size());
}

// A rectangle filled black: rules and rule segments.
struct Rule {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  bool operator==(const Rule&) const = default;
};

// The outline of a rectangle, `weight` points thick. The PDF centres the line
// on the edges; the previews draw it inside the rectangle.
struct Frame {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double weight = 0;

  bool operator==(const Frame&) const = default;
};

// A picture scaled to fill the box exactly. `name` is the name under which
// the job loaded it; an unknown name, or a box without a positive width and
// height, is skipped by both drawers.
struct Picture {
  std::string name{};
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  bool operator==(const Picture&) const = default;
};

// A clickable area of the PDF; never drawn.
struct Link {
  std::string href{};
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  bool operator==(const Link&) const = default;
};

// A vector ornament, filled black with the non-zero winding rule. An
// operation point (px, py) lands at (x + px × scale, y + py × scale). The
// operations are copied in, so the canvas does not depend on the ornament map.
struct Art {
  std::vector<ornament::Op> ops{};
  double x = 0;
  double y = 0;
  double scale = 0;

  bool operator==(const Art&) const = default;
};

// One finished page. Producers only append; each list keeps its order of
// adding. Drawing order within a page (later covers earlier):
//  - PDF: link annotations, then pictures, glyph runs, art, frames, rules;
//  - previews: pictures, glyph runs, rules, frames, art; links are ignored.
// A canvas with six empty lists is a blank page.
struct Canvas {
  std::vector<Placed> placed{};
  std::vector<Rule> rules{};
  std::vector<Art> art{};
  std::vector<Picture> pictures{};
  std::vector<Frame> frames{};
  std::vector<Link> links{};

  bool operator==(const Canvas&) const = default;
};

// ---------------------------------------------------------------------------
// The PDF writer follows here.

}  // namespace typeset::pdf
