// The engine's two jobs end to end, through the built quillmere-typeset: the
// PDF is read back with poppler-utils (pdfinfo, pdffonts, pdftotext,
// pdfimages, pdftoppm) and read and drawn with MuPDF's mutool, the preview
// pages by decoding the PNG files.
//
// The small book (testdata/book/small.json) has a title page and three short
// chapters that each start on a recto, so seven pages: 1 title, 2 blank,
// 3, 5 and 7 the chapters, each with the same picture "plate.png".
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../testdata/raster/pictures.hpp"
#include "typeset/doc.hpp"
#include "typeset/layout/geometry.hpp"
#include "typeset/raster.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path tool = QUILL_TYPESET_TOOL;
const fs::path resources = QUILL_RESOURCES;
const fs::path small_book = fs::path(QUILL_TESTDATA) / "book" / "small.json";

std::string quoted(const std::string& arg) {
  std::string out = "'";
  for (const char c : arg) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void write_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  write_file(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs a program with the given arguments, its output captured in files of
// `scratch`.
Outcome execute(const fs::path& scratch, const std::vector<std::string>& args) {
  std::string command;
  for (const std::string& arg : args) command += quoted(arg) + " ";
  const fs::path out = scratch / "stdout.txt";
  const fs::path err = scratch / "stderr.txt";
  command += ">" + quoted(out.string()) + " 2>" + quoted(err.string());
  const int raw = std::system(command.c_str());
  Outcome r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = read_file(out);
  r.err = read_file(err);
  return r;
}

// The PNG's size from its header.
std::pair<std::uint32_t, std::uint32_t> png_size(const fs::path& path) {
  const std::string bytes = read_file(path);
  if (bytes.size() < 24) return {0, 0};
  auto be32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {be32(16), be32(20)};
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class Tool : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "typeset-tool-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    fs::create_directories(bundle() / "images");
    // A 4:3 plate, opaque red.
    write_file(
        bundle() / "images" / "plate.png",
        test_pictures::make_rgba_png(40, 30, test_pictures::solid(40, 30, {200, 30, 30, 255})));
    write_file(style_path(), "{}");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  fs::path bundle() const { return dir_ / "bundle"; }
  fs::path style_path() const { return dir_ / "style.json"; }
  fs::path path(std::string_view name) const { return dir_ / name; }

  Outcome render(const fs::path& document,
                 const fs::path& style,
                 const fs::path& out,
                 const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args{tool.string(),  "render",      document.string(),
                                  style.string(), "--resources", resources.string(),
                                  "--out",        out.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return execute(dir_, args);
  }

  Outcome preview(const fs::path& document,
                  const fs::path& style,
                  const fs::path& pages,
                  const std::string& ppi,
                  const std::vector<std::string>& extra = {}) {
    fs::create_directories(pages);
    std::vector<std::string> args{tool.string(),  "preview",     document.string(),
                                  style.string(), "--resources", resources.string(),
                                  "--ppi",        ppi,           "--dir",
                                  pages.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return execute(dir_, args);
  }

  Outcome poppler(const std::vector<std::string>& args) { return execute(dir_, args); }

  fs::path dir_;
};

TEST_F(Tool, PageCountAndSheetSizeForTwoTrimsWithAndWithoutBleed) {
  struct Case {
    std::string trim;
    bool bleed;
    std::string size;  // as pdfinfo prints it
  };
  // Bleed adds 1/8 in across (one outside edge) and 1/4 in down.
  const Case cases[] = {
      {"6x9", false, "432 x 648 pts"},
      {"6x9", true, "441 x 666 pts"},
      {"5x8", false, "360 x 576 pts"},
      {"5x8", true, "369 x 594 pts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trim + (c.bleed ? " with bleed" : ""));
    write_file(style_path(), "{\"page\": {\"trimId\": \"" + c.trim +
                                 "\", \"bleed\": " + (c.bleed ? "true" : "false") + "}}");
    const Outcome r = render(small_book, style_path(), path("book.pdf"));
    ASSERT_EQ(r.status, 0) << r.err;
    const Outcome info = poppler({"pdfinfo", path("book.pdf").string()});
    EXPECT_NE(info.out.find("Pages:           7\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Page size:       " + c.size), std::string::npos) << info.out;
    // With bleed, the trim box is the trimmed page inside the sheet (the
    // bleed on the outer edge: right of the recto, left of the verso) and
    // the bleed box the sheet; without, both are the sheet.
    const std::string boxes =
        poppler({"pdfinfo", "-box", "-f", "1", "-l", "2", path("book.pdf").string()}).out;
    const std::string w = c.trim == "6x9" ? "432.00" : "360.00";
    const std::string h = c.trim == "6x9" ? "648.00" : "576.00";
    const std::string sheet_w = c.size.substr(0, 3) + ".00";
    const std::string sheet_h = c.size.substr(6, 3) + ".00";
    const std::vector<std::string> expected =
        c.bleed
            ? std::vector<std::string>{"Page    1 BleedBox:      0.00     0.00   " + sheet_w +
                                           "   " + sheet_h,
                                       "Page    1 TrimBox:       0.00     9.00   " + w + "   " +
                                           (c.trim == "6x9" ? "657.00" : "585.00"),
                                       "Page    2 TrimBox:       9.00     9.00   " + sheet_w +
                                           "   " + (c.trim == "6x9" ? "657.00" : "585.00")}
            : std::vector<std::string>{"Page    1 BleedBox:      0.00     0.00   " + w + "   " + h,
                                       "Page    1 TrimBox:       0.00     0.00   " + w + "   " + h,
                                       "Page    2 TrimBox:       0.00     0.00   " + w + "   " + h};
    for (const std::string& line : expected) {
      EXPECT_NE(boxes.find(line + "\n"), std::string::npos) << line << "\n" << boxes;
    }
  }
}

TEST_F(Tool, PdfCarriesTitleAuthorSubsetFontsTypographicQuotesLinksAndOnePictureObject) {
  const Outcome r =
      render(small_book, style_path(), path("book.pdf"), {"--bundle", bundle().string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string pdf = path("book.pdf").string();

  const Outcome info = poppler({"pdfinfo", "-enc", "UTF-8", pdf});
  EXPECT_NE(info.out.find("Title:           Ærø Tales\n"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("Author:          Zoë Brontë\n"), std::string::npos) << info.out;

  // Every font embedded as a subset: "ABCDEF+Name ... yes yes".
  const std::vector<std::string> fonts = lines(poppler({"pdffonts", pdf}).out);
  ASSERT_GT(fonts.size(), 2u);
  const std::regex subset(R"(^[A-Z]{6}\+\S+\s.*\byes\s+yes\s+(yes|no)\s+\d+\s+\d+$)");
  for (std::size_t i = 2; i < fonts.size(); ++i) {
    EXPECT_TRUE(std::regex_match(fonts[i], subset)) << fonts[i];
  }

  // Straight quotes and apostrophes come out typographic, and the text can
  // be copied from the file.
  const std::string text = poppler({"pdftotext", "-enc", "UTF-8", pdf, "-"}).out;
  // The first chapter opens on a quotation: the mark stands in the initial
  // with the letter, and both are read with the rest of the word.
  EXPECT_NE(text.find("\u201cHello,\u201d she said"), std::string::npos) << text;
  EXPECT_NE(text.find("It\u2019s"), std::string::npos) << text;
  EXPECT_EQ(text.find('"'), std::string::npos) << text;

  // The link sits on the first chapter's page and nowhere else.
  const std::vector<std::string> urls = lines(poppler({"pdfinfo", "-url", pdf}).out);
  ASSERT_GT(urls.size(), 1u);
  for (std::size_t i = 1; i < urls.size(); ++i) {
    EXPECT_TRUE(std::regex_match(urls[i],
                                 std::regex(R"(^\s*3\s+Annotation\s+https://example\.com/chart$)")))
        << urls[i];
  }

  // One picture shown on pages 3, 5 and 7, stored once: one object id.
  const std::vector<std::string> images = lines(poppler({"pdfimages", "-list", pdf}).out);
  ASSERT_EQ(images.size(), 5u) << poppler({"pdfimages", "-list", pdf}).out;
  std::map<std::string, std::string> object_by_page;
  for (std::size_t i = 2; i < images.size(); ++i) {
    std::istringstream row(images[i]);
    std::vector<std::string> cells{std::istream_iterator<std::string>(row),
                                   std::istream_iterator<std::string>()};
    ASSERT_GE(cells.size(), 12u) << images[i];
    EXPECT_EQ(cells[3] + "x" + cells[4], "40x30") << images[i];
    object_by_page[cells[0]] = cells[10];
  }
  ASSERT_EQ(object_by_page.size(), 3u);
  EXPECT_EQ(object_by_page.count("3") + object_by_page.count("5") + object_by_page.count("7"), 3u);
  EXPECT_EQ(object_by_page["3"], object_by_page["5"]);
  EXPECT_EQ(object_by_page["5"], object_by_page["7"]);
}

TEST_F(Tool, JpegPicturesArePassedThroughUnchanged) {
  write_file(bundle() / "images" / "plate.png",
             test_pictures::make_jpeg(40, 30, 3, test_pictures::solid(40, 30, {30, 90, 200})));
  const Outcome r =
      render(small_book, style_path(), path("book.pdf"), {"--bundle", bundle().string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> images =
      lines(poppler({"pdfimages", "-list", path("book.pdf").string()}).out);
  ASSERT_EQ(images.size(), 5u);
  EXPECT_NE(images[2].find(" jpeg "), std::string::npos) << images[2];
}

// Print pictures often come in CMYK: set without a word, kept in CMYK in the
// PDF, and shown in the preview in the colour their inks make.
TEST_F(Tool, CmykPicturesArePrintedAndPreviewedWithoutWarnings) {
  using test_pictures::Cmyk;
  for (const Cmyk kind : {Cmyk::Ycck, Cmyk::Adobe}) {
    SCOPED_TRACE(kind == Cmyk::Ycck ? "YCCK" : "CMYK");
    // Stored as TurboJPEG takes them: full cyan alone for YCCK; the CMYK
    // file holds (255, 128, 128, 255) inverted, half magenta and yellow.
    write_file(bundle() / "images" / "plate.png",
               test_pictures::make_cmyk_jpeg(40, 30,
                                             kind == Cmyk::Ycck
                                                 ? std::vector<std::uint8_t>{0, 255, 255, 255}
                                                 : std::vector<std::uint8_t>{0, 0, 0, 255},
                                             kind));
    const Outcome r =
        render(small_book, style_path(), path("book.pdf"), {"--bundle", bundle().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> images =
        lines(poppler({"pdfimages", "-list", path("book.pdf").string()}).out);
    ASSERT_EQ(images.size(), 5u);
    EXPECT_NE(images[2].find(" cmyk "), std::string::npos) << images[2];
    EXPECT_NE(images[2].find(" jpeg "), std::string::npos) << images[2];

    const fs::path pages = path("pages");
    const Outcome shown =
        preview(small_book, style_path(), pages, "72", {"--bundle", bundle().string()});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.err, "");
    const std::string png = read_file(pages / "page-00003.png");
    const std::optional<typeset::raster::Art> art = typeset::raster::decode(
        std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
    ASSERT_TRUE(art);
    // The picture's colour somewhere on the chapter's page.
    const std::array<int, 3> colour =
        kind == Cmyk::Ycck ? std::array<int, 3>{0, 255, 255} : std::array<int, 3>{255, 128, 128};
    bool found = false;
    for (std::size_t i = 0; i + 3 < art->pixels.size() && !found; i += 4) {
      found = std::abs(art->pixels[i] - colour[0]) <= 3 &&
              std::abs(art->pixels[i + 1] - colour[1]) <= 3 &&
              std::abs(art->pixels[i + 2] - colour[2]) <= 3;
    }
    EXPECT_TRUE(found);
  }
}

// Every text of a book comes back out of the PDF as it was written, with
// poppler (which also reads marked text) and with MuPDF (which reads each
// glyph's map entry alone and makes no spaces of gaps): hyphens, the
// author's soft hyphens, ligatures, Greek, Cyrillic, Polish, curly quotes
// and dashes. Each line is read whole; a line that ends in a broken word's
// hyphen (U+00AD from poppler, a hyphen from MuPDF) joins the next.
TEST_F(Tool, EveryTextComesBackOutOfThePdfWithPopplerAndMuPdf) {
  const std::string shy = "\u00AD";
  const std::string long_word = "super" + shy + "cali" + shy + "fragi" + shy + "listic" + shy +
                                "expi" + shy + "ali" + shy + "docious";
  const std::vector<std::string> paragraphs = {
      "\u201COfficially,\u201D she said \u2014 and the affluent fisherman\u2019s waffles were "
      "flawless \u2014 \u201Cthe lighthouse keeper\u2019s extraordinarily incomprehensible "
      "notebooks are insufficiently characterised.\u201D From coffee and orange juice to the "
      "effervescent, indefatigable, well-known and magnificent finish\u2026",
      "\u0397 \u03B5\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AE "
      "\u03B3\u03BB\u03CE\u03C3\u03C3\u03B1 \u03B5\u03AF\u03BD\u03B1\u03B9 "
      "\u03BC\u03AF\u03B1 \u03B1\u03C0\u03CC \u03C4\u03B9\u03C2 "
      "\u03B1\u03C1\u03C7\u03B1\u03B9\u03CC\u03C4\u03B5\u03C1\u03B5\u03C2 "
      "\u03B3\u03BB\u03CE\u03C3\u03C3\u03B5\u03C2 \u03C4\u03B7\u03C2 "
      "\u0395\u03C5\u03C1\u03CE\u03C0\u03B7\u03C2.",
      "Мы читали старую книгу о море, и ветер тихо пел над водой \u2014 «до утра».",
      "Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105 ja\u017A\u0144 \u2014 "
      "Bront\u00EB-\u0141ukasiewicz i \u0179r\u00F3d\u0142o.",
      "The " + long_word + " word, said again: " + long_word + ", and again " + long_word +
          ", and " + long_word + " once more, " + long_word + " to end.",
  };
  // The first hyphen of the book is a broken word's, and the real ones come
  // after it.
  std::string blocks =
      R"({"type": "titlePage", "title": "The Lantern Keeper", "author": "Zo\u00EB Bront\u00EB"})";
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    std::string escaped;
    for (const char ch : paragraphs[i])
      escaped += ch == '"' ? std::string("\\\"") : std::string(1, ch);
    // Each after an opening paragraph, which takes the chapter's initial.
    blocks += R"(, {"type": "chapterBreak", "id": "c)" + std::to_string(i) +
              R"(", "heading": "Part", "subheading": ""}, )"
              R"({"type": "paragraph", "runs": [{"text": "Opening."}]}, )"
              R"({"type": "paragraph", "runs": [{"text": ")" +
              escaped + R"("}]})";
  }
  write_file(path("book.json"), R"({"title": "T", "author": "A", "blocks": [)" + blocks + "]}");
  // A narrow page, so words are broken at the ends of lines.
  write_file(style_path(), R"({"page": {"trimId": "5x8"}, "bodyPt": 12})");
  const Outcome r = render(path("book.json"), style_path(), path("book.pdf"));
  ASSERT_EQ(r.status, 0) << r.err;

  // The lines of the text, each broken word joined, run into one.
  const auto joined = [&](const std::string& text) {
    std::string out;
    for (std::string line : lines(text)) {
      if (line.empty() || line.starts_with("warning: ")) continue;
      if (!out.empty() && !out.ends_with(shy) && !out.ends_with("-")) out += ' ';
      if (out.ends_with(shy)) out.resize(out.size() - shy.size());
      if (out.ends_with("-")) out.pop_back();
      out += line;
    }
    return out;
  };
  const std::string pdf = path("book.pdf").string();
  const std::string from_poppler = joined(poppler({"pdftotext", "-enc", "UTF-8", pdf, "-"}).out);
  const std::string from_mupdf =
      joined(poppler({"mutool", "draw", "-q", "-F", "txt", "-o", "-", pdf}).out);
  std::size_t broken = 0;
  for (const std::string reader : {"pdftotext", "mutool"}) {
    SCOPED_TRACE(reader);
    const std::string& text = reader == "mutool" ? from_mupdf : from_poppler;
    EXPECT_NE(text.find("The Lantern Keeper Zo\u00EB Bront\u00EB"), std::string::npos) << text;
    for (const std::string& paragraph : paragraphs) {
      std::string plain;
      for (std::size_t at = 0; at < paragraph.size();) {
        if (paragraph.compare(at, shy.size(), shy) == 0) {
          at += shy.size();
        } else {
          plain += paragraph[at++];
        }
      }
      EXPECT_NE(text.find(plain), std::string::npos) << plain << "\n\n" << text;
    }
  }
  // The narrow page does break words, soft hyphens among them.
  for (const std::string& line :
       lines(poppler({"mutool", "draw", "-q", "-F", "txt", "-o", "-", pdf}).out)) {
    if (line.ends_with("-")) ++broken;
  }
  EXPECT_GE(broken, 2u);
  EXPECT_NE(poppler({"pdftotext", "-enc", "UTF-8", pdf, "-"}).out.find(shy + "\n"),
            std::string::npos);
}

TEST_F(Tool, PicturesTheBookCannotUseAreWarningsAndTheBookIsStillWritten) {
  // A picture whose header reads but whose pixels are cut off, an SVG and a
  // GIF (kinds the writer cannot embed), a picture that is not there, and
  // chapter art that is no picture at all: one warning per name, in the
  // order the book names them.
  std::vector<std::uint8_t> cut =
      test_pictures::make_rgba_png(40, 30, test_pictures::solid(40, 30, {1, 2, 3, 255}));
  cut.resize(40);
  write_file(bundle() / "images" / "plate.png", cut);
  write_file(bundle() / "images" / "art.png", std::string_view("not a picture"));
  write_file(bundle() / "images" / "map.svg",
             std::string_view(R"(<svg viewBox="0 0 4 3"><path d="M0 0 L4 3"/></svg>)"));
  const char gif[] = "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
  write_file(bundle() / "images" / "moth.gif", std::string_view(gif, sizeof gif - 1));
  const std::string book = R"({"title": "T", "author": "A", "blocks": [
      {"type": "chapterBreak", "id": "c", "heading": "One", "subheading": ""},
      {"type": "image", "name": "plate.png", "alt": "", "placement": "full"},
      {"type": "image", "name": "gone.png", "alt": "", "placement": "full"},
      {"type": "image", "name": "map.svg", "alt": "", "placement": "full"},
      {"type": "image", "name": "moth.gif", "alt": "", "placement": "half"},
      {"type": "image", "name": "gone.png", "alt": "", "placement": "half"},
      {"type": "paragraph", "runs": [{"text": "Text."}]}]})";
  write_file(path("book.json"), book);

  const std::string pictures =
      "warning: plate.png is not a picture the typesetter can read, so the book is set without "
      "it.\n"
      "warning: gone.png could not be read: No such file or directory\n"
      "warning: map.svg is not a picture the typesetter can read, so the book is set without "
      "it.\n"
      "warning: moth.gif is not a picture the typesetter can read, so the book is set without "
      "it.\n";
  struct Case {
    std::string name;
    std::string style;
    std::string warnings;
  };
  const Case cases[] = {
      {"chapter art that is no picture",
       R"({"chapterArt": {"file": "art.png", "placement": "banner"}})",
       pictures + "warning: The chapter artwork art.png is not a picture the typesetter can read, "
                  "so the openers are set without it.\n"},
      {"chapter art that is not there",
       R"({"chapterArt": {"file": "none.png", "placement": "banner"}})",
       pictures + "warning: none.png could not be read: No such file or directory\n"},
      {"chapter art that is no plain name",
       R"({"chapterArt": {"file": "../style.json", "placement": "banner"}})",
       pictures + "warning: ../style.json could not be read: the name is not a plain file name\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(style_path(), c.style);
    fs::remove(path("book.pdf"));
    const Outcome r =
        render(path("book.json"), style_path(), path("book.pdf"), {"--bundle", bundle().string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, c.warnings);
    EXPECT_TRUE(fs::exists(path("book.pdf")));
    EXPECT_NE(poppler({"pdfinfo", path("book.pdf").string()}).out.find("Pages:"),
              std::string::npos);
  }

  // Without a bundle no picture is looked for, so nothing is warned about.
  const Outcome bare = render(path("book.json"), style_path(), path("book.pdf"));
  EXPECT_EQ(bare.status, 0);
  EXPECT_EQ(bare.err, "");
}

// Greek in a face without Greek: one warning per face and character, and
// the PDF prints each as the face's missing-glyph box, as the preview shows
// it. A ligature character the face lacks ("fi" in Inter italic) is set as
// its letters, with nothing to warn about.
// A chapter's first word is read whole though its initial is drawn apart,
// and headings and titles in small capitals are read as typed, by poppler
// and by MuPDF, whether the initial is sunk, raised or a plain big letter.
TEST_F(Tool, InitialsAndSmallCapitalsAreReadAsTyped) {
  write_file(path("book.json"), R"({"title": "T", "author": "A", "blocks": [
      {"type": "titlePage", "title": "Pride and Prejudice", "author": "Jane Austen"},
      {"type": "partBreak", "text": "Volume the First"},
      {"type": "chapterBreak", "id": "c1", "heading": "Chapter 1", "subheading": ""},
      {"type": "paragraph", "runs": [{"text": "It is a truth universally acknowledged, that a single man in possession of a good fortune, must be in want of a wife."}]},
      {"type": "chapterBreak", "id": "c2", "heading": "CHAPTER 2", "subheading": ""},
      {"type": "paragraph", "runs": [{"text": "\"It was a quoted opening,\" she said, and went on for a line or two more."}]},
      {"type": "chapterBreak", "id": "c3", "heading": "Chapter Three", "subheading": ""},
      {"type": "paragraph", "runs": [{"text": "I am a word of my own, ", "italic": true}, {"text": "and the rest follows."}]}]})");
  const auto words_of = [](const std::string& out) {
    std::string text = std::regex_replace(out, std::regex(R"(warning:[^\n]*)"), " ");
    return std::regex_replace(text, std::regex(R"(\s+)"), " ");
  };
  for (const std::string drop_cap : {"sunken", "raised", "initial"}) {
    SCOPED_TRACE(drop_cap);
    write_file(style_path(), R"({"look": {"chapter": {"dropCap": ")" + drop_cap +
                                 R"("}, "titlePage": {"case": "smallcaps"}}})");
    const Outcome r = render(path("book.json"), style_path(), path("book.pdf"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string pdf = path("book.pdf").string();
    for (const std::vector<std::string>& reader :
         {std::vector<std::string>{"pdftotext", "-enc", "UTF-8", pdf, "-"},
          std::vector<std::string>{"mutool", "draw", "-q", "-F", "txt", "-o", "-", pdf}}) {
      SCOPED_TRACE(reader[0]);
      const std::string text = words_of(poppler(reader).out);
      for (const char* want :
           {" Pride and Prejudice ", " Volume the First ", " Chapter 1 It is a truth universally ",
            " CHAPTER 2 \u201cIt was a quoted opening,\u201d ", " Chapter Three I am a word "}) {
        EXPECT_NE((" " + text + " ").find(want), std::string::npos) << want << "\n" << text;
      }
    }
  }
}

