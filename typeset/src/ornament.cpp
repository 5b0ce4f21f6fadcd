// Ornaments: the built-in table, loading, and the small SVG reader.
//
// The reader searches for fixed pieces of text instead of building an element
// tree. That keeps it tiny and predictable for the drawings it was made for,
// and its odd corners are kept on purpose because existing custom ornament
// files render the way they do because of them:
//
//  - Groups do not nest. A group's content ends at the first "</g>", so an
//    inner group's start tag is ignored and only the outer transform applies;
//    text after an inner "</g>" counts as outside every group.
//  - Pieces are drawn group by group, then the text outside groups; within a
//    piece all paths come first, then circles, then rectangles.
//  - An attribute is found by its name followed by `="` anywhere in the
//    element's text, so `x` also matches inside `rx="…"`.
//  - Path data knows M, L, C and Z (and their relative forms); other commands
//    draw nothing and swallow their numbers. Every ASCII letter separates
//    tokens, so exponents never survive in path data: 1e5 is 1, e, 5.
//
// Coordinates are view-box units. The view box origin is ignored; a drawing's
// top-left corner is (0, 0). Numbers that are not finite never read, and a
// view-box size that is not positive counts as missing, because the layout
// divides by the ornament's width.
#include "typeset/ornament.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

#include "typeset/punctuation.hpp"

