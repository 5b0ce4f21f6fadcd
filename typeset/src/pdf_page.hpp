// One canvas as the content of one PDF page.
//
// A page is read twice. First for what it uses: the glyphs of each face,
// with the texts each glyph is drawn for, and the pictures. The writer
// gathers these in page order, which fixes each face's ToUnicode map (see
// fonts::Usage). Then for its content, against those maps: a glyph whose
// text is what its map says is drawn plainly; one drawn for another text (a
// glyph shared by two spellings, a cluster of several glyphs, a ligature of
// a long cluster, the hyphen of a broken line) is wrapped in marked content
// that gives readers the actual text, unless a twin of the face (see
// fonts::Usage) maps the glyph to that text, for readers that take nothing
// but the maps. A word drawn over several runs (Placed::word) is marked
// whole, and a run drawn for no text (Placed::unread) reads as spaces,
// which readers pass over. Both reads depend only on the page
// and the maps, so pages can be read on any thread and the file comes out
// the same.
//
// Both reads also see the same word spaces: where the next run goes on
// along the baseline after a gap, a space is drawn in that gap, since
// readers other than poppler do not make spaces of gaps. It is drawn with a
// blank glyph of the face (fonts::Usage says which) where the reader's pen
// stands, so every other glyph keeps the place it had without it.
//
// The canvas says y from the top of the sheet; PDF user space has y from
// the foot, so every y is turned here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pdf_art.hpp"
#include "pdf_font.hpp"
#include "pdf_syntax.hpp"
#include "pdf_text.hpp"
#include "typeset/doc.hpp"
#include "typeset/pdf.hpp"

namespace typeset::pdf::pages {

// What every page is drawn against; read-only while pages are drawn.
struct Tables {
  const std::vector<fonts::Face>* faces = nullptr;
  const std::unordered_map<doc::Style, std::size_t>* slots = nullptr;
  doc::Style fallback{};
  // Picture names to their index among the writer's pictures.
  std::unordered_map<std::string_view, std::size_t> pictures{};
  double height = 0;  // of the sheet
  // The ornament forms, once the pages have been read for what they use.
  const art::Forms* forms = nullptr;

  // The face a run in `style` is set in: its own, else the fallback; none
  // (−1) when neither loaded.
  std::ptrdiff_t slot_for(const doc::Style& style) const;
};

// A glyph a page draws in a face, and the text it is first drawn for there
// (none when it is only ever drawn inside marked content).
struct Use {
  std::size_t slot = 0;
  std::uint16_t glyph = 0;
  bool with_text = false;
  std::string_view text{};  // into the canvas or the face; lives as long as they do
};

struct PageUse {
  std::vector<Use> glyphs;
  std::vector<std::size_t> word_spaces;  // the faces that draw word spaces
  std::vector<std::size_t> pictures;
  std::size_t links = 0;               // that can be drawn
  std::vector<const art::Ops*> forms;  // ornaments drawn through forms, in order
};

// Per thread: scratch space reused from page to page.
struct Scratch {
  text::Run run;
  std::vector<double> points;
  std::vector<std::vector<std::uint32_t>> seen;  // per face, per glyph: page stamp
  std::uint32_t stamp = 0;
  std::string content;
};

PageUse gather(const Tables& tables, const Canvas& canvas, Scratch& scratch);

struct Page {
  std::vector<std::uint8_t> content;  // Flate-compressed
  std::vector<std::string> links;     // annotation dictionaries
};

Page draw(const Tables& tables,
          const std::vector<fonts::Usage>& usage,
          const Canvas& canvas,
          Scratch& scratch,
          syntax::Deflater& deflater);

}  // namespace typeset::pdf::pages