TEST_F(Tool, CharactersTheFaceLacksAreWarnedAboutAndPrintAsThePreviewShows) {
  std::string greek;
  for (int i = 0; i < 12; ++i) greek += R"(\u0391\u03a9\u03a8\u03a6 )";
  write_file(path("greek.json"), R"({"title": "T", "author": "A", "blocks": [
      {"type": "chapterBreak", "id": "c", "heading": "One", "subheading": ""},
      {"type": "paragraph", "runs": [{"text": "Greek )" +
                                     greek + R"("},
                                     {"text": "\u03a9 \ufb01nd", "italic": true}]}]})");
  struct Case {
    std::string face;
    std::string warnings;
  };
  const Case cases[] = {
      {"baskerville",
       "warning: Libre Baskerville has no glyph for \u201c\u0391\u201d (U+0391), first on page 1.\n"
       "warning: Libre Baskerville has no glyph for \u201c\u03a9\u201d (U+03A9), first on page 1.\n"
       "warning: Libre Baskerville has no glyph for \u201c\u03a8\u201d (U+03A8), first on page 1.\n"
       "warning: Libre Baskerville has no glyph for \u201c\u03a6\u201d (U+03A6), first on page 1.\n"
       "warning: Libre Baskerville Italic has no glyph for \u201c\u03a9\u201d (U+03A9), first on "
       "page 1.\n"},
      {"inter", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    write_file(style_path(), R"({"look": {"body": {"fontId": ")" + c.face +
                                 R"("}, "chapter": {"dropCap": "none"}}})");
    const Outcome r = render(path("greek.json"), style_path(), path("greek.pdf"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, c.warnings);

    // The dark pixels of the page at 72 pixels per inch: the preview, and
    // the PDF as poppler and MuPDF draw it.
    const fs::path pages = path("pages-" + c.face);
    ASSERT_EQ(preview(path("greek.json"), style_path(), pages, "72").status, 0);
    poppler({"pdftoppm", "-r", "72", "-png", "-singlefile", path("greek.pdf").string(),
             path("poppler-" + c.face).string()});
    poppler({"mutool", "draw", "-r", "72", "-o", path("mupdf-" + c.face + ".png").string(),
             path("greek.pdf").string(), "1"});
    std::size_t dark[3] = {0, 0, 0};
    const fs::path drawn[3] = {pages / "page-00001.png", path("poppler-" + c.face + ".png"),
                               path("mupdf-" + c.face + ".png")};
    for (std::size_t k = 0; k < 3; ++k) {
      const std::string png = read_file(drawn[k]);
      const std::optional<typeset::raster::Art> art = typeset::raster::decode(
          std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
      ASSERT_TRUE(art) << drawn[k];
      for (std::size_t i = 0; i < art->pixels.size(); i += 4) dark[k] += art->pixels[i] < 128;
    }
    EXPECT_GT(dark[0], 1000u);
    for (std::size_t k = 1; k < 3; ++k) {
      EXPECT_NEAR(static_cast<double>(dark[k]), static_cast<double>(dark[0]),
                  0.1 * static_cast<double>(dark[0]))
          << drawn[k];
    }
  }
}

