// What readers copy out of the PDF: each glyph's text comes from its face's
// ToUnicode map, which holds one text a glyph, so wherever a glyph stands for
// another text the page must say so itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "pdf_test_fixture.hpp"

namespace typeset::pdf {
namespace {

using namespace fixture;
using Bytes = std::vector<std::uint8_t>;

// The non-empty lines a reader gives for one page, without its warnings.
std::vector<std::string> page_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line != "\f" && !line.starts_with("warning: ")) lines.push_back(line);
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

// What a reader other than poppler copies: MuPDF (as Ghostscript) takes
// each glyph's text from the ToUnicode map alone and makes no spaces of
// gaps, so the map must hold each glyph's ordinary text and the spaces must
// be drawn. Each line of a case is set word by word, one run a word, as the
// layout sets a paragraph's lines, with spaces as tight as a justified line
// makes them (two thirds of the face's space); the hyphen of a broken word
// (a run whose text is a soft hyphen) joins the run before it.
TEST_F(PdfTextTest, PopplerAndMuPdfReadTheTextAsSet) {
  using Lines = std::vector<std::string>;
  using Page = std::vector<std::vector<Placed>>;  // lines of runs
  const auto words = [&](const std::string& line) {
    std::vector<Placed> runs;
    std::istringstream in(line);
    for (std::string w; in >> w;) runs.push_back(run(roman, w, 11, 0, 0));
    return runs;
  };
  const auto broken = [&](const std::string& head) {
    Placed hyphen = run(roman, "-", 11, 0, 0);
    hyphen.text = "\u00AD";
    return std::vector<Placed>{run(roman, head, 11, 0, 0), hyphen};
  };
  Placed missing = run(roman, "EL", 11, 0, 0);  // a face's box for two letters it lacks
  missing.glyphs.assign(2, 0);
  missing.text = "\u0395\u039B";
  // A ToUnicode entry: a glyph and the UTF-16 of its text.
  const auto entry = [](std::uint16_t glyph, const char* utf16) {
    char out[16];
    std::snprintf(out, sizeof out, "<%04X> <", glyph);
    return out + std::string(utf16) + ">\n";
  };
  const std::uint16_t hyphen_glyph = run(roman, "-", 11, 0, 0).glyphs.at(0);
  struct Case {
    const char* name;
    std::vector<Page> pages;
    std::vector<Lines> poppler;
    std::vector<Lines> mupdf;
    std::string entry = {};  // in the roman face's map
  };
  const Case cases[] = {
      {"a hyphen first drawn at a break, then in words",
       {{broken("extra"), words("ordinary")}, {words("a well-known Bront\u00EB-\u0141ukasiewicz")}},
       {{"extra\u00AD", "ordinary"}, {"a well-known Bront\u00EB-\u0141ukasiewicz"}},
       {{"extra-", "ordinary"}, {"a well-known Bront\u00EB-\u0141ukasiewicz"}},
       entry(hyphen_glyph, "002D")},
      {"words set apart on one line",
       {{words("From coffee and orange, finish \u201Cmore\u201D")}},
       {{"From coffee and orange, finish \u201Cmore\u201D"}},
       {{"From coffee and orange, finish \u201Cmore\u201D"}}},
      {"scripts, ligatures and punctuation",
       {{words("\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC "
               "\u041A\u0438\u0440\u0438\u043B\u043B\u0438\u0446\u0430 "
               "\u0141\u00F3d\u017A \u017Ar\u00F3d\u0142o"),
         words("a difficult office \u2014 affluent \u2018fjord\u2019 \u2026")}},
       {{"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC "
         "\u041A\u0438\u0440\u0438\u043B\u043B\u0438\u0446\u0430 "
         "\u0141\u00F3d\u017A \u017Ar\u00F3d\u0142o",
         "a difficult office \u2014 affluent \u2018fjord\u2019 \u2026"}},
       {{"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC "
         "\u041A\u0438\u0440\u0438\u043B\u043B\u0438\u0446\u0430 "
         "\u0141\u00F3d\u017A \u017Ar\u00F3d\u0142o",
         "a difficult office \u2014 affluent \u2018fjord\u2019 \u2026"}}},
      // The author's own soft hyphens: nothing where the line goes on, a
      // hyphen where it breaks.
      {"soft hyphens in a word",
       {{words("super\u00ADcali\u00ADfragi listic"), broken("ex\u00AD"),
         words("pi\u00ADal\u00ADi")}},
       {{"supercalifragi listic", "ex\u00AD", "piali"}},
       {{"supercalifragi listic", "ex-", "piali"}}},
      // The box of a missing letter stands for no letter of its own.
      {"glyph 0", {{{missing}}}, {{"\u0395\u039B"}}, {{"\uFFFD\uFFFD"}}, entry(0, "FFFD")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Writer::Made made = Writer::make(faces_, 432, 648);
    std::vector<Canvas> canvases;
    for (const Page& page : c.pages) {
      Canvas canvas;
      double y = 100;
      for (const std::vector<Placed>& line : page) {
        double x = 72;
        for (Placed r : line) {
          if (r.text != "\u00AD" && x > 72) x += 1.4;
          r.x = x;
          r.y = y;
          x += r.width;
          canvas.placed.push_back(std::move(r));
        }
        y += 30;
      }
      canvases.push_back(std::move(canvas));
    }
    const fs::path pdf = save(write(made.writer, canvases));
    std::vector<Lines> poppler;
    std::vector<Lines> mupdf;
    for (std::size_t p = 1; p <= canvases.size(); ++p) {
      const std::string n = std::to_string(p);
      poppler.push_back(page_lines(tool("pdftotext -enc UTF-8 -f " + n + " -l " + n, pdf, "-")));
      mupdf.push_back(page_lines(tool("mutool draw -q -F txt -o -", pdf, n)));
    }
    EXPECT_EQ(poppler, c.poppler);
    EXPECT_EQ(mupdf, c.mupdf);
    const std::string map =
        tool("mutool show -b", pdf, "trailer/Root/Pages/Kids/1/Resources/Font/F0/ToUnicode");
    EXPECT_NE(map.find(c.entry), std::string::npos) << map;
  }
}

}  // namespace
}  // namespace typeset::pdf
