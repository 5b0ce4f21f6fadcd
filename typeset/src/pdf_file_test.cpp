// The PDF file as a whole: its cross-reference table, its pictures, and the
// same bytes whatever the number of threads that wrote it.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "../testdata/raster/pictures.hpp"
#include "pdf_test_fixture.hpp"
#include "typeset/raster.hpp"

namespace typeset::pdf {
namespace {

using namespace fixture;
using Bytes = std::vector<std::uint8_t>;

std::size_t number_at(std::string_view text, std::size_t at) {
  std::size_t v = 0;
  std::from_chars(text.data() + at, text.data() + text.size(), v);
  return v;
}

class PdfFileTest : public PdfWriterTest {
 protected:
  // A book that uses everything the writer writes: two faces, a glyph drawn
  // for two texts, pictures with and without alpha, links, rules, frames
  // and ornaments, over `count` pages.
  std::vector<Canvas> book(std::size_t count) const {
    std::vector<Canvas> pages(count);
    for (std::size_t p = 0; p < count; ++p) {
      Canvas& page = pages[p];
      const std::string n = std::to_string(p + 1);
      page.placed.push_back(run(roman, "Page " + n + " of the difficult office", 11, 72, 72));
      page.placed.push_back(run(italic, "an affluent (slanted) line", 11, 72, 90));
      Placed other = run(roman, p % 2 == 0 ? "a" : "b", 11, 72, 108);
      other.text = p % 3 == 0 ? "x" : "y";
      page.placed.push_back(other);
      if (p % 4 == 1) {
        page.pictures.push_back({.name = "glass", .x = 72, .y = 200, .width = 80, .height = 40});
      }
      if (p % 5 == 2) {
        page.pictures.push_back({.name = "photo", .x = 72, .y = 300, .width = 60, .height = 40});
      }
      page.links.push_back({.href = "https://example.com/(" + n + ")\\",
                            .x = 72,
                            .y = 60,
                            .width = 40,
                            .height = 12});
      page.rules.push_back({.x = 72, .y = 500, .width = 200, .height = 0.5});
      page.frames.push_back({.x = 60, .y = 60, .width = 300, .height = 500, .weight = 0.6});
      using namespace ornament;
      page.art.push_back({.ops = {MoveTo{0, 0}, CubicTo{1, 2, 3, 4, 5, 0}, Close{}},
                          .x = 200,
                          .y = 560,
                          .scale = 2});
    }
    return pages;
  }

  Writer::Made writer_with_pictures() const {
    Writer::Made made = Writer::make(faces_, 432, 648);
    // Left half opaque red, right half fully transparent blue.
    const Bytes glass = test_pictures::make_rgba_png(2, 1, {255, 0, 0, 255, 0, 0, 255, 0});
    EXPECT_TRUE(made.writer.add_picture("glass", glass));
    EXPECT_TRUE(made.writer.add_picture(
        "photo", test_pictures::make_jpeg(16, 8, 3, test_pictures::solid(16, 8, {20, 120, 220}))));
    return made;
  }
};

// Readers find every object through the table at the end of the file: each
// entry must point at its own object, and the trailer at the table.
TEST_F(PdfFileTest, TheCrossReferenceTablePointsAtEveryObject) {
  Writer::Made made = writer_with_pictures();
  const Bytes pdf = write(made.writer, book(6), "A (title) \\", "Zo\u00EB");
  const std::string_view text(reinterpret_cast<const char*>(pdf.data()), pdf.size());

  const std::size_t start = text.rfind("startxref\n");
  ASSERT_NE(start, std::string_view::npos);
  const std::size_t xref = number_at(text, start + std::strlen("startxref\n"));
  ASSERT_EQ(text.substr(xref, 7), "xref\n0 ");
  const std::size_t count = number_at(text, xref + 7);
  const std::size_t entries = text.find('\n', xref + 7) + 1;
  ASSERT_GT(count, 10u);
  EXPECT_EQ(text.substr(entries, 20), "0000000000 65535 f \n");
  for (std::size_t n = 1; n < count; ++n) {
    const std::string_view entry = text.substr(entries + 20 * n, 20);
    ASSERT_EQ(entry.substr(10), " 00000 n \n") << n;
    const std::size_t offset = number_at(entry, 0);
    const std::string head = std::to_string(n) + " 0 obj\n";
    EXPECT_EQ(text.substr(offset, head.size()), head) << "object " << n;
  }
  EXPECT_NE(text.find("trailer\n<< /Size " + std::to_string(count) + " "), std::string_view::npos);

  const fs::path path = save(pdf);
  for (const char* command : {"pdfinfo", "pdffonts", "pdfimages -list", "pdftotext"}) {
    const std::string out = tool(command, path, command == std::string("pdftotext") ? "-" : "");
    EXPECT_EQ(out.find("Syntax"), std::string::npos) << command << "\n" << out;
  }
}

// Pages are drawn on several threads; the file must not show it.
TEST_F(PdfFileTest, TheSameBytesAtAnyThreadCount) {
  Writer::Made made = writer_with_pictures();
  const std::vector<Canvas> pages = book(40);
  const Result<Bytes> one = made.writer.write(pages, "Title", "Author", 1);
  ASSERT_TRUE(one);
  for (const unsigned threads : {2u, 3u, 8u}) {
    SCOPED_TRACE(threads);
    const Result<Bytes> many = made.writer.write(pages, "Title", "Author", threads);
    ASSERT_TRUE(many);
    EXPECT_TRUE(without_date(one.value()) == without_date(many.value()));
  }
}

// Each picture is one object however many pages show it; a PNG's alpha
// comes with it as a soft mask, a JPEG goes in as it is.
TEST_F(PdfFileTest, PicturesAreStoredOnceWithTheirAlpha) {
  Writer::Made made = writer_with_pictures();
  std::vector<Canvas> pages(2);
  for (Canvas& page : pages) {
    page.pictures.push_back({.name = "glass", .x = 10, .y = 10, .width = 100, .height = 50});
    page.pictures.push_back({.name = "photo", .x = 10, .y = 100, .width = 60, .height = 40});
  }
  const fs::path pdf = save(write(made.writer, pages));

  // page, type, encoding and object of each row.
  std::map<std::string, std::set<std::string>> objects;  // by type and encoding
  std::map<std::string, int> rows;
  std::istringstream lines(tool("pdfimages -list", pdf));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    const std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
    if (f.size() < 12 || (f[2] != "image" && f[2] != "smask")) continue;
    const std::string kind = f[2] + " " + f[8];
    ++rows[kind];
    objects[kind].insert(f[10]);
  }
  EXPECT_EQ(rows, (std::map<std::string, int>{
                      {"image image", 2}, {"image jpeg", 2}, {"smask image", 2}}));
  for (const auto& [kind, ids] : objects) EXPECT_EQ(ids.size(), 1u) << kind;