// An 80-character chapter title, as the subheading under "Chapter One" and
// as the heading itself, stays inside the text block on both trims: every
// word pdftotext finds on the opener lies within the measure.
TEST_F(Tool, ALongChapterTitleStaysInsideTheTextBlock) {
  const std::string title =
      "The Extraordinary and Altogether Unlikely Voyage of the Harbourmaster's Daughter";
  ASSERT_EQ(title.size(), 80u);
  struct Case {
    std::string trim;
    std::string heading;
    std::string subheading;
  };
  const Case cases[] = {
      {"5x8", "Chapter One", title},
      {"6x9", "Chapter One", title},
      {"5x8", title, ""},
      {"6x9", title, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trim + " " + c.heading);
    const std::string style = R"({"page": {"trimId": ")" + c.trim + R"("}})";
    write_file(style_path(), style);
    write_file(path("long.json"),
               R"({"title": "T", "author": "A", "blocks": [
      {"type": "chapterBreak", "id": "c", "heading": ")" +
                   c.heading + R"(", "subheading": ")" + c.subheading + R"("},
      {"type": "paragraph", "runs": [{"text": "Text."}]}]})");
    const Outcome r = render(path("long.json"), style_path(), path("book.pdf"));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto read = typeset::doc::read_print_style(style);
    ASSERT_TRUE(read);
    const auto g = typeset::layout::geometry(read.value(), 1);
    ASSERT_TRUE(g);
    const double left = g.value().inside;
    const double right = left + g.value().measure();

    const std::string boxes =
        poppler({"pdftotext", "-bbox", "-f", "1", "-l", "1", path("book.pdf").string(), "-"}).out;
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)")re");
    std::size_t words = 0;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
         it != std::sregex_iterator(); ++it) {
      ++words;
      EXPECT_GE(std::stod((*it)[1]), left - 0.5) << it->str();
      EXPECT_LE(std::stod((*it)[2]), right + 0.5) << it->str();
    }
    EXPECT_GE(words, 12u);
    // In small capitals the heading reads "HARBOURMASTER'S".
    EXPECT_TRUE(boxes.find("arbourmaster") != std::string::npos ||
                boxes.find("ARBOURMASTER") != std::string::npos);
  }
}

