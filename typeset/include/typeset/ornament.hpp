// Ornaments: the small vector drawings set under chapter headings, at scene
// breaks, on part pages and in chapter frames.
//
// The engine knows 22 built-in ornaments by name (art), loads their SVG files
// from the print resources folder (load_all) and reads a small subset of SVG
// into path operations (parse). The same reader takes the custom ornament
// files a book brings in its bundle. The reader matches fixed pieces of text;
// it is deliberately not an XML parser, so its quirks (no nested groups,
// attribute names matched anywhere) are part of what a drawing may rely on.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace typeset::ornament {

// Start a new subpath at (x, y).
struct MoveTo {
  double x = 0;
  double y = 0;
  bool operator==(const MoveTo&) const = default;
};

// Straight line from the current point to (x, y).
struct LineTo {
  double x = 0;
  double y = 0;
  bool operator==(const LineTo&) const = default;
};

// Cubic Bézier from the current point through control points 1 and 2 to (x, y).
struct CubicTo {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  double x = 0;
  double y = 0;
  bool operator==(const CubicTo&) const = default;
};

// Close the current subpath.
struct Close {
  bool operator==(const Close&) const = default;
};

// One path operation; the variant index (0 to 3) is the operation's tag.
using Op = std::variant<MoveTo, LineTo, CubicTo, Close>;

// A drawing in view-box units: (0, 0) is its top-left corner, y grows down,
// and every group transform has already been applied to the points. The view
// box origin is not kept. Drawers fill all operations as one path with the
// non-zero winding rule.
struct Ornament {
  std::vector<Op> ops;
  double width = 100;
  double height = 100;
};

// The ornament map of a job: built-ins under their names, custom files under
// their file names. Transparent comparison allows lookups by string_view.
using Ornaments = std::map<std::string, Ornament, std::less<>>;

// A built-in ornament: its file in the ornaments folder and its drawn width
// in em of the size it is set at.
struct Builtin {
  std::string_view file;
  double width_em = 0;
};

// The built-in ornament of a look's ornament name, compared exactly; none for
// any other name ("none" and "" included).
std::optional<Builtin> art(std::string_view name);

// The names of the built-ins, in the order load_all visits them.
const std::vector<std::string_view>& builtin_names();

// Reads and parses every built-in from `folder`. A file that is missing or
// not valid UTF-8 leaves its name out of the map, silently: the layout then
// draws nothing where that ornament is named.
Ornaments load_all(const std::filesystem::path& folder);

// Reads an SVG text. Never fails: whatever the reader does not recognise is
// skipped, and a text without recognised elements gives no operations.
Ornament parse(std::string_view svg);

// The number in the first `name="…"` of `element`. The name is matched
// anywhere, also as the tail of a longer attribute name (x matches in rx="…",
// width in stroke-width="…"), whichever comes first. A missing attribute or a
// value that does not read as a number gives 0.
double number_attr(std::string_view element, std::string_view name);

// A whole text read as a decimal number: optional sign, digits with an
// optional point, optional exponent. Values that are not finite (inf, nan,
// or too large for a double) do not read.
std::optional<double> read_number(std::string_view text);

}  // namespace typeset::ornament
