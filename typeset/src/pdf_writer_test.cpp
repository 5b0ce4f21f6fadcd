// The PDF writer, checked from outside through poppler's command-line tools,
// as a reader sees the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "../testdata/raster/pictures.hpp"
#include "pdf_test_fixture.hpp"
#include "typeset/raster.hpp"

namespace typeset::pdf {
namespace {

using namespace fixture;
using doc::Role;
using doc::Style;
using Bytes = std::vector<std::uint8_t>;

TEST_F(PdfWriterTest, EveryCanvasIsOnePageOfTheSheetSize) {
  struct Case {
    const char* name;
    double width, height;
    std::size_t pages;
    const char* size;
  };
  const Case cases[] = {
      {"6 x 9 trim", 432, 648, 3, "432 x 648 pts"},
      {"6 x 9 with bleed", 441, 666, 2, "441 x 666 pts"},
      {"5.5 x 8.5 with bleed", 405, 630, 1, "405 x 630 pts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Writer::Made made = Writer::make(faces_, c.width, c.height);
    std::vector<Canvas> pages(c.pages);
    pages[0].placed.push_back(run(roman, "Chapter", 11, 72, 72));
    const std::string info = tool("pdfinfo", save(write(made.writer, pages)));
    EXPECT_NE(info.find("Pages:           " + std::to_string(c.pages) + "\n"), std::string::npos)
        << info;
    EXPECT_NE(info.find(c.size), std::string::npos) << info;
  }
}

// With bleed, preflight and imposition tools must find where the page is
// cut: each page's trim box is the trimmed page inside the sheet, with the
// bleed on its outer edge (right of a recto, left of a verso) and evenly
// above and below, and its bleed box is the sheet. Without bleed the sheet
// is the page and no box but the media box is written.
TEST_F(PdfWriterTest, WithBleedEveryPageCarriesItsTrimAndBleedBoxes) {
  struct Case {
    const char* name;
    double width, height, trim_width, trim_height;
    std::vector<std::string> boxes;  // pdfinfo -box: bleed box, trim box of each page
  };
  const Case cases[] = {
      {"6 x 9 with bleed",
       441,
       666,
       432,
       648,
       {"Page    1 BleedBox:      0.00     0.00   441.00   666.00",
        "Page    1 TrimBox:       0.00     9.00   432.00   657.00",
        "Page    2 BleedBox:      0.00     0.00   441.00   666.00",
        "Page    2 TrimBox:       9.00     9.00   441.00   657.00",
        "Page    3 BleedBox:      0.00     0.00   441.00   666.00",
        "Page    3 TrimBox:       0.00     9.00   432.00   657.00"}},
      {"6 x 9 without bleed",
       432,
       648,
       432,
       648,
       {"Page    1 BleedBox:      0.00     0.00   432.00   648.00",
        "Page    1 TrimBox:       0.00     0.00   432.00   648.00",
        "Page    2 BleedBox:      0.00     0.00   432.00   648.00",
        "Page    2 TrimBox:       0.00     0.00   432.00   648.00",
        "Page    3 BleedBox:      0.00     0.00   432.00   648.00",
        "Page    3 TrimBox:       0.00     0.00   432.00   648.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Writer::Made made = Writer::make(faces_, c.width, c.height);
    made.writer.set_trim(c.trim_width, c.trim_height);
    const Bytes pdf = write(made.writer, std::vector<Canvas>(3));
    const std::string info = tool("pdfinfo -box -f 1 -l 3", save(pdf));
    std::vector<std::string> boxes;
    std::istringstream lines(info);
    for (std::string line; std::getline(lines, line);) {
      if (line.find("TrimBox") != std::string::npos || line.find("BleedBox") != std::string::npos) {
        boxes.push_back(line);
      }
    }
    EXPECT_EQ(boxes, c.boxes) << info;
    const std::string text(pdf.begin(), pdf.end());
    EXPECT_EQ(text.find("/TrimBox") != std::string::npos, c.width > c.trim_width);
  }
}

// The trailer names the file by an identifier made from its content: the
// same book always gets the same one, whatever the day or the threads, and
// another book another.
TEST_F(PdfWriterTest, TheFileIdentifierComesFromTheContent) {
  Writer::Made made = Writer::make(faces_, 432, 648);
  std::vector<Canvas> pages(3);
  pages[0].placed.push_back(run(roman, "Chapter", 11, 72, 72));
  const auto identifier = [](const Result<Bytes>& pdf) {
    if (!pdf) return std::string("no file");
    const std::string text(pdf.value().begin(), pdf.value().end());
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(R"(/ID \[ <([0-9A-F]{32})> <([0-9A-F]{32})> \])")) ||
        m[1] != m[2]) {
      return std::string("none");
    }
    return m[1].str();
  };
  const std::string first = identifier(made.writer.write(pages, "Title", "Author", 1));
  EXPECT_EQ(first.size(), 32u) << first;
  EXPECT_EQ(identifier(made.writer.write(pages, "Title", "Author", 3)), first);
  EXPECT_NE(identifier(made.writer.write(pages, "Another title", "Author", 1)), first);
  pages[2].placed.push_back(run(roman, "Chapter", 11, 72, 72));
  EXPECT_NE(identifier(made.writer.write(pages, "Title", "Author", 1)), first);
  const std::string info = tool("mutool info", save(write(made.writer, pages)));
  EXPECT_EQ(info.find("error"), std::string::npos) << info;
}

TEST_F(PdfWriterTest, AnUnusablePageSizeFailsTheWholeFile) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double width, height;
    const char* message;
  };
  const Case cases[] = {
      {0, 648, "page size (0.0, 648.0) is not usable"},
      {432, -1, "page size (432.0, -1.0) is not usable"},
      {nan, 648, "page size (NaN, 648.0) is not usable"},
      {432.5, inf, "page size (432.5, inf) is not usable"},
      // Finite, but not as the 32-bit float the page size is handed over as.
      {1e300, 648, "page size (1e300, 648.0) is not usable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Writer::Made made = Writer::make(faces_, c.width, c.height);
    const Result<Bytes> pdf = made.writer.write(std::vector<Canvas>(2), "", "");
    ASSERT_FALSE(pdf);
    EXPECT_EQ(pdf.error(), c.message);
  }
  // A book without pages never reaches the check, and still gives a file
  // readers open.
  Writer::Made made = Writer::make(faces_, 0, 648);
  const Result<Bytes> empty = made.writer.write({}, "", "");
  ASSERT_TRUE(empty);
  const std::string info = tool("pdfinfo", save(empty.value()));
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
}

TEST_F(PdfWriterTest, FacesAreEmbeddedAsSubsets) {
  Writer::Made made = Writer::make(faces_, 432, 648);
  EXPECT_TRUE(made.failed.empty());
  Canvas page;
  page.placed.push_back(run(roman, "Plain words", 11, 72, 72));
  page.placed.push_back(run(italic, "slanted words", 11, 72, 90));
  const std::string fonts = tool("pdffonts", save(write(made.writer, {page})));

  std::istringstream lines(fonts);
  std::string line;
  int embedded_subsets = 0;
  while (std::getline(lines, line)) {
    // Subset names carry a six-letter tag: "ABCDEF+EBGaramond-Regular".
    if (line.find("+EBGaramond") == std::string::npos) continue;
    std::istringstream fields(line);
    std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
    ASSERT_GE(f.size(), 5u) << line;
    // name type [encoding words...] emb sub uni object ID
    const std::size_t n = f.size();
    EXPECT_EQ(f[n - 5], "yes") << line;  // emb
    EXPECT_EQ(f[n - 4], "yes") << line;  // sub
    EXPECT_EQ(f[n - 3], "yes") << line;  // uni: a ToUnicode map, so readers never guess
    ++embedded_subsets;
  }
  EXPECT_EQ(embedded_subsets, 2) << fonts;
}

TEST_F(PdfWriterTest, FacesThatDoNotLoadAreListedAndRunsFallBack) {
  const Style chapter{.role = Role::Chapter};
  std::vector<FaceFile> faces = {
      {roman, Bytes{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}},
      {italic, faces_[1].second},
      {chapter, Bytes{}},
      {italic, Bytes{1, 2, 3}},  // fails, but the earlier italic stays
  };
  Writer::Made made = Writer::make(faces, 432, 648);
  EXPECT_EQ(made.failed, (std::vector<Style>{roman, chapter, italic}));
  // Without the roman body face, its runs are set in a face that loaded.
  EXPECT_EQ(made.writer.fallback(), italic);

  Canvas page;
  page.placed.push_back(run(roman, "Fallback", 11, 72, 72));
  const fs::path pdf = save(write(made.writer, {page}));
  EXPECT_NE(tool("pdftotext", pdf, "-").find("Fallback"), std::string::npos);
  EXPECT_NE(tool("pdffonts", pdf).find("EBGaramond-Italic"), std::string::npos);

  // With no face at all, text is dropped but the page is still written.
  Writer::Made none = Writer::make({}, 432, 648);
  EXPECT_EQ(none.writer.fallback(), roman);
  page.rules.push_back({.x = 10, .y = 10, .width = 100, .height = 1});
  const std::string info = tool("pdfinfo", save(write(none.writer, {page}), "none.pdf"));
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
}

TEST_F(PdfWriterTest, TextCanBeCopiedWithTypographicQuotes) {
  Writer::Made made = Writer::make(faces_, 432, 648);
  Canvas page;
  page.placed.push_back(run(roman, "\u201CIt\u2019s fine,\u201D she said.", 11, 72, 72));
  page.placed.push_back(run(roman, "A difficult office", 11, 72, 90));  // ligatures
  // Several glyphs for one character: a base letter and a combining accent.
  Placed accent = run(roman, "e\u0301", 11, 72, 108);
  page.placed.push_back(accent);
  // Right-to-left text comes from the shaper in visual order with falling
  // clusters: each glyph must still carry its own character.
  Placed visual = run(roman, "abc", 11, 72, 126);
  std::reverse(visual.glyphs.begin(), visual.glyphs.end());
  std::reverse(visual.advances.begin(), visual.advances.end());
  std::reverse(visual.clusters.begin(), visual.clusters.end());
  page.placed.push_back(visual);
  const std::string text = tool("pdftotext", save(write(made.writer, {page})), "-");
  EXPECT_NE(text.find("cba"), std::string::npos) << text;
  EXPECT_NE(text.find("\u201CIt\u2019s fine,\u201D she said."), std::string::npos) << text;
  EXPECT_NE(text.find("A difficult office"), std::string::npos) << text;
  EXPECT_NE(text.find("e\u0301"), std::string::npos) << text;
}

// The origin and advance end (xMin, xMax) of each word of pdftotext's
// -bbox listing, by the word's text.
std::map<std::string, std::pair<double, double>> word_boxes(const std::string& listing) {
  std::map<std::string, std::pair<double, double>> boxes;
  auto number = [&](std::size_t at, const char* name) {
    const std::size_t start = listing.find(name, at) + std::strlen(name);
    double v = std::nan("");
    std::from_chars(listing.data() + start, listing.data() + listing.size(), v);
    return v;
  };
  for (std::size_t at = listing.find("<word "); at != std::string::npos;
       at = listing.find("<word ", at + 1)) {
    const std::size_t open = listing.find('>', at) + 1;
    const std::string text = listing.substr(open, listing.find("</word>", open) - open);
    boxes[text] = {number(at, "xMin=\""), number(at, "xMax=\"")};
  }
  return boxes;
}

// The words of a line go into one text array where they share a face, a
// size and a baseline. Each must still be drawn in its own face and size at its
// own place, with its own text; and a run that cannot join its neighbours
// (one without usable text, one set right to left) must neither take their
// text nor lose its place among them.
TEST_F(PdfWriterTest, WordsOfALineKeepTheirFacesPlacesAndText) {
  Writer::Made made = Writer::make(faces_, 432, 648);
  Canvas page;
  double pen = 72;
  auto word = [&](Style style, const std::string& text, double size, double y) -> Placed& {
    page.placed.push_back(run(style, text, size, pen, y));
    pen += page.placed.back().width + 3;
    return page.placed.back();
  };
  word(roman, "Quiet", 11, 100);
  word(roman, "small", 8, 100);  // smaller on the same baseline
  word(italic, "harbour", 11, 100);
  word(Style{.bold = true}, "lights,", 11, 100);  // no bold face: drawn in the roman one
  pen -= 3;
  word(roman, "2", 7, 96);                          // a note mark: smaller and raised
  word(roman, "night", 11, 100).text = "ni\xFFht";  // not UTF-8: drawn without text
  Placed& visual = word(roman, "abc", 11, 100);
  std::reverse(visual.glyphs.begin(), visual.glyphs.end());
  std::reverse(visual.advances.begin(), visual.advances.end());
  std::reverse(visual.clusters.begin(), visual.clusters.end());
  word(roman, "har", 11, 100);
  pen -= 3;
  word(roman, "-", 11, 100).text = "\u00AD";  // the hyphen of a broken word
  pen = 72;
  word(roman, "bour", 11, 114);
  const fs::path pdf = save(write(made.writer, {page}));

  const std::string text = tool("pdftotext", pdf, "-");
  EXPECT_NE(text.find("Quiet small harbour lights,2 night cba har\u00AD\nbour"), std::string::npos)
      << text;

  // Each word from its first origin to its last advance, so each glyph kept
  // its place and size.
  struct Expected {
    const char* word;
    std::size_t first, last;  // runs
  };
  const Expected expected[] = {{"Quiet", 0, 0},     {"small", 1, 1}, {"harbour", 2, 2},
                               {"lights,", 3, 3},   {"2", 4, 4},     {"night", 5, 5},
                               {"har\u00AD", 7, 8}, {"bour", 9, 9}};
  const auto boxes = word_boxes(tool("pdftotext -bbox", pdf, "-"));
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.word);
    const auto found = boxes.find(e.word);
    ASSERT_NE(found, boxes.end());
    const Placed& first = page.placed[e.first];
    const Placed& last = page.placed[e.last];
    // The file keeps positions to a thousandth of an em.
    EXPECT_NEAR(found->second.first, first.x, 0.02);
    EXPECT_NEAR(found->second.second, last.x + last.width, 0.02);
  }