namespace typeset::ornament {
namespace {

struct Entry {
  std::string_view name;
  Builtin builtin;
};

// The order is the order load_all visits them.
constexpr std::array<Entry, 22> kBuiltins{{
    {"fleuron", {"fleuron.svg", 1.3}},
    {"asterism", {"asterism.svg", 1.6}},
    {"star", {"star.svg", 1.1}},
    {"diamond", {"diamond.svg", 8}},
    {"rule", {"rule.svg", 7}},
    {"dinkus", {"dots.svg", 3.2}},
    {"asterisk", {"asterisk.svg", 1.0}},
    {"vine", {"vine.svg", 8}},
    {"classicBand", {"fleuron2.svg", 12}},
    {"classicBand2", {"classic2.svg", 12}},
    {"modernBand", {"diamond2.svg", 12}},
    {"modernBand2", {"modern2.svg", 12}},
    {"literaryBand", {"book.svg", 12}},
    {"literaryBand2", {"literary2.svg", 12}},
    {"romanceBand", {"heart.svg", 12}},
    {"romanceBand2", {"romance2.svg", 12}},
    {"thrillerBand", {"branches.svg", 12}},
    {"thrillerBand2", {"thriller2.svg", 12}},
    {"scifiBand", {"circuit.svg", 12}},
    {"scifiBand2", {"scifi2.svg", 12}},
    {"fantasyBand", {"starvine.svg", 12}},
    {"fantasyBand2", {"fantasy2.svg", 12}},
}};

// Degrees to radians, as a literal so the rotation is bit-for-bit repeatable.
constexpr double kRadiansPerDegree = 0.017453292519943295;
// Control-point distance of a quarter circle drawn as one cubic, per radius.
constexpr double kQuarterCircle = 0.552284749831;

// ---------------------------------------------------------------------------
// Text helpers. "Whitespace" is Unicode White_Space, decoded from UTF-8; a
// byte sequence that is not UTF-8 counts as an ordinary character.

// Length in bytes of the character at `i` and whether it is white space.
std::pair<std::size_t, bool> char_at(std::string_view s, std::size_t i) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(s.data());
  const auto length = static_cast<std::int32_t>(s.size());
  auto offset = static_cast<std::int32_t>(i);
  UChar32 c = 0;
  U8_NEXT(bytes, offset, length, c);
  const auto used = static_cast<std::size_t>(offset) - i;
  return {used, c >= 0 && u_isUWhiteSpace(c) != 0};
}

bool starts_with_space(std::string_view s, std::size_t i) {
  return i < s.size() && char_at(s, i).second;
}

// Splits at runs of white space; leading and trailing space give no pieces.
std::vector<std::string_view> split_whitespace(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  std::size_t start = std::string_view::npos;
  while (i < s.size()) {
    const auto [len, space] = char_at(s, i);
    if (space) {
      if (start != std::string_view::npos) out.push_back(s.substr(start, i - start));
      start = std::string_view::npos;
    } else if (start == std::string_view::npos) {
      start = i;
    }
    i += len;
  }
  if (start != std::string_view::npos) out.push_back(s.substr(start));
  return out;
}

std::vector<double> numbers_in(std::string_view s) {
  std::vector<double> out;
  for (auto piece : split_whitespace(s)) {
    if (auto v = read_number(piece)) out.push_back(*v);
  }
  return out;
}

// The value of the first `name="` in `text`, up to the next double quote or,
// when the value is unterminated, to the end of `text`.
std::optional<std::string_view> attr_value(std::string_view text, std::string_view name) {
  std::string key{name};
  key += "=\"";
  const auto at = text.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  const auto start = at + key.size();
  const auto end = text.find('"', start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// Decimal power of the leading significant digit of a mantissa with exponent,
// used only to tell an underflow (reads as zero) from an overflow (does not
// read) after from_chars reports the value out of range.
bool is_underflow(std::string_view text) {
  const auto e = text.find_first_of("eE");
  const auto mantissa = text.substr(0, e);
  const auto point = mantissa.find('.');
  const auto whole = mantissa.substr(0, point);
  std::int64_t power = 0;
  bool found = false;
  for (std::size_t i = 0; i < whole.size() && !found; ++i) {
    if (whole[i] >= '1' && whole[i] <= '9') {
      power = static_cast<std::int64_t>(whole.size() - i) - 1;
      found = true;
    }
  }
  if (!found && point != std::string_view::npos) {
    const auto frac = mantissa.substr(point + 1);
    for (std::size_t i = 0; i < frac.size() && !found; ++i) {
      if (frac[i] >= '1' && frac[i] <= '9') {
        power = -static_cast<std::int64_t>(i) - 1;
        found = true;
      }
    }
  }
  if (e == std::string_view::npos) return power < 0;
  auto exp_text = text.substr(e + 1);
  const bool negative = !exp_text.empty() && exp_text.front() == '-';
  if (!exp_text.empty() && (exp_text.front() == '+' || exp_text.front() == '-')) {
    exp_text.remove_prefix(1);
  }
  std::int64_t exponent = 0;
  const auto r = std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);
  // An exponent too long for 64 bits decides the direction on its own.
  if (r.ec == std::errc::result_out_of_range) return negative;
  if (negative) exponent = -exponent;
  return power + exponent < 0;
}

// ---------------------------------------------------------------------------
// Transforms: (a, b, c, d, e, f) maps (x, y) to (a·x + c·y + e, b·x + d·y + f).

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  // this × t: applies t first, then this.
  Matrix then_inner(const Matrix& t) const {
    return {a * t.a + c * t.b, b * t.a + d * t.b,     a * t.c + c * t.d,
            b * t.c + d * t.d, a * t.e + c * t.f + e, b * t.e + d * t.f + f};
  }
  std::pair<double, double> apply(double x, double y) const {
    return {a * x + c * y + e, b * x + d * y + f};
  }
};

// The transform of a group start tag; functions apply right to left.
Matrix tag_transform(std::string_view tag) {
  Matrix m;
  auto value = attr_value(tag, "transform");
  if (!value) return m;
  std::string_view rest = *value;
  for (auto open = rest.find('('); open != std::string_view::npos; open = rest.find('(')) {
    const auto words = split_whitespace(rest.substr(0, open));
    const std::string_view name = words.empty() ? std::string_view{} : words.back();
    const auto close = rest.find(')', open + 1);
    if (close == std::string_view::npos) break;
    std::string args{rest.substr(open + 1, close - open - 1)};
    for (auto& ch : args) {
      if (ch == ',') ch = ' ';
    }
    const auto n = numbers_in(args);
    Matrix t;
    if (!n.empty()) {
      if (name == "translate") {
        t = {1, 0, 0, 1, n[0], n.size() > 1 ? n[1] : 0};
      } else if (name == "scale") {
        t = {n[0], 0, 0, n.size() > 1 ? n[1] : n[0], 0, 0};
      } else if (name == "rotate") {
        const double theta = n[0] * kRadiansPerDegree;
        t = {std::cos(theta), std::sin(theta), -std::sin(theta), std::cos(theta), 0, 0};
      }
    }
    m = m.then_inner(t);
    rest = rest.substr(close + 1);
  }
  return m;
}

struct Piece {
  std::string text;
  Matrix matrix;
};

// Cuts the text into group contents (each with its start tag's transform),
// followed by everything outside groups gathered into one identity piece.
std::vector<Piece> pieces_of(std::string_view svg) {
  std::vector<Piece> pieces;
  std::string outside;
  std::size_t pos = 0;
  while (pos < svg.size()) {
    const auto at = svg.find("<g", pos);
    if (at == std::string_view::npos) break;
    const auto after = at + 2;
    const bool opens = after < svg.size() && (svg[after] == '>' || starts_with_space(svg, after));
    if (!opens) {
      outside.append(svg.substr(pos, after - pos));
      pos = after;
      continue;
    }
    const auto tag_end = svg.find('>', at);
    if (tag_end == std::string_view::npos) break;
    outside.append(svg.substr(pos, at - pos));
    const auto content_start = tag_end + 1;
    const auto end = svg.find("</g>", content_start);
    const auto content =
        svg.substr(content_start,
                   end == std::string_view::npos ? std::string_view::npos : end - content_start);
    pieces.push_back({std::string{content}, tag_transform(svg.substr(at, tag_end - at))});
    pos = end == std::string_view::npos ? svg.size() : end + 4;
  }
  if (pos < svg.size()) outside.append(svg.substr(pos));
  pieces.push_back({std::move(outside), Matrix{}});
  return pieces;
}

// The texts of every element opened by `open` ("<path"), each up to the next
// opening of the same name or the end of the piece.
std::vector<std::string_view> elements(std::string_view piece, std::string_view open) {
  std::vector<std::string_view> out;
  auto at = piece.find(open);
  while (at != std::string_view::npos) {
    const auto next = piece.find(open, at + open.size());
    out.push_back(
        piece.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    at = next;
  }
  return out;
}

// ---------------------------------------------------------------------------
// Path data.

class PathReader {
 public:
  PathReader(const Matrix& m, std::vector<Op>& ops) : m_(m), ops_(ops) {}

  void read(std::string_view data) {
    std::string prepared;
    prepared.reserve(data.size() * 2);
    for (char ch : data) {
      const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
      if (ch == ',') {
        prepared += ' ';
      } else if (letter) {
        prepared += ' ';
        prepared += ch;
        prepared += ' ';
      } else if (ch == '-') {
        prepared += " -";
      } else {
        prepared += ch;
      }
    }
    // The command waiting for its numbers; -1 when there is none. (A
    // std::optional<char> here makes GCC 12 at -O3 warn falsely that it may
    // be read uninitialised.)
    int pending = -1;
    for (auto token : split_whitespace(prepared)) {
      if (auto v = read_number(token)) {
        numbers_.push_back(*v);
        continue;
      }
      const char c = token.front();
      if (pending >= 0) run(static_cast<char>(pending));
      if (c == 'z' || c == 'Z') {
        run(c);
        pending = -1;
      } else {
        pending = static_cast<unsigned char>(c);
      }
    }
    if (pending >= 0) run(static_cast<char>(pending));
  }

 private:
  void run(char command) {
    const bool relative = command >= 'a' && command <= 'z';
    switch (command) {
      case 'M':
      case 'm':
      case 'L':
      case 'l':
        // A move takes only its first pair; the pairs after it are lines.
        for (std::size_t i = 0; i + 1 < numbers_.size(); i += 2) {
          const double bx = relative ? x_ : 0;
          const double by = relative ? y_ : 0;
          x_ = bx + numbers_[i];
          y_ = by + numbers_[i + 1];
          const auto [px, py] = m_.apply(x_, y_);
          if (i == 0 && (command == 'M' || command == 'm')) {
            start_x_ = x_;
            start_y_ = y_;
            ops_.push_back(MoveTo{px, py});
          } else {
            ops_.push_back(LineTo{px, py});
          }
        }
        break;
      case 'C':
      case 'c':
        for (std::size_t i = 0; i + 5 < numbers_.size(); i += 6) {
          const double bx = relative ? x_ : 0;
          const double by = relative ? y_ : 0;
          const auto [x1, y1] = m_.apply(bx + numbers_[i], by + numbers_[i + 1]);
          const auto [x2, y2] = m_.apply(bx + numbers_[i + 2], by + numbers_[i + 3]);
          x_ = bx + numbers_[i + 4];
          y_ = by + numbers_[i + 5];
          const auto [x, y] = m_.apply(x_, y_);
          ops_.push_back(CubicTo{x1, y1, x2, y2, x, y});
        }
        break;
      case 'Z':
      case 'z':
        ops_.push_back(Close{});
        x_ = start_x_;
        y_ = start_y_;
        break;
      default:
        break;
    }
    numbers_.clear();
  }

  const Matrix& m_;
  std::vector<Op>& ops_;
  std::vector<double> numbers_;
  double x_ = 0, y_ = 0;
  double start_x_ = 0, start_y_ = 0;
};

void add_path(std::string_view element, const Matrix& m, std::vector<Op>& ops) {
  auto data = attr_value(element, "d");
  if (!data) return;
  PathReader{m, ops}.read(*data);
}

void add_circle(std::string_view element, const Matrix& m, std::vector<Op>& ops) {
  const double cx = number_attr(element, "cx");
  const double cy = number_attr(element, "cy");
  const double r = number_attr(element, "r");
  if (!(r > 0)) return;
  const double k = r * kQuarterCircle;
  auto pt = [&](double x, double y) { return m.apply(x, y); };
  auto cubic = [&](double x1, double y1, double x2, double y2, double x, double y) {
    const auto [ax, ay] = pt(x1, y1);
    const auto [bx, by] = pt(x2, y2);
    const auto [ex, ey] = pt(x, y);
    ops.push_back(CubicTo{ax, ay, bx, by, ex, ey});
  };
  const auto [sx, sy] = pt(cx + r, cy);
  ops.push_back(MoveTo{sx, sy});
  cubic(cx + r, cy + k, cx + k, cy + r, cx, cy + r);
  cubic(cx - k, cy + r, cx - r, cy + k, cx - r, cy);
  cubic(cx - r, cy - k, cx - k, cy - r, cx, cy - r);
  cubic(cx + k, cy - r, cx + r, cy - k, cx + r, cy);
  ops.push_back(Close{});
}

void add_rect(std::string_view element, const Matrix& m, std::vector<Op>& ops) {
  const double x = number_attr(element, "x");
  const double y = number_attr(element, "y");
  const double w = number_attr(element, "width");
  const double h = number_attr(element, "height");
  if (!(w > 0 && h > 0)) return;
  auto move = [&](double px, double py) {
    const auto [tx, ty] = m.apply(px, py);
    ops.push_back(MoveTo{tx, ty});
  };
  auto line = [&](double px, double py) {
    const auto [tx, ty] = m.apply(px, py);
    ops.push_back(LineTo{tx, ty});
  };
  move(x, y);
  line(x + w, y);
  line(x + w, y + h);
  line(x, y + h);
  ops.push_back(Close{});
}

}  // namespace

std::optional<Builtin> art(std::string_view name) {
  for (const auto& entry : kBuiltins) {
    if (entry.name == name) return entry.builtin;
  }
  return std::nullopt;
}

const std::vector<std::string_view>& builtin_names() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const auto& entry : kBuiltins) out.push_back(entry.name);
    return out;
  }();
  return names;
}

