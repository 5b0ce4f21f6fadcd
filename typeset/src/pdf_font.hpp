// The faces of a PDF: read once when the writer is made, embedded once per
// file as a subset of the glyphs the pages draw.
//
// Each face becomes a Type0 font with the Identity-H encoding, so a glyph id
// is its own two-byte character code, over a CIDFontType2 font (TrueType
// outlines) or a CIDFontType0 font (CFF outlines in an OpenType wrapper).
// The subset keeps every glyph at its own index (the glyphs not drawn are
// emptied), so page content never depends on the subset and the CID of a
// glyph is its glyph id. A ToUnicode map gives readers each glyph's text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf_syntax.hpp"

typedef struct FT_LibraryRec_* FT_Library;

namespace typeset::pdf::fonts {

struct Face {
  std::vector<std::uint8_t> bytes;  // the font file
  std::size_t glyph_count = 0;
  // Advance of each glyph in thousandths of an em, rounded as the file says.
  std::vector<double> widths;
  // Each glyph's text by the font's character map (UTF-8; the lowest code
  // point that maps to it), empty when none does.
  std::vector<std::string> mapped;
  // The glyphs of the face's white-space characters that draw nothing,
  // lowest first: what a word space between two runs is drawn with.
  std::vector<std::uint16_t> blanks;
  std::string postscript_name;
  bool cff = false;
  bool fixed_pitch = false;
  // In thousandths of an em; the angle in degrees.
  double ascent = 0, descent = 0, cap_height = 0, italic_angle = 0;
  double box[4] = {0, 0, 0, 0};
};

// Face 0 of `bytes`, when it is an OpenType or TrueType font with glyphs.
std::optional<Face> load(FT_Library library, std::vector<std::uint8_t> bytes);

// What the pages of one file use of a face, gathered in page order.
//
// A glyph's ToUnicode entry is its text in ordinary use, since many readers
// (MuPDF, Ghostscript) take nothing else: the text the font's character map
// gives it when the pages draw it for that text, else the first text it is
// drawn for alone, else the character map's text. A soft hyphen is never a
// glyph's ordinary text: the hyphen at a broken line keeps the map's
// hyphen and is marked. Glyph 0, the box a face draws for a character it
// lacks, stands for no letter: it maps to U+FFFD. Wherever a glyph is drawn
// for another text than its entry, the page marks that text around it.
struct Usage {
  std::vector<bool> drawn;  // per glyph
  // Per glyph: the text it stands for in the ToUnicode map (an index into
  // `texts`), or −1. While the pages are read: the first text other than
  // its own that it is drawn for.
  std::vector<std::int32_t> text_of;
  std::vector<std::string> texts;
  // Per glyph, while the pages are read: drawn for the character map's text.
  std::vector<bool> own_text;
  // The word spaces between runs (see pdf_page.hpp): whether the pages draw
  // any, and the glyph they are drawn with, −1 before it is chosen. That is
  // a blank the pages draw nowhere else, given no advance (the pages are
  // then drawn with exactly the numbers they would have without the spaces)
  // and the text " "; only when every blank is drawn elsewhere, the first
  // blank as it is.
  bool word_spaces = false;
  std::int32_t space_glyph = -1;
  bool space_advances = false;
  // A glyph drawn alone for more than one text (a capital that is also a
  // small capital of a lower-case letter, the first letter of a word that
  // also reads its drop initial) has its other texts in twin fonts: the
  // face again under another name, with a map of its own, which the pages
  // draw that glyph in for that text. While the pages are read: every
  // (glyph, text) drawn for a text other than the map's own; once settled,
  // the twin k (from 1) of each such pair not in the face's own map.
  struct Twin {
    std::uint16_t glyph = 0;
    std::int32_t text = -1;  // into `texts`
    std::uint32_t twin = 0;
  };
  std::vector<Twin> twins;  // settled: by glyph, then by twin
  std::uint32_t twin_count = 0;

  explicit Usage(std::size_t glyph_count)
      : drawn(glyph_count, false), text_of(glyph_count, -1), own_text(glyph_count, false) {}
  bool any() const;
  // Fixes each drawn glyph's entry and the word spaces' glyph once every
  // page has been read.
  void settle(const Face& face);
  // A drawn glyph's advance in thousandths of an em, as the file gives it.
  double width(const Face& face, std::size_t glyph) const;
  // The twin that maps `glyph` to `text`; 0 when none does.
  std::uint32_t twin_for(std::uint16_t glyph, std::string_view text) const;
};

// A text short enough to stand in the ToUnicode map; longer texts are given
// by marked content only.
inline constexpr std::size_t max_mapped_bytes = 64;

// How many objects an embedded face takes: five, and two for each twin.
inline int object_count(const Usage& usage) { return 5 + 2 * static_cast<int>(usage.twin_count); }

// The objects of one embedded face, numbered from `first`: the font the
// pages name, its CID font, descriptor, font file and ToUnicode map, then
// for each twin k its font (`first + 3 + 2k`) and map. Each is the body
// between "N 0 obj" and "endobj".
std::vector<std::string> embed(const Face& face,
                               const Usage& usage,
                               int first,
                               syntax::Deflater& deflater);

}  // namespace typeset::pdf::fonts