TEST_F(Tool, FailuresGiveTheEngineMessageAndWriteNothing) {
  // Resources without faces: the roman body face is required.
  const fs::path faceless = path("faceless");
  fs::create_directories(faceless / "fonts");
  fs::copy(resources / "ornaments", faceless / "ornaments", fs::copy_options::recursive);

  const std::string bad_document =
      R"({"title": "T", "author": "A", "blocks": [{"type": "sonnet"}]})";
  const std::string bad_style = R"({"bodyPt": "eleven"})";
  const auto document_error = typeset::doc::read_document(bad_document);
  const auto style_error = typeset::doc::read_print_style(bad_style);
  ASSERT_FALSE(document_error);
  ASSERT_FALSE(style_error);

  struct Case {
    std::string name;
    std::string document;
    std::string style;
    fs::path resources;
    std::string message;
  };
  const Case cases[] = {
      {"document", bad_document, "{}", resources, "document: " + document_error.error()},
      {"print style", read_file(small_book), bad_style, resources,
       "print style: " + style_error.error()},
      {"document before print style", bad_document, bad_style, resources,
       "document: " + document_error.error()},
      {"unknown trim", read_file(small_book), R"({"page": {"trimId": "7x10"}})", resources,
       "unknown trim size: 7x10"},
      {"missing body face", read_file(small_book), "{}", faceless,
       (faceless / "fonts" / "eb-garamond-400-normal.ttf").string() +
           ": No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(path("doc.json"), c.document);
    write_file(style_path(), c.style);
    for (const std::string job : {"render", "preview"}) {
      SCOPED_TRACE(job);
      std::vector<std::string> args{tool.string(),         job,           path("doc.json").string(),
                                    style_path().string(), "--resources", c.resources.string()};
      if (job == "render") {
        args.insert(args.end(), {"--out", path("book.pdf").string()});
      } else {
        fs::create_directories(path("pages"));
        args.insert(args.end(), {"--ppi", "96", "--dir", path("pages").string()});
      }
      const Outcome r = execute(dir_, args);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, "quillmere-typeset: " + c.message + "\n");
      EXPECT_FALSE(fs::exists(path("book.pdf")));
      if (job == "preview") {
        EXPECT_TRUE(fs::is_empty(path("pages")));
      }
    }
  }
}

