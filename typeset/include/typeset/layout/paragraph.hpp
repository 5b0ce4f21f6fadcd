// Paragraph setting: one paragraph's runs become set lines of shaped pieces.
//
// `set` applies smart punctuation (when the look asks for it), splits the
// paragraph at hard line breaks, cuts the text into words at white space,
// shapes them, breaks them into lines (total fit, with hyphenation) and
// builds each line with the spacing justification needs. Also the two
// records every set line is made of; the layout pass fills the fields that
// `set` leaves empty (sizes, space before, ornaments, pictures, drop caps).
//
// Units: points, except `Line::space_before`, in em.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "typeset/doc.hpp"
#include "typeset/font.hpp"
#include "typeset/linebreak.hpp"

namespace typeset::layout {

// Values of `Line::align`.
inline constexpr std::uint8_t align_center = 0;
inline constexpr std::uint8_t align_right = 1;
// The print style's default: justified when `justified` is set, else flush left.
inline constexpr std::uint8_t align_default = 2;

// One word, syllable or other run of glyphs of one face on a line.
struct Piece {
  std::optional<double> size = {};       // own font size; none is the body size (only drop caps)
  std::string text = {};                 // the characters shown, for text extraction and links
  font::Shaped shaped = {};              // clusters count bytes from the start of `text`
  std::optional<std::string> href = {};  // link target of the piece's run
  double gap = 0;                        // space after the piece, before the next one
  double drop = 0;  // how far the piece's baseline lies below the line's (sunken drop cap)
  doc::Style style = {};
  bool strike = false;
  // Drawn but read with the next piece, whose text then begins with this
  // one's (a drop initial).
  bool unread = false;

  bool operator==(const Piece&) const = default;
};

// A scene-break ornament on a line: its name and drawn width.
struct LineOrnament {
  std::string name;
  double width = 0;

  bool operator==(const LineOrnament&) const = default;
};

// A picture set beside the text: name, size, and whether it stands at the left.
struct LineWrap {
  std::string name;
  double width = 0;
  double height = 0;
  bool left = false;

  bool operator==(const LineWrap&) const = default;
};

// A picture on a line of its own.
struct LinePicture {
  std::string name;
  double width = 0;
  double height = 0;

  bool operator==(const LinePicture&) const = default;
};

// One line of a section.
struct Line {
  // A font size larger than the body size present on the line; page
  // rendering makes room for its cap height above the baseline.
  std::optional<double> size = {};
  // Space above the line when it starts a paragraph, in em, replacing the
  // usual paragraph spacing.
  std::optional<double> space_before = {};
  std::vector<Piece> pieces = {};  // left to right
  std::optional<LineOrnament> ornament = {};
  std::optional<LineWrap> wrap = {};
  std::optional<LinePicture> picture = {};
  double x = 0;        // start, from the left edge of the measure
  double natural = 0;  // content width at natural spacing, a final hyphen included
  std::uint8_t align = align_default;

  bool operator==(const Line&) const = default;
};

// Sets one paragraph. `widths` gives each line's offset and width, `indent`
// the first-line indent, `space` the width of a word space and `hyphen` the
// width of the hyphen added at a hyphenated break; `align` is copied to every
// line. Of the print style only the look's smart punctuation, `hyphenate`
// and `justified` are read. Returns the lines in reading order, none for a
// paragraph without words; nothing fails. The only side effect is the
// growth of the fonts' shaping cache.
std::vector<Line> set(const std::vector<doc::Run>& runs,
                      std::uint8_t align,
                      const linebreak::Widths& widths,
                      const doc::PrintStyle& style,
                      double indent,
                      double space,
                      double hyphen,
                      font::Fonts& fonts);

}  // namespace typeset::layout
