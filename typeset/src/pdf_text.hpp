// Glyph runs as the PDF writer draws them: which glyphs are drawn, where,
// and which part of the run's text each stands for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "typeset/pdf.hpp"

namespace typeset::pdf::text {

// Positions beyond this are left out: nothing on a book page comes near
// it, and it keeps every number the writer prints small and exact.
inline constexpr double coordinate_limit = 4'000'000;

// Values are taken as 32-bit floats; a finite double can overflow one.
inline double as_float(double v) { return static_cast<double>(static_cast<float>(v)); }
bool drawable(double v);

// `s` with every invalid sequence replaced by U+FFFD and NULs dropped.
std::string clean_utf8(std::string_view s);

// A piece of the run's text, [begin, end) in bytes, and how many drawn
// glyphs show it.
struct Cluster {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t glyphs = 0;
};

// One run ready to draw. Reused from run to run, so that a page of words
// does not allocate for each word.
struct Run {
  // The drawn glyphs in drawing order, each with its pen position.
  std::vector<std::uint16_t> glyphs;
  std::vector<double> xs;
  double y = 0;
  double end = 0;  // the pen after the run's last glyph
  // With text: the cluster of each drawn glyph. Without (a run whose text is
  // empty or not UTF-8), readers get each glyph's text from the font.
  bool with_text = false;
  std::vector<std::size_t> cluster_of;
  std::vector<Cluster> clusters;

  // Scratch, per glyph of the run.
  std::vector<std::uint8_t> keep;
  std::vector<std::size_t> starts;
  std::vector<std::size_t> group;
};

// Fills `out` with `run` in a face of `glyph_count` glyphs. Glyphs the face
// lacks and glyphs whose position is not drawable are left out; no glyph at
// all when the run's origin is not drawable.
//
// A soft hyphen where the line is not broken is no part of what a reader
// sees: the shaper's invisible glyph for it (one without advance) is left
// out, and its text is given to no cluster, so a copied word reads whole.
// The hyphen of a broken line is a run of its own and is drawn.
//
// The text is cut into clusters as the shaper's `clusters` say: each stretch
// of glyphs with one start is a cluster reaching to the next start (the last
// one to the end of the text); leading text joins the first cluster, and a
// cluster whose glyphs were all left out joins the one before it. Starts that
// fall from glyph to glyph are right-to-left text, read the same way in text
// order. Starts that go both ways, or that do not fall on characters, give
// one cluster for the whole run.
void read_run(Run& out, const Placed& run, std::size_t glyph_count);

}  // namespace typeset::pdf::text