TEST_F(Tool, APdfThatCannotBeWrittenNamesTheFileAndLeavesNothingBehind) {
  const fs::path out = path("missing-folder") / "book.pdf";
  const Outcome missing = render(small_book, style_path(), out);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "quillmere-typeset: " + out.string() + ": No such file or directory\n");

  // Over a folder: refused, and the folder keeps nothing new.
  fs::create_directories(path("taken"));
  const Outcome folder = render(small_book, style_path(), path("taken"));
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err, "quillmere-typeset: " + path("taken").string() + ": Is a directory\n");
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(dir_)) left.push_back(entry.path().filename());
  for (const fs::path& name : left)
    EXPECT_EQ(name.string().find(".tmp"), std::string::npos) << name;

  // An existing file is replaced whole.
  write_file(path("book.pdf"), std::string_view("old contents"));
  ASSERT_EQ(render(small_book, style_path(), path("book.pdf")).status, 0);
  EXPECT_EQ(read_file(path("book.pdf")).substr(0, 5), "%PDF-");
}

TEST_F(Tool, PreviewImageSizesFollowThePixelsPerInch) {
  struct Case {
    std::string ppi;
    std::uint32_t width;
    std::uint32_t height;
  };
  // A 6 x 9 in page; W and H round half away from zero, and never fall
  // below one pixel.
  const Case cases[] = {
      {"72", 432, 648}, {"96", 576, 864}, {"150", 900, 1350},
      {"0.5", 3, 5},    {"0.01", 1, 1},   {"0", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ppi);
    const fs::path pages = path("pages-" + c.ppi);
    const Outcome r = preview(small_book, style_path(), pages, c.ppi, {"--pages", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "page-00003.png\n");
    EXPECT_EQ(png_size(pages / "page-00003.png"), std::make_pair(c.width, c.height));
  }

  const Outcome huge =
      preview(small_book, style_path(), path("pages-huge"), "100000", {"--pages", "1"});
  EXPECT_EQ(huge.status, 1);
  EXPECT_EQ(huge.err, "quillmere-typeset: a page of 600000x900000 cannot be drawn\n");
  EXPECT_TRUE(fs::is_empty(path("pages-huge")));
}

TEST_F(Tool, PreviewDrawsTheListedPagesInOrderWithRepeatsAndSkipsTheRest) {
  struct Case {
    std::string name;
    std::vector<std::string> extra;
    std::string printed;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {"every page",
       {},
       "page-00001.png\npage-00002.png\npage-00003.png\npage-00004.png\npage-00005.png\n"
       "page-00006.png\npage-00007.png\n",
       {"page-00001.png", "page-00002.png", "page-00003.png", "page-00004.png", "page-00005.png",
        "page-00006.png", "page-00007.png"}},
      {"repeats and numbers outside the book",
       {"--pages", "3,1,3,0,99"},
       "page-00003.png\npage-00001.png\npage-00003.png\n",
       {"page-00001.png", "page-00003.png"}},
      {"nothing inside the book", {"--pages", "0,8"}, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path pages = path("pages");
    fs::remove_all(pages);
    const Outcome r = preview(small_book, style_path(), pages, "20", c.extra);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.printed);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(pages))
      files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, c.files);
  }

  // A folder that is not there: the page's file name, not its path.
  const Outcome r = execute(
      dir_, {tool.string(), "preview", small_book.string(), style_path().string(), "--resources",
             resources.string(), "--ppi", "20", "--dir", path("nowhere").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "quillmere-typeset: page-00001.png: No such file or directory\n");
}

