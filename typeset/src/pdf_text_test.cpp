// What readers copy out of the PDF: each glyph's text comes from its face's
// ToUnicode map, which holds one text a glyph, so wherever a glyph stands for
// another text the page must say so itself.
#include <gtest/gtest.h>

#include <sstream>

#include "pdf_test_fixture.hpp"

namespace typeset::pdf {
namespace {

using namespace fixture;
using Bytes = std::vector<std::uint8_t>;

// The non-empty lines pdftotext gives for page `page` (from 1).
std::vector<std::string> page_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line != "\f") lines.push_back(line);
  }
  return lines;
}

class PdfTextTest : public PdfWriterTest {
 protected:
  // The glyphs of `shaped` drawn for `text`, all in one cluster starting at
  // 0 unless the clusters are given.
  Placed drawn_for(const std::string& shaped,
                   const std::string& text,
                   std::vector<std::uint32_t> clusters = {}) const {
    Placed r = run(roman, shaped, 11, 72, 0);
    r.text = text;
    r.clusters = clusters.empty() ? std::vector<std::uint32_t>(r.glyphs.size(), 0) : clusters;
    return r;
  }

  // The lines of each page of `pages`, each run set on its own line.
  std::vector<std::vector<std::string>> extracted(std::vector<std::vector<Placed>> pages) {
    Writer::Made made = Writer::make(faces_, 432, 648);
    std::vector<Canvas> canvases;
    for (std::vector<Placed>& runs : pages) {
      Canvas page;
      double y = 100;
      for (Placed& r : runs) {
        r.y = y;
        y += 30;
        page.placed.push_back(r);
      }
      canvases.push_back(page);
    }
    const fs::path pdf = save(write(made.writer, canvases));
    std::vector<std::vector<std::string>> out;
    for (std::size_t p = 1; p <= canvases.size(); ++p) {
      const std::string n = std::to_string(p);
      out.push_back(page_lines(tool("pdftotext -f " + n + " -l " + n, pdf, "-")));
    }
    return out;
  }
};

TEST_F(PdfTextTest, EveryGlyphGivesTheTextItWasDrawnFor) {
  using Pages = std::vector<std::vector<std::string>>;
  const std::string long_text(80, 'z');
  struct Case {
    const char* name;
    std::vector<std::vector<Placed>> pages;
    Pages lines;
  };
  const Case cases[] = {
      {"ligatures give their whole cluster",
       {{run(roman, "office affluent", 11, 72, 0), run(roman, "fjord ffi", 11, 72, 0)}},
       {{"office affluent", "fjord ffi"}}},
      // The map takes the first text; the second must still read as drawn.
      {"one glyph drawn for two texts on a page",
       {{drawn_for("a", "a"), drawn_for("a", "b"), drawn_for("a", "a")}},
       {{"a", "b", "a"}}},
      {"the other text first", {{drawn_for("a", "b"), drawn_for("a", "a")}}, {{"b", "a"}}},
      {"one glyph drawn for two texts on two pages",
       {{drawn_for("x", "Q")}, {drawn_for("x", "x"), drawn_for("x", "Q")}},
       {{"Q"}, {"x", "Q"}}},
      {"a hyphen drawn for a soft hyphen and for itself",
       {{drawn_for("-", "\u00AD")}, {run(roman, "well-known", 11, 72, 0)}},
       {{"\u00AD"}, {"well-known"}}},
      {"a cluster too long for the map",
       {{drawn_for("x", long_text), drawn_for("x", "x")}},
       {{long_text, "x"}}},
      {"several glyphs for one cluster",
       {{drawn_for("ab", "Z"), drawn_for("ab", "ab")}},
       {{"Z", "ab"}}},
      // Without usable text a glyph reads as the font maps it, whatever it
      // was drawn for elsewhere.
      {"a run without text after its glyph stood for another",
       {{drawn_for("a", "b"), drawn_for("a", "\xFF")}},
       {{"b", "a"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(extracted(c.pages), c.lines);
  }
}

}  // namespace
}  // namespace typeset::pdf