  // Only the italic word is in the italic face.
  const std::string xml = tool("pdftohtml -xml -i -stdout", pdf);
  // The space after it goes with it.
  EXPECT_NE(xml.find("<i>harbour </i>"), std::string::npos) << xml;
  std::size_t italic_texts = 0;
  for (std::size_t at = xml.find("<i>"); at != std::string::npos; at = xml.find("<i>", at + 1)) {
    ++italic_texts;
  }
  EXPECT_EQ(italic_texts, 1u) << xml;
}

// The spaces drawn between words are for readers only: every glyph must be
// drawn with the very numbers it would have without them, so that no
// reader's rounding moves it by a hair. The same glyphs without texts after
// the first word give readers no word to put a space before.
TEST_F(PdfWriterTest, WordSpacesChangeNothingOnThePage) {
  Canvas spaced;
  double pen = 72;
  for (const char* w : {"Quiet", "harbour", "lights,", "far", "and", "wide."}) {
    spaced.placed.push_back(run(w[0] == 'h' ? italic : roman, w, 11, pen, 100));
    pen += spaced.placed.back().width + 1.4;  // a justified line's tightest space
  }
  spaced.placed.push_back(run(roman, "Next", 14, 72, 130));
  Canvas bare = spaced;
  for (std::size_t i = 1; i < bare.placed.size(); ++i) bare.placed[i].text.clear();
  Writer::Made made = Writer::make(faces_, 432, 648);
  const fs::path with = save(write(made.writer, {spaced}), "with.pdf");
  const fs::path without = save(write(made.writer, {bare}), "without.pdf");
  EXPECT_NE(tool("mutool draw -q -F txt -o -", with).find("Quiet harbour lights, far and wide."),
            std::string::npos);

  // Glyph, x and y of every glyph but the spaces, as MuPDF places them.
  const auto placed = [&](const fs::path& pdf) {
    std::vector<std::string> glyphs;
    std::istringstream lines(tool("mutool trace", pdf));
    for (std::string line; std::getline(lines, line);) {
      if (line.find("<g ") == std::string::npos ||
          line.find("unicode=\" \"") != std::string::npos) {
        continue;
      }
      const std::size_t at = line.find(" glyph=");
      glyphs.push_back(line.substr(at, line.find(" adv=") - at));
    }
    return glyphs;
  };
  const std::vector<std::string> glyphs = placed(with);
  EXPECT_EQ(glyphs.size(), 34u);
  EXPECT_EQ(glyphs, placed(without));
  for (const char* draw : {"pdftoppm -r 200 -gray", "mutool draw -q -r 200 -o -"}) {
    SCOPED_TRACE(draw);
    const std::string a = tool(draw, with);
    EXPECT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == tool(draw, without));
  }
}

