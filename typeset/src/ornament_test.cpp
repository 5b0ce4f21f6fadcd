/*
 * Feeds small SVG texts to the ornament reader and compares the operations it returns, from single
 * numbers and attributes up to whole groups and folders. The expected values pin a deliberately
 * narrow dialect: elements and attributes are found by matching text, so a name can match inside a
 * longer one, and input that can't be read falls back to a default or draws nothing. Table rows
 * stand alone and run in a loop under a trace that names the row. The folder tests write their own
 * files into a temporary directory, while the last test reads the ornaments in the resource
 * folder.
 */
#include "typeset/ornament.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace typeset::ornament {
namespace {

using Ops = std::vector<Op>;

// The path data is pasted in without escaping, so it must not contain a double quote. There is no
// group around the path, so its coordinates come back untransformed.
std::string svg_path(const std::string& d) {
  return "<svg viewBox=\"0 0 100 100\"><path d=\"" + d + "\"/></svg>";
}

TEST(OrnamentArt, KnowsTheBuiltinsByExactName) {
  struct Case {
    std::string name;
    std::optional<std::string> file;
    double width_em;
  };
  // The name and the file stem can differ: "dinkus" lives in dots.svg, and "dots" itself is not a
  // name. The last five rows check that case, a trailing space, the empty name and "none" all give
  // no ornament.
  const std::vector<Case> cases = {
      {"fleuron", "fleuron.svg", 1.3},
      {"asterism", "asterism.svg", 1.6},
      {"star", "star.svg", 1.1},
      {"diamond", "diamond.svg", 8},
      {"rule", "rule.svg", 7},
      {"dinkus", "dots.svg", 3.2},
      {"asterisk", "asterisk.svg", 1.0},
      {"vine", "vine.svg", 8},
      {"classicBand", "fleuron2.svg", 12},
      {"classicBand2", "classic2.svg", 12},
      {"modernBand", "diamond2.svg", 12},
      {"modernBand2", "modern2.svg", 12},
      {"literaryBand", "book.svg", 12},
      {"literaryBand2", "literary2.svg", 12},
      {"romanceBand", "heart.svg", 12},
      {"romanceBand2", "romance2.svg", 12},
      {"thrillerBand", "branches.svg", 12},
      {"thrillerBand2", "thriller2.svg", 12},
      {"scifiBand", "circuit.svg", 12},
      {"scifiBand2", "scifi2.svg", 12},
      {"fantasyBand", "starvine.svg", 12},
      {"fantasyBand2", "fantasy2.svg", 12},
      {"none", std::nullopt, 0},
      {"", std::nullopt, 0},
      {"Fleuron", std::nullopt, 0},
      {"fleuron ", std::nullopt, 0},
      {"dots", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = art(c.name);
    // Both sides must agree on presence before either optional is read. Rows without a file end at
    // the next line.
    ASSERT_EQ(got.has_value(), c.file.has_value());
    if (!got) continue;
    EXPECT_EQ(got->file, *c.file);
    EXPECT_EQ(got->width_em, c.width_em);
  }
  // 22 is the number of rows above that have a file, so a new built-in needs a row there and a new
  // count here. The front and back checks tie the order of the names to the order of the table.
  EXPECT_EQ(builtin_names().size(), 22u);
  EXPECT_EQ(builtin_names().front(), "fleuron");
  EXPECT_EQ(builtin_names().back(), "fantasyBand2");
}

TEST(OrnamentNumbers, ReadOnlyWholeFiniteDecimals) {
  struct Case {
    std::string text;
    std::optional<double> value;
  };
  // The two ends of the exponent range are treated differently: 1e-999 is too small for a double
  // and reads as 0, while 1e999 is too large and is refused. The text must be a number from end to
  // end, so a space or a unit on either side refuses it too.
  const std::vector<Case> cases = {
      {"5", 5},
      {"5.", 5},
      {".5", 0.5},
      {"+5", 5},
      {"-5.25", -5.25},
      {"1e2", 100},
      {"1E-2", 0.01},
      {"1e+2", 100},
      {"1e-999", 0},
      {"0.5e-400", 0},
      {"", std::nullopt},
      {".", std::nullopt},
      {"+", std::nullopt},
      {"+-5", std::nullopt},
      {"1e", std::nullopt},
      {"e5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"5px", std::nullopt},
      {"0x10", std::nullopt},
      {"0.5.5", std::nullopt},
      {"inf", std::nullopt},
      {"-Infinity", std::nullopt},
      {"NaN", std::nullopt},
      {"1e999", std::nullopt},
      {"1e99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    // The quotes make leading and trailing spaces visible in a failure message.
    SCOPED_TRACE("'" + c.text + "'");
    EXPECT_EQ(read_number(c.text), c.value);
  }
}

TEST(OrnamentParse, ViewBox) {
  struct Case {
    std::string svg;
    double width;
    double height;
  };
  // Width and height are the third and fourth numbers that can be read, and each falls back to 100
  // on its own. In "0 0 1e999 7" the overflowing piece is skipped, so 7 moves up to be the width
  // and the height is missing. With commas the whole value is one unreadable piece, which leaves
  // both at 100.
  const std::vector<Case> cases = {
      {R"~(<svg viewBox="0 0 200 50"></svg>)~", 200, 50},
      {R"~(<svg viewBox="0,0,200,50"></svg>)~", 100, 100},  // commas do not separate
      {R"~(<svg viewBox="10 10 200"></svg>)~", 200, 100},   // offset ignored, height missing
      {R"~(<svg viewBox="0 0 x 30 40"></svg>)~", 30, 40},   // unreadable pieces are skipped
      {R"~(<svg viewBox='0 0 200 50'></svg>)~", 100, 100},  // only double quotes count
      {R"~(<svg viewBox="0 0 0 50"></svg>)~", 100, 50},     // a zero size counts as missing
      {R"~(<svg viewBox="0 0 -20 -1"></svg>)~", 100, 100},
      {R"~(<svg viewBox="0 0 inf nan"></svg>)~", 100, 100},
      {R"~(<svg viewBox="0 0 1e999 7"></svg>)~", 7, 100},
      {R"~(<svg viewBox="0 0 30 40)~", 30, 40},  // unterminated: to the end
      {"", 100, 100},
      {"not svg at all", 100, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.svg);
    const auto o = parse(c.svg);
    EXPECT_EQ(o.width, c.width);
    EXPECT_EQ(o.height, c.height);
    // None of these texts holds a path, circle or rect, so a view box alone must yield no
    // operations.
    EXPECT_TRUE(o.ops.empty());
  }
}

TEST(OrnamentParse, PathData) {
  struct Case {
    std::string name;
    std::string d;
    Ops ops;
  };
  // Numbers collect until a command can use them, and pairs after a move's first become lines. In
  // "m 10 10 5 0 0 5 z l 1 1" the steps add up to (15, 10) and (15, 15), z goes back to (10, 10),
  // and the last line ends at (11, 11). Any letter starts a new command, even the e of an
  // exponent: "M 1e5 2" leaves M with the single number 1, which is no pair, and gives 5 and 2 to
  // an unknown command that draws nothing.
  const std::vector<Case> cases = {
      {"signs without spaces", "M10-5L20,5", {MoveTo{10, -5}, LineTo{20, 5}}},
      {"relative move, implicit lines, close",
       "m 10 10 5 0 0 5 z l 1 1",
       {MoveTo{10, 10}, LineTo{15, 10}, LineTo{15, 15}, Close{}, LineTo{11, 11}}},
      {"extra curve numbers dropped",
       "M 0 0 C 1 1 2 2 3 3 4 4",
       {MoveTo{0, 0}, CubicTo{1, 1, 2, 2, 3, 3}}},
      {"relative curve from its start point",
       "M 10 10 c 1 1 2 2 3 3 1 0",
       {MoveTo{10, 10}, CubicTo{11, 11, 12, 12, 13, 13}}},
      {"two relative curves chain",
       "m 0 0 c 0 0 0 0 1 1 0 0 0 0 1 1",
       {MoveTo{0, 0}, CubicTo{0, 0, 0, 0, 1, 1}, CubicTo{1, 1, 1, 1, 2, 2}}},
      {"unknown commands draw nothing",
       "M 0 0 H 10 V 10 Q 1 2 3 4 A 1 1 0 0 1 5 5 Z",
       {MoveTo{0, 0}, Close{}}},
      {"move needs a whole pair", "M 5 L 1 2", {LineTo{1, 2}}},
      {"odd number left over is dropped", "M 1 2 L 3 4 5", {MoveTo{1, 2}, LineTo{3, 4}}},
      {"numbers before the first command go to it", "7 8 M 1 2", {MoveTo{7, 8}, LineTo{1, 2}}},
      {"close empties the numbers",
       "M 1 1 3 3 Z 9 9 Z",
       {MoveTo{1, 1}, LineTo{3, 3}, Close{}, Close{}}},
      {"exponent splits into a command", "M 1e5 2", {}},
      {"exponent splits: numbers after it", "M 0 0 L 1e5 2", {MoveTo{0, 0}}},
      {"two points name a command", "M 1 2 L 0.5.5 7 8", {MoveTo{1, 2}}},
      {"inf and nan never survive", "M inf 1 2 nan 3 4", {}},
      {"sign with decimals", "M-.5-1.5L+2 +3", {MoveTo{-0.5, -1.5}, LineTo{2, 3}}},
      {"close returns to subpath start",
       "M 5 5 L 9 9 Z l 1 0",
       {MoveTo{5, 5}, LineTo{9, 9}, Close{}, LineTo{6, 5}}},
      {"empty data", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse(svg_path(c.d)).ops, c.ops);
  }
}

TEST(OrnamentParse, ElementsAndTheirOrder) {
  struct Case {
    std::string name;
    std::string svg;
    Ops ops;
  };
  // A circle is drawn as four cubic curves, and k is the radius 2 times the usual factor for a
  // quarter circle. Each control point lies k along the tangent from its end point, about 1.1046
  // here, so the first one is (7, 6.1046). The outline starts at (cx + r, cy) = (7, 5) and passes
  // (5, 7), (3, 5) and (5, 3) before it returns.
  const double k = 2 * 0.552284749831;
  const Ops circle = {MoveTo{7, 5},
                      CubicTo{7, 5 + k, 5 + k, 7, 5, 7},
                      CubicTo{5 - k, 7, 3, 5 + k, 3, 5},
                      CubicTo{3, 5 - k, 5 - k, 3, 5, 3},
                      CubicTo{5 + k, 3, 7, 5 - k, 7, 5},
                      Close{}};
  // Expected result for a drawing with both shapes: the circle's operations come first, then the
  // rect's four corners from (1, 2) to (1 + 3, 2 + 4).
  Ops circle_then_rect = circle;
  for (const Op& op : Ops{MoveTo{1, 2}, LineTo{4, 2}, LineTo{4, 6}, LineTo{1, 6}, Close{}}) {
    circle_then_rect.push_back(op);
  }
  // Holds one MoveTo only, although its case has two path elements. The first has no data of its
  // own and picks up the d of the second, which must not then be drawn again.
  Ops path_then_circle = {MoveTo{0, 0}};
  path_then_circle.insert(path_then_circle.end(), circle.begin(), circle.end());
  // A shape with a missing or zero size adds no operations, not even a Close. The attribute name
  // is matched as plain text, so the d at the end of id is taken when it comes before the real
  // one.
  const std::vector<Case> cases = {
      {"circle", R"~(<circle cx="5" cy="5" r="2"/>)~", circle},
      {"circle without r", R"~(<circle cx="5" cy="5"/>)~", {}},
      {"circle with r 0", R"~(<circle cx="5" cy="5" r="0"/>)~", {}},
      {"rect",
       R"~(<rect x="1" y="2" width="3" height="4"/>)~",
       {MoveTo{1, 2}, LineTo{4, 2}, LineTo{4, 6}, LineTo{1, 6}, Close{}}},
      {"rect without height", R"~(<rect x="1" y="2" width="10"/>)~", {}},
      {"rect corner radii are not drawn",
       R"~(<rect rx="9" x="1" y="2" width="3" height="4"/>)~",
       // rx comes first, so x reads 9: the name matches at the tail of rx.
       {MoveTo{9, 2}, LineTo{12, 2}, LineTo{12, 6}, LineTo{9, 6}, Close{}}},
      {"paths before circles before rects",
       R"~(<rect x="1" y="2" width="3" height="4"/><circle cx="5" cy="5" r="2"/><path d="M0 0"/>)~",
       [&] {
         // The text has the rect first and the path last; the result is ordered by kind of
         // element, not by position.
         Ops o = {MoveTo{0, 0}};
         o.insert(o.end(), circle_then_rect.begin(), circle_then_rect.end());
         return o;
       }()},
      {"path attribute matched in id", R"~(<path id="M1 1" d="M5 5"/>)~", {MoveTo{1, 1}}},
      {"path without data", R"~(<path fill="black"/><circle cx="5" cy="5" r="2"/>)~", circle},
      {"path text runs on to the next path",
       R"~(<path/><circle cx="5" cy="5" r="2"/><path d="M0 0"/>)~", path_then_circle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse(c.svg).ops, c.ops);
  }
}

TEST(OrnamentParse, NumberAttributeMatching) {
  struct Case {
    std::string element;
    std::string name;
    double value;
  };
  // The first place where the name is followed directly by an equals sign and a double quote wins,
  // so "width" finds the tail of stroke-width and reads 2. Spaces around the equals sign or single
  // quotes prevent a match. A missing or unreadable value gives 0, but a missing closing quote
  // still lets the 7 be read.
  const std::vector<Case> cases = {
      {R"~(<rect rx="3" x="5")~", "x", 3},
      {R"~(<rect stroke-width="2" width="10")~", "width", 2},
      // "fill-rule" ends in e, not r: r needs `r="` and only the real r matches.
      {R"~(<circle fill-rule="evenodd" r="4")~", "r", 4},
      {R"~(<circle r = "4")~", "r", 0},
      {R"~(<circle r='4')~", "r", 0},
      {R"~(<circle r="4px")~", "r", 0},
      {R"~(<circle r="nan")~", "r", 0},
      {R"~(<circle r="1e400")~", "r", 0},
      {R"~(<circle r="7)~", "r", 7},
      {R"~(<circle cx="1")~", "r", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element + " " + c.name);
    EXPECT_EQ(number_attr(c.element, c.name), c.value);
  }
}

// First MoveTo of the drawing, for the transform cases.
std::pair<double, double> first_point(const std::string& svg) {
  const auto o = parse(svg);
  // NaN is unequal to every number, so a drawing that is empty or doesn't start with a move fails
  // the comparison instead of passing as some point. The empty check must come before front() is
  // called.
  if (o.ops.empty()) return {std::nan(""), std::nan("")};
  const auto* m = std::get_if<MoveTo>(&o.ops.front());
  if (m == nullptr) return {std::nan(""), std::nan("")};
  return {m->x, m->y};
}

TEST(OrnamentParse, GroupTransforms) {
  struct Case {
    std::string name;
    std::string svg;
    double x;
    double y;
  };
  // Functions apply from right to left, as in SVG. "translate(10) scale(2)" takes (1, 1) to (2, 2)
  // and then to (12, 2), while "scale(2) translate(10)" goes through (11, 1) to (22, 2). A single
  // number moves x only but scales both axes. Only the outer group's transform counts for the
  // content of nested groups.
  const std::vector<Case> cases = {
      {"translate then scale", R"~(<g transform="translate(10) scale(2)"><path d="M1 1"/></g>)~",
       12, 2},
      {"scale then translate", R"~(<g transform="scale(2) translate(10)"><path d="M1 1"/></g>)~",
       22, 2},
      {"rotate by 90", R"~(<g transform="rotate(90)"><path d="M1 0"/></g>)~", 6.123233995736766e-17,
       1},
      {"rotate centre ignored", R"~(<g transform="rotate(90, 5, 5)"><path d="M1 0"/></g>)~",
       6.123233995736766e-17, 1},
      {"translate with comma", R"~(<g transform="translate(3,4)"><path d="M1 1"/></g>)~", 4, 5},
      {"scale two values", R"~(<g transform="scale(2 3)"><path d="M1 1"/></g>)~", 2, 3},
      {"unknown function is identity",
       R"~(<g transform="skewX(30) translate(1 1)"><path d="M1 1"/></g>)~", 2, 2},
      {"no numbers is identity", R"~(<g transform="translate()"><path d="M1 1"/></g>)~", 1, 1},
      {"unclosed function stops", R"~(<g transform="translate(1 1) scale(2"><path d="M1 1"/></g>)~",
       2, 2},
      {"space before the parenthesis", R"~(<g transform="translate (5 0)"><path d="M1 1"/></g>)~",
       6, 1},
      {"circle through the transform", R"~(<g transform="translate(10 0)"><circle r="1"/></g>)~",
       11, 0},
      {"group without transform", R"~(<g><path d="M1 1"/></g>)~", 1, 1},
      {"inner group ignored", R"~(<g><g transform="scale(2)"><path d="M1 1"/></g></g>)~", 1, 1},
      {"inner transform never reaches outer content",
       R"~(<g transform="translate(5)"><g transform="scale(2)"><path d="M1 1"/></g></g>)~", 6, 1},
      {"glyph is not a group", R"~(<glyph transform="scale(9)"><path d="M1 1"/></glyph>)~", 1, 1},
      {"self-closed empty group is not a group", R"~(<g/><path d="M1 1"/>)~", 1, 1},
      {"start tag without its end is text", R"~(<path d="M1 1"/><g transform="scale(3)")~", 1, 1},
      {"group without end tag runs to the end", R"~(<g transform="scale(3)"><path d="M1 1"/>)~", 3,
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [x, y] = first_point(c.svg);
    // The comparison is exact, which is why the rotation rows expect 6.123233995736766e-17 rather
    // than 0: that is the cosine of 90 degrees once pi has been rounded to a double.
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST(OrnamentParse, GroupsComeFirstThenOutsideText) {
  // The outside path stands first in the text but is drawn last; text after
  // an inner end tag is outside every group.
  const auto o = parse(
      R"~(<path d="M1 1"/><g transform="translate(10)"><path d="M2 2"/><g><path d="M3 3"/></g>)~"
      R"~(<path d="M4 4"/></g><g transform="scale(2)"><path d="M5 5"/></g>)~");
  // The inner end tag already closes the translated group, so (2, 2) and (3, 3) move by 10 in x
  // but (4, 4) doesn't. The second group doubles (5, 5) to (10, 10). The two outside points
  // follow, unchanged and in text order.
  const Ops want = {MoveTo{12, 2}, MoveTo{13, 3}, MoveTo{10, 10}, MoveTo{1, 1}, MoveTo{4, 4}};
  EXPECT_EQ(o.ops, want);
}

// Gives each test an empty directory of its own under the system's temporary folder and removes it
// afterwards. The test's name is part of the path, so tests of this fixture don't see each other's
// files.
class OrnamentFolder : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("quill-ornament-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut off may have left files under the same name, and these would change what
    // load_all finds. Removing a path that doesn't exist is not an error.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps the bytes as given, which the malformed UTF-8 cases depend on. The stream
    // is a temporary, so the file is flushed and closed by the end of this statement and can be
    // read back at once.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::filesystem::path dir_;
};

TEST_F(OrnamentFolder, LeavesOutMissingAndNonUtf8Files) {
  write("fleuron.svg", R"~(<svg viewBox="0 0 10 20"><path d="M1 1 L2 2"/></svg>)~");
  write("dots.svg", "<svg><path d=\"M1 1\"/>\xff</svg>");          // not UTF-8
  write("star.svg", "<svg><path d=\"M1 1\"/>\xed\xa0\x80</svg>");  // a surrogate
  write("asterisk.svg", "<svg><path d=\"M1 1\"/>\xc3");            // cut short
  write("vine.svg", "<svg><path d=\"M1 1\"/>caf\xc3\xa9</svg>");   // é is fine
  // Well-formed, but its name belongs to no built-in, so it must not appear in the map.
  write("unrelated.svg", R"~(<svg><path d="M1 1"/></svg>)~");
  const auto map = load_all(dir_);
  // The map is keyed by ornament name, not by file name: dots.svg would appear as "dinkus". This
  // count is what shows that the three malformed files, the unrelated one and the built-ins
  // without a file were left out.
  ASSERT_EQ(map.size(), 2u);
  ASSERT_TRUE(map.count("fleuron"));
  EXPECT_EQ(map.at("fleuron").width, 10);
  EXPECT_EQ(map.at("fleuron").height, 20);
  EXPECT_EQ(map.at("fleuron").ops.size(), 2u);
  EXPECT_TRUE(map.count("vine"));
}

TEST_F(OrnamentFolder, MissingFolderGivesEmptyMap) {
  // SetUp creates only dir_ itself, so this subfolder doesn't exist. The result is an empty map
  // rather than an exception.
  EXPECT_TRUE(load_all(dir_ / "nowhere").empty());
}

// Every built-in must load, draw something, and stay inside its view box:
// ink outside the box would overlap the text around the ornament.
TEST(OrnamentBuiltins, AllLoadAndStayInsideTheirBox) {
  const auto map = load_all(std::filesystem::path(QUILL_RESOURCES) / "ornaments");
  // A built-in whose file is missing or isn't valid UTF-8 is left out of the map, so it shows up
  // here as a lower count.
  ASSERT_EQ(map.size(), 22u);
  for (auto name : builtin_names()) {
    SCOPED_TRACE(std::string(name));
    ASSERT_TRUE(map.count(std::string(name)));
    const auto& o = map.at(std::string(name));
    EXPECT_FALSE(o.ops.empty());
    // Allows for rounding in the transform and circle arithmetic, in proportion to the larger
    // side: a box of 100 by 50 tolerates 0.0001 unit.
    const double slack = 1e-6 * std::max(o.width, o.height);
    auto inside = [&](double x, double y) {
      // Written as conditions that must hold, so a NaN coordinate fails too.
      EXPECT_TRUE(x >= -slack && x <= o.width + slack && y >= -slack && y <= o.height + slack)
          << "(" << x << ", " << y << ") outside " << o.width << " x " << o.height;
    };
    std::size_t moves = 0;
    for (const auto& op : o.ops) {
      if (const auto* m = std::get_if<MoveTo>(&op)) {
        inside(m->x, m->y);
        ++moves;
      } else if (const auto* l = std::get_if<LineTo>(&op)) {
        inside(l->x, l->y);
      } else if (const auto* c = std::get_if<CubicTo>(&op)) {
        // A cubic curve stays within the hull of its end and control points, so checking the
        // points is enough to keep the ink inside. It is stricter than needed: a control point
        // outside the box fails even if the curve itself stays within.
        inside(c->x1, c->y1);
        inside(c->x2, c->y2);
        inside(c->x, c->y);
      }
    }
    // A drawing that starts without a MoveTo would begin at an undefined point.
    EXPECT_TRUE(std::holds_alternative<MoveTo>(o.ops.front()));
    EXPECT_GT(moves, 0u);
  }
}

}  // namespace
}  // namespace typeset::ornament
