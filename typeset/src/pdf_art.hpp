// Ornaments in the PDF. A book repeats a few ornaments on many pages (scene
// breaks, chapter openers), each a path of hundreds of curves: each
// distinct path is written once, as a form, and every page that shows it
// places the form with a transformation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "pdf_syntax.hpp"
#include "typeset/pdf.hpp"

namespace typeset::pdf::art {

using Ops = std::vector<ornament::Op>;

// The points of the ornament at its place on the page, y turned up from
// the foot of a sheet `height` high, two numbers a point in operation
// order; false, with the ornament left out, when there are no operations or
// a point is not drawable.
bool placed_points(const Art& art, double height, std::vector<double>& points);

// Whether an ornament that can be drawn is drawn through a form: not when
// its scale is too small to write exactly (or zero, which no reader can
// place), or its own points are too large to; those are written into the
// page as they are.
bool as_form(const Art& art);

// The path operators of `ops` with the points given, then a non-zero fill.
void fill(std::string& out, const Ops& ops, const std::vector<double>& points);

// The forms of one file, by their path, in order of first use.
class Forms {
 public:
  // The index of the form for `ops`, added if it is new.
  std::size_t add(const Ops& ops);
  // The index of a form added before.
  std::size_t find(const Ops& ops) const;
  const std::vector<const Ops*>& paths() const { return paths_; }

 private:
  std::vector<const Ops*> paths_;
  std::unordered_multimap<std::uint64_t, std::size_t> by_hash_;
};

// The body of the form object for `ops`: the path in the ornament's own
// units, with its bounding box.
std::string form_object(const Ops& ops, syntax::Deflater& deflater);

}  // namespace typeset::pdf::art