// Words drawn in pieces are read whole and as typed, by poppler (which
// reads marked text) and by MuPDF (which reads only each glyph's map), and
// the page is drawn exactly as without: a drop initial on a baseline of its
// own, read with the rest of its word on the first line, plain and after a
// quotation mark, and headings in small capitals (capitals at two sizes)
// typed in mixed case and in capitals. The same glyphs are also drawn for
// their own letters, so each face needs a second map for some of them.
TEST_F(PdfWriterTest, WordsDrawnInPiecesAreReadWholeAsTyped) {
  Canvas read;
  // A line of words from x, one run each, a justified line's space apart.
  const auto words = [&](std::initializer_list<const char*> list, double x, double y) {
    for (const char* w : list) {
      read.placed.push_back(run(roman, w, 11, x, y));
      x += read.placed.back().width + 3;
    }
  };
  // Small capitals: the capitals shaped and tracked by a heading's 0.06 em
  // of the full size, the letters as typed.
  const auto capitals = [&](const std::string& shown, const std::string& typed, double size,
                            double x, double y) {
    Placed r = run(roman, shown, size, x, y);
    for (double& advance : r.advances) advance += 1.2;
    r.width += 1.2 * static_cast<double>(r.advances.size());
    r.text = typed;
    read.placed.push_back(std::move(r));
    return x + read.placed.back().width;
  };
  // An initial sunk two lines, then its word on the first line.
  const auto opening = [&](const std::string& letter, const std::string& rest, double y) {
    Placed initial = run(roman, letter, 30, 72, y + 26);
    initial.unread = true;
    read.placed.push_back(initial);
    Placed word = run(roman, rest, 11, 72 + initial.width + 1, y);
    word.text = letter + word.text;
    for (std::uint32_t& c : word.clusters) c += static_cast<std::uint32_t>(letter.size());
    read.placed.push_back(word);
    words({"is", "a", "truth"}, word.x + word.width + 3, y);
  };

  double x = capitals("C", "C", 20, 72, 90);
  read.placed.back().word = 2;
  x = capitals("HAPTER", "hapter", 15.6, x, 90);
  capitals(" 1", " 1", 20, x, 90);
  opening("I", "t", 130);
  words({"I", "AM", "HERE", "AND", "THERE."}, 72, 200);
  capitals("CHAPTER 2", "CHAPTER 2", 20, 72, 260);
  opening("\u201cI", "t", 300);

  Canvas drawn = read;
  for (Placed& r : drawn.placed) {
    r.word = 0;
    r.unread = false;
  }
  Writer::Made made = Writer::make(faces_, 432, 648);
  const fs::path with = save(write(made.writer, {read}), "read.pdf");
  const fs::path without = save(write(made.writer, {drawn}), "drawn.pdf");

  // The text without the readers' warnings, white space run into one.
  const auto words_of = [](const std::string& out) {
    std::string text = std::regex_replace(out, std::regex(R"(warning:[^\n]*)"), " ");
    text = std::regex_replace(text, std::regex(R"(\s+)"), " ");
    return std::regex_replace(text, std::regex(R"(^ | $)"), "");
  };
  for (const char* reader : {"pdftotext -enc UTF-8", "mutool draw -q -F txt -o -"}) {
    SCOPED_TRACE(reader);
    // Every word once: an initial reads as nothing where it is drawn.
    EXPECT_EQ(words_of(tool(reader, with, reader[0] == 'p' ? "-" : "")),
              "Chapter 1 It is a truth I AM HERE AND THERE. CHAPTER 2 \u201cIt is a truth");
  }
  for (const char* draw : {"pdftoppm -r 150 -gray", "mutool draw -q -r 150 -o -"}) {
    SCOPED_TRACE(draw);
    const std::string a = tool(draw, with);
    EXPECT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == tool(draw, without));
  }
}