  // Rendered, the transparent half shows the paper.
  tool("pdftoppm -r 72 -png -f 1 -l 1 -singlefile", pdf, "'" + (dir_ / "page").string() + "'");
  const std::optional<raster::Art> image = raster::decode(read_fixture(dir_ / "page.png"));
  ASSERT_TRUE(image);
  auto px = [&](std::uint32_t x, std::uint32_t y) {
    const std::size_t i = (std::size_t{y} * image->width + x) * 4;
    return std::array<int, 3>{image->pixels[i], image->pixels[i + 1], image->pixels[i + 2]};
  };
  EXPECT_EQ(px(30, 35), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(px(90, 35), (std::array<int, 3>{255, 255, 255}));
}

// An ornament repeated on many pages is written once and placed on each;
// one the writer cannot place that way (its scale too small to write) is
// drawn into the page. Either way it lands where the canvas puts it.
TEST_F(PdfFileTest, OrnamentsAreWrittenOnceAndLandInPlace) {
  using namespace ornament;
  // A square of `side` units with its top-left corner at the origin.
  const auto square = [](double side) {
    return std::vector<Op>{MoveTo{0, 0}, LineTo{side, 0},
                           CubicTo{side, side / 3, side, side / 2, side, side}, LineTo{0, side},
                           Close{}};
  };
  struct Case {
    const char* name;
    Art art;
    std::size_t forms;
    std::uint32_t inside_x, inside_y, outside_x, outside_y;
  };
  const Case cases[] = {
      {"scaled up", {.ops = square(10), .x = 120, .y = 50, .scale = 3}, 1, 135, 65, 152, 65},
      {"turned over by a negative scale",
       {.ops = square(10), .x = 150, .y = 80, .scale = -3},
       1,
       135,
       65,
       135,
       85},
      {"a scale too small for a form",
       {.ops = square(50000), .x = 120, .y = 50, .scale = 0.0006},
       0,
       135,
       65,
       152,
       65},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Writer::Made made = Writer::make(faces_, 200, 200);
    std::vector<Canvas> pages(3);
    for (Canvas& page : pages) page.art.push_back(c.art);
    const Bytes pdf = write(made.writer, pages);
    const std::string text(pdf.begin(), pdf.end());
    std::size_t forms = 0;
    for (std::size_t at = text.find("/Subtype /Form"); at != std::string::npos;
         at = text.find("/Subtype /Form", at + 1)) {
      ++forms;
    }
    EXPECT_EQ(forms, c.forms);

    tool("pdftoppm -r 72 -png -f 3 -l 3 -singlefile", save(pdf),
         "'" + (dir_ / "page").string() + "'");
    const std::optional<raster::Art> image = raster::decode(read_fixture(dir_ / "page.png"));
    ASSERT_TRUE(image);
    auto grey = [&](std::uint32_t x, std::uint32_t y) {
      return image->pixels[(std::size_t{y} * image->width + x) * 4];
    };
    EXPECT_EQ(grey(c.inside_x, c.inside_y), 0);
    EXPECT_EQ(grey(c.outside_x, c.outside_y), 255);
  }
}

}  // namespace
}  // namespace typeset::pdf
