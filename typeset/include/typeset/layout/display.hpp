// Display type: the large type of openers (chapter headings, part titles,
// the title page, matter titles and the contents heading).
//
// A display text is set in one of the print style's case settings: "upper"
// sets capitals, "smallcaps" sets capitals with every lower-case letter at a
// smaller size, anything else the text as written. Capitals get tracking
// (letter spacing). A heading shrinks, in one proportional step, until its
// widest word fits the measure, then breaks into lines of whole words.
//
// Units: points. Faces: every run is set in {role, upright, regular} of the
// role the caller names, at its size, through `Fonts::shape_with`.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "typeset/doc.hpp"
#include "typeset/font.hpp"
#include "typeset/layout/geometry.hpp"
#include "typeset/layout/paragraph.hpp"
#include "typeset/pdf.hpp"

namespace typeset::layout {

// Size of small capitals, as a fraction of the requested size.
inline constexpr double small_caps_scale = 0.78;
// Distance between baselines of display type, as a multiple of its size.
inline constexpr double display_line_spacing = 1.15;

// A shaped text as one glyph run of the face `style` at `size` points, its
// first glyph's origin at (x, y) on the baseline. `text` is what the glyphs
// stand for; the run keeps it for text extraction. Every producer of runs
// builds them here, so the shaped lists and the text always travel together.
pdf::Placed placed(font::Shaped shaped,
                   std::string text,
                   double x,
                   double y,
                   double size,
                   const doc::Style& style);

// A run of cased text, `small` when it is set at the small-capital size.
struct Segment {
  std::string text{};
  bool small = false;

  bool operator==(const Segment&) const = default;
};

// The text in a case setting. "smallcaps": every character upper-cased (ß
// becomes SS), split into runs that alternate between lower-case letters
// (small) and everything else; "upper": one run, upper-cased; any other
// setting: one run as written. Casing follows the Unicode tables, never the
// process locale.
std::vector<Segment> cased(std::string_view text, std::string_view letter_case);

// Tracking added after every glyph, as a fraction of the size: 0.06 for
// "smallcaps", 0.08 for "upper", 0 otherwise.
double tracking(std::string_view letter_case);

// Width of the text set at `size` in the case setting, tracking included but
// not after the last glyph; never negative.
double display_width(std::string_view text,
                     std::string_view letter_case,
                     doc::Role role,
                     const font::Fonts& fonts,
                     double size);

struct DisplayFit {
  double size = 0;                   // the fitted size
  std::vector<std::string> lines{};  // whole words, joined by single spaces

  bool operator==(const DisplayFit&) const = default;
};

// Fits a display text to the measure: the size shrinks in proportion until
// the widest word fits (no lower bound), then the words fill lines greedily.
// A text without words gives no lines.
DisplayFit display_fit(std::string_view text,
                       std::string_view letter_case,
                       doc::Role role,
                       double size,
                       double measure,
                       const font::Fonts& fonts);

// Fits a text set as written in one face (no casing, no tracking) the same
// way: shrunk in one step until its widest word fits, then broken into lines
// of whole words. A chapter's subheading is fitted so, in the body italic.
DisplayFit text_fit(std::string_view text,
                    const doc::Style& style,
                    double size,
                    double measure,
                    const font::Fonts& fonts);

// Places one line of display type with its baseline at `baseline`: at x
// when `align` is "left", otherwise centred on the geometry's measure
// starting at x. Pushes one glyph run per cased segment.
void small_caps_line(pdf::Canvas& canvas,
                     std::string_view line,
                     std::string_view letter_case,
                     std::string_view align,
                     double size,
                     double x,
                     double baseline,
                     doc::Role role,
                     const font::Fonts& fonts,
                     const Geometry& geometry);

// Sets a whole display text, fitted to the measure and centred, from y
// down (the first baseline is one fitted size below y). Returns the y just
// below it: the last baseline plus 0.4 of the fitted size.
double small_caps(pdf::Canvas& canvas,
                  std::string_view text,
                  std::string_view letter_case,
                  doc::Role role,
                  double size,
                  double x,
                  double y,
                  const font::Fonts& fonts,
                  const Geometry& geometry);

// A chapter subheading is set in the body italic at this many body sizes,
// its first baseline this many body sizes below the heading's last.
inline constexpr double subheading_scale = 1.1;
inline constexpr double subheading_drop = 2.7;

// A chapter opener's heading group as it is drawn: the heading fitted in the
// chapter's display type, the subheading fitted in the body italic, each
// broken into lines of whole words that fit the measure (or the room inside
// a head frame).
struct HeadingGroup {
  DisplayFit heading{};
  DisplayFit subheading{};  // no lines when the chapter has no subheading

  // How far the subheading's last baseline lies below its first.
  double subheading_depth() const;
};

// Whether the chapter frame draws around the heading group rather than the
// text block: the group is then set 4.8 body sizes narrower than the measure.
bool head_framed(const doc::PrintStyle& style);

HeadingGroup heading_group(std::string_view heading,
                           std::string_view subheading,
                           const doc::PrintStyle& style,
                           double body,
                           double measure,
                           const font::Fonts& fonts);

// Three heights page rendering needs to reserve and place a chapter opener.
struct OpenerInk {
  double ink0 = 0;  // below the subheading: a tenth more than the body descent
  double ink1 = 0;  // how far a sunken initial's capitals rise above a body line's
  double ink2 = 0;  // the heading's lines after the first

  bool operator==(const OpenerInk&) const = default;
};

// The opener heights of a chapter with body `lines` (its section's lines),
// `heading` in the chapter style of `style`, body size `body`.
OpenerInk opener_ink(std::span<const Line> lines,
                     const font::Fonts& fonts,
                     std::string_view heading,
                     double body,
                     double measure,
                     bool has_subheading,
                     const doc::PrintStyle& style);

}  // namespace typeset::layout