// Runs with values that cannot be drawn as given must be left out alone: a
// control run drawn after each case must still be there, on every page.
TEST_F(PdfWriterTest, RunsThatCannotBeDrawnNeverBlankThePage) {
  const Placed base = run(roman, "Sample", 11, 72, 100);
  struct Case {
    const char* name;
    void (*change)(Placed&);
  };
  const Case cases[] = {
      {"size not a number", [](Placed& r) { r.size = std::nan(""); }},
      {"size 0", [](Placed& r) { r.size = 0; }},
      {"negative size", [](Placed& r) { r.size = -11; }},
      {"size beyond any page", [](Placed& r) { r.size = 1e6; }},
      {"x infinite", [](Placed& r) { r.x = std::numeric_limits<double>::infinity(); }},
      {"advance not a number", [](Placed& r) { r.advances[2] = std::nan(""); }},
      {"glyph the face lacks", [](Placed& r) { r.glyphs[1] = 65000; }},
      {"every glyph lacking", [](Placed& r) { r.glyphs.assign(r.glyphs.size(), 65000); }},
      {"clusters falling", [](Placed& r) { std::reverse(r.clusters.begin(), r.clusters.end()); }},
      {"clusters both ways", [](Placed& r) { std::swap(r.clusters[1], r.clusters[3]); }},
      {"clusters past the text", [](Placed& r) { r.clusters.back() = 99; }},
      {"fewer clusters than glyphs", [](Placed& r) { r.clusters.resize(2); }},
      {"no clusters", [](Placed& r) { r.clusters.clear(); }},
      {"clusters starting late", [](Placed& r) { r.clusters[0] = 1; }},
      {"cluster inside a character",
       [](Placed& r) {
         r.text = "S\u00E4mple";
         r.clusters[2] = 2;
       }},
      {"text not UTF-8", [](Placed& r) { r.text = "Sa\xFFple"; }},
      {"empty text", [](Placed& r) { r.text.clear(); }},
      {"repeated clusters", [](Placed& r) { r.clusters[2] = r.clusters[1]; }},
      {"more advances than glyphs", [](Placed& r) { r.advances.push_back(5); }},
  };
  Writer::Made made = Writer::make(faces_, 432, 648);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Placed odd = base;
    c.change(odd);
    Canvas page;
    page.placed.push_back(odd);
    page.placed.push_back(run(roman, "Control", 11, 72, 200));
    const fs::path pdf = save(write(made.writer, {page, page}));
    const std::string text = tool("pdftotext", pdf, "-");
    // Both pages keep the control run.
    const std::size_t first = text.find("Control");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find("Control", first + 1), std::string::npos) << text;
    // And no glyph was swapped for a bitmap stand-in font.
    const std::string fonts = tool("pdffonts", pdf);
    EXPECT_EQ(fonts.find("Type 3"), std::string::npos) << fonts;
  }
}