std::optional<double> read_number(std::string_view text) {
  std::string_view body = text;
  // from_chars takes no leading '+'; accept exactly one, before a digit or point.
  if (!body.empty() && body.front() == '+') {
    body.remove_prefix(1);
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) return std::nullopt;
  }
  if (body.empty()) return std::nullopt;
  double value = 0;
  const auto* first = body.data();
  const auto* last = body.data() + body.size();
  const auto r = std::from_chars(first, last, value, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range && r.ptr == last) {
    if (!is_underflow(body.front() == '-' ? body.substr(1) : body)) return std::nullopt;
    return body.front() == '-' ? -0.0 : 0.0;
  }
  if (r.ec != std::errc{} || r.ptr != last) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

double number_attr(std::string_view element, std::string_view name) {
  const auto value = attr_value(element, name);
  if (!value) return 0;
  return read_number(*value).value_or(0);
}

Ornament parse(std::string_view svg) {
  Ornament out;
  if (auto box = attr_value(svg, "viewBox")) {
    const auto n = numbers_in(*box);
    // A size that is zero or negative would divide by zero downstream.
    if (n.size() >= 3 && n[2] > 0) out.width = n[2];
    if (n.size() >= 4 && n[3] > 0) out.height = n[3];
  }
  for (const auto& piece : pieces_of(svg)) {
    for (auto e : elements(piece.text, "<path")) add_path(e, piece.matrix, out.ops);
    for (auto e : elements(piece.text, "<circle")) add_circle(e, piece.matrix, out.ops);
    for (auto e : elements(piece.text, "<rect")) add_rect(e, piece.matrix, out.ops);
  }
  return out;
}

Ornaments load_all(const std::filesystem::path& folder) {
  Ornaments out;
  for (const auto& entry : kBuiltins) {
    std::ifstream in(folder / entry.builtin.file, std::ios::binary);
    if (!in) continue;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad() || !punctuation::valid_utf8(text)) continue;
    out.insert_or_assign(std::string{entry.name}, parse(text));
  }
  return out;
}

}  // namespace typeset::ornament
