/*
 * Turns ornament paths into PDF path operators, either directly into a page or as a form that
 * pages share. Each route first flattens the operations into a plain list of coordinates, and fill
 * then walks operations and list in step, so both must keep the same order. For the direct route
 * placed_points scales, moves and flips that list; for the shared one Forms gives equal paths one
 * index and form_object writes the path in its own units.
 */
#include "pdf_art.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <variant>

#include "pdf_text.hpp"

namespace typeset::pdf::art {

namespace {

using text::as_float;
using text::drawable;

// The points of `ops` in the ornament's own units, in operation order.
void own_points(const Ops& ops, std::vector<double>& points) {
  // Clearing first lets a caller reuse one vector for many ornaments. A Close adds nothing, so a
  // move, a curve and a close give 2 + 6 = 8 numbers.
  points.clear();
  for (const ornament::Op& op : ops) {
    std::visit(
        [&](const auto& o) {
          using T = std::decay_t<decltype(o)>;
          if constexpr (std::is_same_v<T, ornament::MoveTo> ||
                        std::is_same_v<T, ornament::LineTo>) {
            points.insert(points.end(), {o.x, o.y});
          } else if constexpr (std::is_same_v<T, ornament::CubicTo>) {
            points.insert(points.end(), {o.x1, o.y1, o.x2, o.y2, o.x, o.y});
          }
        },
        op);
  }
}

// The kinds of operation are mixed in as well as the coordinates, since three lines and one curve
// can have the same six numbers. Equal hashes only suggest equal paths; Forms compares the
// operations themselves.
std::uint64_t hash(const Ops& ops) {
  std::uint64_t h = 14695981039346656037ull;
  const auto mix = [&](double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  };
  std::vector<double> points;
  own_points(ops, points);
  for (const ornament::Op& op : ops) mix(static_cast<double>(op.index()));
  for (const double v : points) mix(v);
  return h;
}

}  // namespace

bool placed_points(const Art& art, double height, std::vector<double>& points) {
  own_points(art.ops, points);
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
    points[i] = as_float(art.x + points[i] * art.scale);
    points[i + 1] = as_float(art.y + points[i + 1] * art.scale);
  }
  // The empty check is needed because all_of is true for an empty list. On false the vector holds
  // points that are not yet flipped and must not be drawn.
  if (art.ops.empty() || !std::all_of(points.begin(), points.end(), drawable)) return false;
  // Only the odd places hold y. With a height of 200, a y of 10 at scale 3 and offset 50 becomes
  // 80, then 120 from the foot.
  for (std::size_t i = 1; i < points.size(); i += 2) points[i] = height - points[i];
  return true;
}

bool as_form(const Art& art) {
  // Scales are written with six places: a smaller one would lose digits.
  const double scale = std::fabs(art.scale);
  // Only the size of the scale matters, so -3 passes and turns the ornament over, while 0.0006 is
  // refused. The negated form also refuses NaN.
  if (!(scale >= 0.001 && scale < text::coordinate_limit)) return false;
  std::vector<double> points;
  own_points(art.ops, points);
  return std::all_of(points.begin(), points.end(), drawable);
}

// Reads only the kinds from the operations and takes the coordinates from the list, so the same
// code serves placed points and own points. The list must hold two numbers for each move or line
// and six for each curve.
void fill(std::string& out, const Ops& ops, const std::vector<double>& points) {
  std::size_t i = 0;
  const auto point = [&] {
    syntax::number(out, points[i], 4);
    out += ' ';
    syntax::number(out, points[i + 1], 4);
    out += ' ';
    i += 2;
  };
  for (const ornament::Op& op : ops) {
    std::visit(
        [&](const auto& o) {
          using T = std::decay_t<decltype(o)>;
          if constexpr (std::is_same_v<T, ornament::MoveTo>) {
            point();
            out += "m ";
          } else if constexpr (std::is_same_v<T, ornament::LineTo>) {
            point();
            out += "l ";
          } else if constexpr (std::is_same_v<T, ornament::CubicTo>) {
            point();
            point();
            point();
            out += "c ";
          } else {
            out += "h ";
          }
        },
        op);
  }
  out += "f\n";
}

// Keeps the address of the operations, not a copy, so they must stay in place and unchanged as
// long as this object is used. Adding A, B and an equal copy of A returns 0, 1 and 0.
std::size_t Forms::add(const Ops& ops) {
  const std::uint64_t h = hash(ops);
  const auto [first, last] = by_hash_.equal_range(h);
  for (auto it = first; it != last; ++it) {
    if (*paths_[it->second] == ops) return it->second;
  }
  // The index is the size before the push, so this line must come first.
  by_hash_.emplace(h, paths_.size());
  paths_.push_back(&ops);
  return paths_.size() - 1;
}

std::size_t Forms::find(const Ops& ops) const {
  const auto [first, last] = by_hash_.equal_range(hash(ops));
  for (auto it = first; it != last; ++it) {
    if (*paths_[it->second] == ops) return it->second;
  }
  return 0;  // never: every form drawn was added while the pages were read
}

std::string form_object(const Ops& ops, syntax::Deflater& deflater) {
  std::vector<double> points;
  own_points(ops, points);
  double box[4] = {0, 0, 0, 0};
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
    // The box starts from the first point rather than from zero; otherwise a path between 10 and
    // 20 would get a box reaching back to 0.
    const bool first = i == 0;
    box[0] = first ? points[i] : std::min(box[0], points[i]);
    box[1] = first ? points[i + 1] : std::min(box[1], points[i + 1]);
    box[2] = first ? points[i] : std::max(box[2], points[i]);
    box[3] = first ? points[i + 1] : std::max(box[3], points[i + 1]);
  }
  std::string path;
  fill(path, ops, points);
  // The box is widened a little beyond the points, so rounding in the
  // numbers written never clips the path.
  std::string entries = "/Type /XObject /Subtype /Form /BBox [";
  for (int k = 0; k < 4; ++k) {
    entries += ' ';
    // The first two numbers are the minima and move down, the others move up: a square from 0 to
    // 10 gets -1 -1 11 11.
    syntax::number(entries, box[k] + (k < 2 ? -1 : 1), 4);
  }
  entries += " ] /Filter /FlateDecode";
  return syntax::stream(entries, deflater.deflate(path));
}

}  // namespace typeset::pdf::art