TEST_F(PdfWriterTest, APictureOnThreePagesIsStoredOnce) {
  Writer::Made made = Writer::make(faces_, 432, 648);
  const Bytes png =
      test_pictures::make_rgba_png(4, 2, test_pictures::solid(4, 2, {9, 99, 199, 255}));
  ASSERT_TRUE(made.writer.add_picture("plate.png", png));
  std::vector<Canvas> pages(3);
  for (Canvas& page : pages) {
    page.pictures.push_back({.name = "plate.png", .x = 72, .y = 72, .width = 200, .height = 100});
  }
  const std::string list = tool("pdfimages", save(write(made.writer, pages)), "-list");
  // One row per page showing it; the object column names one stored image.
  std::istringstream lines(list);
  std::string line;
  std::set<std::string> objects;
  int shown = 0;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
    if (f.size() < 12 || f[2] != "image") continue;
    ++shown;
    objects.insert(f[10]);
  }
  EXPECT_EQ(shown, 3) << list;
  EXPECT_EQ(objects.size(), 1u) << list;
}

TEST_F(PdfWriterTest, JpegsArePassedThroughUnchanged) {
  Writer::Made made = Writer::make(faces_, 432, 648);
  Bytes samples;
  for (int i = 0; i < 24 * 16 * 3; ++i) samples.push_back(static_cast<std::uint8_t>(i * 13));
  const Bytes jpeg = test_pictures::make_jpeg(24, 16, 3, samples);
  // The second picture of a name replaces the first.
  ASSERT_TRUE(made.writer.add_picture("photo", test_pictures::make_rgba_png(1, 1, {1, 2, 3, 255})));
  ASSERT_TRUE(made.writer.add_picture("photo", jpeg));
  Canvas page;
  page.pictures.push_back({.name = "photo", .x = 10, .y = 10, .width = 240, .height = 160});
  const fs::path pdf = save(write(made.writer, {page}));
  tool("pdfimages -j", pdf, "'" + (dir_ / "out").string() + "'");
  EXPECT_EQ(read_fixture(dir_ / "out-000.jpg"), jpeg);
}