TEST_F(Tool, ATransparentPictureIsCompositedOverWhitePaper) {
  // A 2:3 picture on a page of its own fills the 6 x 9 in sheet: half-
  // transparent red over white paper is pink, and the page stays opaque.
  write_file(bundle() / "images" / "veil.png",
             test_pictures::make_rgba_png(20, 30, test_pictures::solid(20, 30, {255, 0, 0, 128})));
  write_file(path("veil.json"), R"({"title": "T", "author": "A", "blocks": [
      {"type": "image", "name": "veil.png", "alt": "", "placement": "page"}]})");
  const fs::path pages = path("pages");
  const Outcome r =
      preview(path("veil.json"), style_path(), pages, "72", {"--bundle", bundle().string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string png = read_file(pages / "page-00001.png");
  const std::optional<typeset::raster::Art> art = typeset::raster::decode(
      std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
  ASSERT_TRUE(art);
  ASSERT_EQ(art->width, 432u);
  const std::size_t centre = (std::size_t{art->height / 2} * art->width + art->width / 2) * 4;
  EXPECT_EQ(art->pixels[centre + 0], 255);
  EXPECT_NEAR(art->pixels[centre + 1], 127, 1);
  EXPECT_NEAR(art->pixels[centre + 2], 127, 1);
  for (std::size_t i = 3; i < art->pixels.size(); i += 4) {
    ASSERT_EQ(art->pixels[i], 255) << "pixel " << i / 4;
  }
}

TEST_F(Tool, CustomOrnamentFilesComeOnlyFromTheBundleAsUtf8Text) {
  // A scene break set with a custom ornament: a black square.
  const std::string square =
      R"(<svg viewBox="0 0 10 10"><path d="M0 0 L10 0 L10 10 L0 10 Z"/></svg>)";
  write_file(path("scene.json"), R"({"title": "T", "author": "A", "blocks": [
      {"type": "paragraph", "runs": [{"text": "Before the break."}]},
      {"type": "sceneBreak", "text": "#"},
      {"type": "paragraph", "runs": [{"text": "After the break."}]}]})");
  write_file(bundle() / "images" / "mark.svg", square);
  write_file(bundle() / "images" / "latin1.svg", square + "<!-- caf\xE9 -->");
  write_file(bundle() / "outside.svg", square);

  auto page = [&](const std::string& file, bool with_bundle) {
    write_file(style_path(), R"({"customOrnaments": {"scene": {"file": ")" + file + R"("}}})");
    const fs::path pages = path("pages");
    fs::remove_all(pages);
    std::vector<std::string> extra{"--pages", "1"};
    if (with_bundle) extra.insert(extra.end(), {"--bundle", bundle().string()});
    const Outcome r = preview(path("scene.json"), style_path(), pages, "36", extra);
    EXPECT_EQ(r.status, 0) << r.err;
    return read_file(pages / "page-00001.png");
  };
  const std::string without = page("mark.svg", false);
  EXPECT_NE(page("mark.svg", true), without);
  EXPECT_EQ(page("latin1.svg", true), without);
  EXPECT_EQ(page("../outside.svg", true), without);
  EXPECT_EQ(page("missing.svg", true), without);
}

TEST_F(Tool, CommandLineMistakesShowTheUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {"render", small_book.string(), style_path().string(), "--out", "x.pdf"},
      {"render", small_book.string(), "--resources", "r", "--out", "x.pdf"},
      {"print", small_book.string(), style_path().string(), "--resources", "r"},
      {"preview", small_book.string(), style_path().string(), "--resources", "r", "--dir", "d"},
      {"preview", small_book.string(), style_path().string(), "--resources", "r", "--ppi", "ninety",
       "--dir", "d"},
      {"preview", small_book.string(), style_path().string(), "--resources", "r", "--ppi", "96",
       "--pages", "1,,2", "--dir", "d"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args[0] + " " + args[args.size() - 1]);
    std::vector<std::string> all{tool.string()};
    all.insert(all.end(), args.begin(), args.end());
    const Outcome r = execute(dir_, all);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
  }
}

}  // namespace