// A CMYK JPEG as TurboJPEG writes it (YCCK).
Bytes cmyk_jpeg(int width, int height) {
  return test_pictures::make_cmyk_jpeg(width, height, {255, 205, 155, 255},
                                       test_pictures::Cmyk::Ycck);
}

// Print pictures come in CMYK: the file keeps their inks, as DeviceCMYK, and
// says where the samples are stored inverted; a reader then shows each in
// the colour its inks make.
TEST_F(PdfWriterTest, CmykJpegsArePassedThroughWithTheirInks) {
  using test_pictures::Cmyk;
  struct Case {
    const char* name;
    Cmyk kind;
    std::vector<std::uint8_t> pixel;  // as the file stores it
    const char* decode;               // the image's /Decode entry, if any
  };
  const Case cases[] = {
      {"YCCK", Cmyk::Ycck, {255, 0, 255, 255}, " /Decode [ 1 0 1 0 1 0 1 0 ]"},
      // c = m = y are stored as (v, 128, 128) in the other two kinds: 255 −
      // 0 gives cyan 0 with the marker, and 128 half the magenta and yellow.
      {"CMYK with Adobe's marker", Cmyk::Adobe, {0, 0, 0, 255}, " /Decode [ 1 0 1 0 1 0 1 0 ]"},
      {"CMYK without it", Cmyk::Plain, {255, 255, 255, 255}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes jpeg = test_pictures::make_cmyk_jpeg(8, 8, c.pixel, c.kind);
    Writer::Made made = Writer::make(faces_, 432, 648);
    ASSERT_TRUE(made.writer.add_picture("print", jpeg));
    Canvas page;
    page.pictures.push_back({.name = "print", .x = 0, .y = 0, .width = 432, .height = 648});
    const Bytes pdf = write(made.writer, {page});
    const std::string text(pdf.begin(), pdf.end());
    const std::string entries = "/Width 8 /Height 8 /ColorSpace /DeviceCMYK" +
                                std::string(c.decode) + " /BitsPerComponent 8 /Filter /DCTDecode";
    EXPECT_NE(text.find(entries), std::string::npos) << text.substr(0, 2000);
    const fs::path path = save(pdf);
    tool("pdfimages -all", path, "'" + (dir_ / "out").string() + "'");
    EXPECT_EQ(read_fixture(dir_ / "out-000.jpg"), jpeg);

    // The page's middle pixel as poppler draws it: the inks of each file
    // are (0, 1, 0, 0) for YCCK, (0, ½, ½, 0) for the samples (255, 128,
    // 128, 255) stored inverted with the marker, and (0, ½, ½, 1) for the
    // samples (0, 128, 128, 255) without it: magenta, a light red and
    // black. Read the wrong way round, each would come out another colour.
    tool("pdftoppm -r 4 -singlefile", path, "'" + (dir_ / "page").string() + "'");
    const Bytes ppm = read_fixture(dir_ / "page.ppm");
    ASSERT_GT(ppm.size(), 3u);
    // Binary PPM of 24 × 36 pixels; its header is "P6\n24 36\n255\n".
    const std::size_t middle = ppm.size() - 3 * (24 * 18 + 12);
    const int r = ppm[middle], g = ppm[middle + 1], b = ppm[middle + 2];
    if (c.kind == Cmyk::Ycck) {
      EXPECT_TRUE(r > 180 && g < 80 && b > 80) << r << " " << g << " " << b;
    } else if (c.kind == Cmyk::Adobe) {
      EXPECT_TRUE(r > 180 && g < r - 40 && b < r - 40 && g > 60) << r << " " << g << " " << b;
    } else {
      EXPECT_TRUE(r < 60 && g < 60 && b < 60) << r << " " << g << " " << b;
    }
  }
}

TEST_F(PdfWriterTest, OnlyPngAndJpegPicturesAreTaken) {
  Writer::Made made = Writer::make(faces_, 432, 648);
  const Bytes png = test_pictures::make_rgba_png(2, 2, test_pictures::solid(2, 2, {0, 0, 0, 255}));
  const Bytes jpeg = test_pictures::make_jpeg(8, 8, 1, test_pictures::solid(8, 8, {128}));
  const Bytes cmyk = cmyk_jpeg(8, 8);
  ASSERT_FALSE(cmyk.empty());
  struct Case {
    const char* name;
    Bytes bytes;
    bool taken;
  };
  const Case cases[] = {
      {"png", png, true},
      {"grey jpeg", jpeg, true},
      {"empty", {}, false},
      {"svg", {'<', 's', 'v', 'g', '/', '>'}, false},
      {"png cut short", Bytes(png.begin(), png.begin() + 40), false},
      {"FF D8 and nothing else", {0xFF, 0xD8, 0, 0}, false},
      {"cmyk jpeg", cmyk, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(made.writer.add_picture(c.name, c.bytes), c.taken);
  }
}

// The writer passes JPEGs through undecoded, the previews decode them; both
// read the header with one reader, so a picture is never in the PDF but
// missing from the preview, or the other way round.
TEST_F(PdfWriterTest, TheWriterAndThePreviewsTakeTheSameJpegs) {
  using raster::JpegColours;
  using raster::JpegHeader;
  const Bytes grey = test_pictures::make_jpeg(8, 8, 1, test_pictures::solid(8, 8, {128}));
  const Bytes colour =
      test_pictures::make_jpeg(24, 16, 3, test_pictures::solid(24, 16, {9, 99, 199}),
                               /*progressive=*/true);
  const Bytes cmyk = cmyk_jpeg(8, 12);
  ASSERT_FALSE(cmyk.empty());
  struct Case {
    const char* name;
    Bytes bytes;
    std::optional<JpegHeader> header;
    bool taken;
  };
  const Case cases[] = {
      {"grey", grey, JpegHeader{8, 8, JpegColours::Grey}, true},
      {"colour, wider than high", colour, JpegHeader{24, 16, JpegColours::Colour}, true},
      {"cmyk", cmyk, JpegHeader{8, 12, JpegColours::Cmyk, true}, true},
      {"cut inside its header", Bytes(grey.begin(), grey.begin() + 20), std::nullopt, false},
      {"FF D8 and nothing else", {0xFF, 0xD8, 0, 0}, std::nullopt, false},
      {"no FF D8", Bytes(colour.begin() + 2, colour.end()), std::nullopt, false},
  };
  Writer::Made made = Writer::make(faces_, 432, 648);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(raster::jpeg_header(c.bytes), c.header);
    EXPECT_EQ(made.writer.add_picture(c.name, c.bytes), c.taken);
    EXPECT_EQ(raster::decode_jpeg(c.bytes).has_value(), c.taken);
  }
}

TEST_F(PdfWriterTest, LinksAreAnnotationsWithSafeTargets) {
  Writer::Made made = Writer::make(faces_, 432, 648);
  Canvas first;
  first.links.push_back(
      {.href = "https://example.com/plain", .x = 72, .y = 100, .width = 50, .height = 12});
  Canvas second;
  // A ")" or "\" written as they stand would end the PDF string early.
  second.links.push_back({.href = "https://example.com/a)b\\c'd e\u00E9",
                          .x = 72,
                          .y = 200,
                          .width = 50,
                          .height = 12});
  second.links.push_back(
      {.href = "https://example.com/nan", .x = std::nan(""), .y = 10, .width = 5, .height = 5});
  const fs::path pdf = save(write(made.writer, {first, second}));
  const std::string urls = tool("pdfinfo -url", pdf);
  EXPECT_EQ(urls.find("Syntax Error"), std::string::npos) << urls;
  // Page, type and address of each annotation, in order.
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(urls);
  std::string line;
  std::getline(lines, line);  // heading
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    rows.emplace_back(std::istream_iterator<std::string>(fields),
                      std::istream_iterator<std::string>());
  }
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{
                      {"1", "Annotation", "https://example.com/plain"},
                      {"2", "Annotation", "https://example.com/a%29b%5Cc%27d%20e%C3%A9"}}))
      << urls;

  // The annotation covers the link's rectangle, y measured up from the foot.
  const std::string body(reinterpret_cast<const char*>(read_fixture(pdf).data()),
                         read_fixture(pdf).size());
  EXPECT_NE(body.find("/Rect [ 72 536 122 548 ]"), std::string::npos);
}

TEST_F(PdfWriterTest, TitleAndAuthorAreInTheDocumentInformation) {
  Writer::Made made = Writer::make(faces_, 432, 648);
  struct Case {
    std::string title, author, shown_title, shown_author;
  };
  const Case cases[] = {
      {"Le Ch\u00E2teau (suite) \\ 2", "Zo\u00EB Bront\u00EB", "Le Ch\u00E2teau (suite) \\ 2",
       "Zo\u00EB Bront\u00EB"},
      {"Plain (and) \\odd", "A. N. Author", "Plain (and) \\odd", "A. N. Author"},
      // Unbalanced parentheses and a trailing backslash would end or break a
      // string written as it stands; a tab is no printable character.
      {"Open ( only \\", "Close ) only", "Open ( only \\", "Close ) only"},
      {"Tab\there", "\\(", "Tab\there", "\\("},
      // Bytes that are not UTF-8 are shown as the replacement character.
      {"Bad \xC3 title", "Au\xFFthor", "Bad \uFFFD title", "Au\uFFFDthor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const std::string info =
        tool("pdfinfo", save(write(made.writer, std::vector<Canvas>(1), c.title, c.author)));
    EXPECT_NE(info.find("Title:           " + c.shown_title + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Author:          " + c.shown_author + "\n"), std::string::npos) << info;
    EXPECT_EQ(info.find("Syntax Error"), std::string::npos) << info;
  }
}

// Rendered back at one pixel per point, the drawing lands where the canvas
// put it: y from the top, frames centred on their edges, art filled.
TEST_F(PdfWriterTest, DrawingLandsWhereTheCanvasPutsIt) {
  Writer::Made made = Writer::make(faces_, 200, 200);
  ASSERT_TRUE(made.writer.add_picture(
      "red", test_pictures::make_rgba_png(2, 2, test_pictures::solid(2, 2, {255, 0, 0, 255}))));
  Canvas page;
  page.pictures.push_back({.name = "red", .x = 10, .y = 150, .width = 30, .height = 20});
  page.pictures.push_back({.name = "red", .x = 100, .y = 150, .width = 0, .height = 20});
  page.pictures.push_back({.name = "missing", .x = 100, .y = 150, .width = 30, .height = 20});
  page.rules.push_back({.x = 10, .y = 20, .width = 100, .height = 4});
  page.rules.push_back({.x = 10, .y = 20, .width = -5, .height = 4});
  page.frames.push_back({.x = 50, .y = 50, .width = 40, .height = 40, .weight = 4});
  using namespace ornament;
  page.art.push_back({.ops = {MoveTo{0, 0}, LineTo{10, 0}, LineTo{10, 10}, LineTo{0, 10}, Close{}},
                      .x = 120,
                      .y = 50,
                      .scale = 3});
  page.art.push_back(
      {.ops = {MoveTo{0, 0}, LineTo{std::nan(""), 0}, Close{}}, .x = 0, .y = 0, .scale = 1});
  const fs::path pdf = save(write(made.writer, {page}));
  tool("pdftoppm -r 72 -png -singlefile", pdf, "'" + (dir_ / "page").string() + "'");
  const std::optional<raster::Art> image = raster::decode(read_fixture(dir_ / "page.png"));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 200u);
  auto px = [&](std::uint32_t x, std::uint32_t y) {
    const std::size_t i = (std::size_t{y} * image->width + x) * 4;
    return std::array<int, 3>{image->pixels[i], image->pixels[i + 1], image->pixels[i + 2]};
  };
  const std::array<int, 3> black{0, 0, 0};
  const std::array<int, 3> white{255, 255, 255};
  const std::array<int, 3> red{255, 0, 0};
  EXPECT_EQ(px(50, 22), black);  // rule
  EXPECT_EQ(px(50, 18), white);
  EXPECT_EQ(px(50, 26), white);
  EXPECT_EQ(px(49, 70), black);  // frame's left side, 48 to 52
  EXPECT_EQ(px(51, 70), black);
  EXPECT_EQ(px(46, 70), white);
  EXPECT_EQ(px(54, 70), white);
  EXPECT_EQ(px(135, 65), black);  // ornament, 120 to 150
  EXPECT_EQ(px(152, 65), white);
  EXPECT_EQ(px(25, 160), red);  // picture, 10 to 40 across, 150 to 170 down
  EXPECT_EQ(px(25, 148), white);
  EXPECT_EQ(px(42, 160), white);
  EXPECT_EQ(px(115, 160), white);  // the empty box and the unknown picture
}

// Jobs run on several threads at once, each writer with helper threads of
// its own.
TEST_F(PdfWriterTest, WritersOnSeveralThreadsAtOnce) {
  const Placed words = run(roman, "Threads", 11, 72, 72);
  std::vector<std::thread> threads;
  std::vector<int> good(4, 0);
  for (std::size_t t = 0; t < good.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 5; ++round) {
        Writer::Made made = Writer::make(faces_, 432, 648);
        Canvas page;
        page.placed.push_back(words);
        page.placed.push_back(words);
        page.placed.back().style = italic;
        const Result<Bytes> pdf = made.writer.write(std::vector<Canvas>(3, page), "", "");
        if (pdf && pdf.value().size() > 1000) ++good[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(good, (std::vector<int>(4, 5)));
}

}  // namespace
}  // namespace typeset::pdf
