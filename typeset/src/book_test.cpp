// The job steps that are easiest to pin down directly: the sheet, page file
// names, the face list and its rules, and the picture-size map. The jobs
// themselves are tested end to end through quillmere-typeset.
#include "typeset/book.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../testdata/raster/pictures.hpp"
#include "../testdata/read_fixture.hpp"
#include "../testdata/temp_folder.hpp"

namespace typeset::book {
namespace {

namespace fs = std::filesystem;

// The folder comes from a build definition. Tests that need a damaged or incomplete set of faces
// copy out of it into a temporary folder, so the folder itself is left unchanged.
const fs::path resources = QUILL_RESOURCES;

using Folder = TempFolder;

// The parent folder has to exist already, because an output stream creates the file but not the
// folders above it. An existing file of the same name is replaced.
void write_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The pixels are plain opaque black, since the tests compare sizes. Giving each picture its own
// width and height shows which file a measured size came from.
std::vector<std::uint8_t> png(std::uint32_t width, std::uint32_t height) {
  return test_pictures::make_rgba_png(
      width, height,
      test_pictures::solid(static_cast<int>(width), static_cast<int>(height), {0, 0, 0, 255}));
}

TEST(Sheet, SafeGutterGrowsWithThePageCountAndSafeEdgeWithBleed) {
  struct Case {
    std::size_t pages;
    double safe_gutter;
  };
  // The cases sit on both sides of each step, so the upper bounds are inclusive: 150 pages still
  // get 27 while 151 get 36, and 700 get 54 while 701 get 63. Zero pages take the smallest gutter,
  // and 5000 gets no more than 701 does.
  const Case cases[] = {{0, 27},   {150, 27}, {151, 36}, {300, 36}, {301, 45},
                        {500, 45}, {501, 54}, {700, 54}, {701, 63}, {5000, 63}};
  // The page is exactly as large as its trim, so this geometry has no bleed. The bleed checks
  // further down start from a copy of it.
  const layout::Geometry plain{.width = 432,
                               .height = 648,
                               .trim_width = 432,
                               .trim_height = 648,
                               .inside = 54,
                               .outside = 36,
                               .top = 54,
                               .bottom = 43.2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pages);
    const Sheet s = sheet(plain, c.pages);
    EXPECT_EQ(s.safe_gutter, c.safe_gutter);
    EXPECT_EQ(s.safe_edge, 18);
  }
  const Sheet s = sheet(plain, 10);
  // Comparing the whole sheet also proves that the four margins, 54, 36, 54 and 43.2, come through
  // unchanged. The safe gutter and the safe edge are the last two values.
  EXPECT_EQ((Sheet{432, 648, 432, 648, 54, 36, 54, 43.2, 27, 18}), s);

  // With bleed the page becomes 441 by 666 around a trim of 432 by 648: 9 more in width and 18
  // more in height. The safe edge then moves from 18 to 27, which is 9 further in.
  layout::Geometry bled = plain;
  bled.width += 9;
  bled.height += 18;
  EXPECT_EQ(sheet(bled, 10).safe_edge, 27);
  // Half a point of difference is rounding, not bleed.
  bled.height = plain.trim_height + 0.5;
  // The width is still 441 here, 9 over its trim. Extra width alone therefore does not count as
  // bleed when the height is within rounding of the trim.
  EXPECT_EQ(sheet(bled, 10).safe_edge, 18);
}

TEST(PageName, ZeroPaddedToFiveDigitsAndWiderWhenNeeded) {
  EXPECT_EQ(page_name(1), "page-00001.png");
  EXPECT_EQ(page_name(7), "page-00007.png");
  EXPECT_EQ(page_name(99999), "page-99999.png");
  // Five digits are a minimum, so a longer number is kept whole rather than cut. Names sort as
  // text in page order only up to page 99999, because "page-100000.png" sorts before
  // "page-99999.png".
  EXPECT_EQ(page_name(123456), "page-123456.png");
}

TEST(Faces, EightKeysInTheirFixedOrder) {
  using doc::Role;
  // The comparison depends on order. The body comes first as regular, italic, bold and bold
  // italic, then the four display roles follow with neither flag set.
  const std::array<doc::Style, 8> expected{
      doc::Style{false, false, Role::Body},    doc::Style{false, true, Role::Body},
      doc::Style{true, false, Role::Body},     doc::Style{true, true, Role::Body},
      doc::Style{false, false, Role::Initial}, doc::Style{false, false, Role::Chapter},
      doc::Style{false, false, Role::Part},    doc::Style{false, false, Role::Title},
  };
  EXPECT_EQ(wanted_faces(), expected);
}

TEST(Faces, EachRoleTakesItsFaceFromItsOwnLookField) {
  // Each field gets a different font, so a role that read its neighbour's field would produce
  // another file name and fail.
  doc::PrintStyle style;
  style.look.body.font_id = "literata";
  style.look.chapter.drop_cap_font_id = "cinzel";
  style.look.chapter.font_id = "oswald";
  style.look.part.font_id = "inter";
  style.look.title_page.font_id = "crimson";
  const fs::path fonts = resources / "fonts";
  using doc::Role;
  // Only the body is asked for in bold italic, which shows that both flags reach the file name.
  // The other roles are compared with the plain file of their own font.
  EXPECT_EQ(face_path(style, resources, {true, true, Role::Body}),
            fonts / font::font_file("literata", {true, true, Role::Body}));
  EXPECT_EQ(face_path(style, resources, {false, false, Role::Initial}),
            fonts / font::font_file("cinzel", {}));
  EXPECT_EQ(face_path(style, resources, {false, false, Role::Chapter}),
            fonts / font::font_file("oswald", {}));
  EXPECT_EQ(face_path(style, resources, {false, false, Role::Part}),
            fonts / font::font_file("inter", {}));
  EXPECT_EQ(face_path(style, resources, {false, false, Role::Title}),
            fonts / font::font_file("crimson", {}));
}

// A resources folder holding only some of the garamond faces, the others
// written as given (empty bytes for "not a font").
class FaceFolder {
 public:
  // The fonts folder has to be made first, as neither copying a file nor opening one for writing
  // creates it.
  FaceFolder() { fs::create_directories(folder_.path() / "fonts"); }
  // The file keeps the name that font_file gives it, which is where the loader looks. Copying onto
  // an existing file throws, so a face may be junked after it is copied but not the other way
  // round.
  void copy(const doc::Style& face) {
    const std::string name = font::font_file("garamond", face);
    fs::copy_file(resources / "fonts" / name, folder_.path() / "fonts" / name);
  }
  // Two bytes make a file that exists and opens but cannot be parsed, a different case from a face
  // whose file is absent.
  void junk(const doc::Style& face) {
    write_file(folder_.path() / "fonts" / font::font_file("garamond", face), {'n', 'o'});
  }
  const fs::path& path() const { return folder_.path(); }

 private:
  Folder folder_;
};

TEST(Faces, OnlyTheRomanBodyFaceIsRequiredForAPreview) {
  // The default style has to resolve to garamond for the body, because FaceFolder writes files of
  // that font alone.
  const doc::PrintStyle style;
  const doc::Style roman{};
  const doc::Style italic{.italic = true};

  FaceFolder none;
  Result<font::Fonts> missing = load_fonts(style, none.path());
  ASSERT_FALSE(missing);
  // An absent file is reported by its full path and the system's message, while a file that cannot
  // be parsed, tested next, is reported by the face it was meant for.
  EXPECT_EQ(missing.error(), (none.path() / "fonts" / "eb-garamond-400-normal.ttf").string() +
                                 ": No such file or directory");

  FaceFolder junk_roman;
  junk_roman.junk(roman);
  Result<font::Fonts> unreadable = load_fonts(style, junk_roman.path());
  ASSERT_FALSE(unreadable);
  EXPECT_EQ(unreadable.error(),
            "the face for Style { bold: false, italic: false, role: Body } is not a font this can "
            "read");

  // Italic that holds no font, bold that is missing: left out, looked up in
  // the roman body face.
  FaceFolder partial;
  partial.copy(roman);
  partial.junk(italic);
  Result<font::Fonts> fonts = load_fonts(style, partial.path());
  ASSERT_TRUE(fonts) << fonts.error();
  EXPECT_TRUE(fonts.value().has(roman));
  EXPECT_FALSE(fonts.value().has(italic));
  EXPECT_FALSE(fonts.value().has(doc::Style{.bold = true}));
  // The two calls answer different questions: has() says whether the face itself was loaded, while
  // face() gives the one to draw with, here the roman body face in place of the italic.
  EXPECT_EQ(fonts.value().face(italic), fonts.value().face(roman));
}

TEST(Faces, APdfRefusesAFaceThatHoldsNoFontButAPreviewGoesWithoutIt) {
  FaceFolder folder;
  // Roman is a real font, italic is junk and the remaining faces are absent. Both jobs below get
  // this same folder, so their different answers come from the jobs and not from the input.
  folder.copy({});
  folder.junk({.italic = true});
  fs::copy(resources / "ornaments", folder.path() / "ornaments", fs::copy_options::recursive);
  const std::string document =
      R"({"title": "T", "author": "A", "blocks": [{"type": "paragraph", "runs": [{"text": "x"}]}]})";

  std::vector<std::string> warnings;
  // The document's one run does not ask for italic, so the refusal does not depend on any run
  // using the broken face.
  Result<std::vector<std::uint8_t>> pdf =
      render(document, "{}", folder.path(), std::nullopt, warnings);
  ASSERT_FALSE(pdf);
  EXPECT_EQ(pdf.error(),
            "the face for Style { bold: false, italic: true, role: Body } is not a font this can "
            "read");

  Folder pages;
  std::vector<std::string> reported;
  // The empty list of wanted pages asks for the whole book, which here is a single page.
  Result<Pages> drawn = preview(document, "{}", folder.path(), std::nullopt, 10, {}, pages.path(),
                                [&](const Drawn& d) {
                                  // A dash stands for a count that is not known yet, so each entry
                                  // reads as count, page number and file name.
                                  reported.push_back((d.count ? std::to_string(*d.count) : "-") +
                                                     " " + std::to_string(d.page) + " " + d.name);
                                });
  ASSERT_TRUE(drawn) << drawn.error();
  ASSERT_EQ(drawn.value().count, 1u);
  EXPECT_EQ(drawn.value().names, std::vector<std::string>{"page-00001.png"});
  // A book without contents: its page is reported as soon as it is laid
  // out, before the count is known.
  EXPECT_EQ(reported, std::vector<std::string>{"- 1 page-00001.png"});
}

TEST(Pictures, EveryPictureAndArtNameIsMeasuredOnceAndOnlyPlainNamesAreRead) {
  Folder bundle;
  const fs::path images = bundle.path() / "images";
  fs::create_directories(images);
  write_file(images / "a.png", png(4, 3));
  write_file(images / "verso.png", png(5, 7));
  write_file(images / "art.png", png(6, 2));
  write_file(images / "over-art.png", png(8, 1));
  write_file(images / "over-verso.png", png(1, 9));
  write_file(images / "broken.png", {'x'});
  // A picture beside the images folder, which no name may reach.
  write_file(bundle.path() / "outside.png", png(2, 2));

  // The name goes into the block untouched, so the list below can hold names that are not plain
  // file names.
  auto image = [](std::string name) {
    return doc::Block{doc::Block::Image{.name = std::move(name), .alt = {}, .placement = "full"}};
  };
  doc::ChapterOverrides overrides;
  overrides.art = doc::ChapterArt{.file = "over-art.png", .placement = "banner"};
  overrides.verso =
      doc::ChapterVerso{.file = "over-verso.png", .placement = "fillPage", .when = {}};
  // The repeated name must give one entry. The empty, broken and missing names give none, and
  // neither do those with a folder part. The absolute path matters because joining one to a folder
  // discards the folder. The last name is built with its length, 10, to keep the zero byte inside
  // it: a C file call would stop there and open a.png.
  const std::vector<doc::Block> blocks{
      image("a.png"),
      image("a.png"),
      image(""),
      image("broken.png"),
      image("missing.png"),
      image("../outside.png"),
      image((bundle.path() / "outside.png").string()),
      image("images/a.png"),
      image(std::string("a.png\0.txt", 10)),
      doc::Block{doc::Block::ChapterBreak{
          .id = "c", .heading = "C", .subheading = "", .overrides = overrides}},
  };
  doc::PrintStyle style;
  style.chapter_verso.file = "verso.png";
  style.chapter_art.file = "art.png";

  // Five entries remain, one from the image blocks, two from the style and two from the chapter's
  // overrides. The overrides add to the style's pictures here and do not replace them in the map.
  const layout::PictureSizes expected{
      {"a.png", {4, 3}},          {"art.png", {6, 2}},   {"over-art.png", {8, 1}},
      {"over-verso.png", {1, 9}}, {"verso.png", {5, 7}},
  };
  EXPECT_EQ(picture_sizes(blocks, style, bundle.path()), expected);
  // Without a bundle there is no folder to read from, so the same blocks and style give an empty
  // map and no error.
  EXPECT_TRUE(picture_sizes(blocks, style, std::nullopt).empty());
}

// A run of `text` shaped in `style` as the layout places it.
pdf::Placed placed(font::Fonts& fonts, const doc::Style& style, const std::string& text) {
  font::Shaped shaped = fonts.shape_with(style, text, 11);
  // The three lists are moved out of the shaped result, and its width, which is not moved, can
  // still be read afterwards. The size given here has to match the 11 used for shaping, or the
  // advances would belong to another size.
  return pdf::Placed{.glyphs = std::move(shaped.glyphs),
                     .advances = std::move(shaped.advances),
                     .clusters = std::move(shaped.clusters),
                     .width = shaped.width,
                     .text = text,
                     .x = 72,
                     .y = 72,
                     .size = 11,
                     .style = style};
}

// Libre Baskerville has no Greek: each face warns once per character, at
// the first page that draws it, in page order.
TEST(MissingGlyphs, OneWarningPerFaceAndCharacterInPageOrder) {
  const fs::path dir = resources / "fonts";
  const doc::Style roman{};
  const doc::Style italic{.italic = true};
  font::Fonts fonts(11);
  // Only roman and italic are added, so the chapter face used on the third page has no font of its
  // own and falls back to roman.
  ASSERT_TRUE(fonts.add(roman, read_fixture(dir / "libre-baskerville-400-normal.ttf")));
  ASSERT_TRUE(fonts.add(italic, read_fixture(dir / "libre-baskerville-400-italic.ttf")));

  std::vector<pdf::Canvas> pages(3);
  // These Polish letters are in the font, so the first page yields no warning: being outside ASCII
  // is not enough to cause one.
  pages[0].placed.push_back(placed(fonts, roman, "Plain \u0141\u00f3d\u017a text."));
  pages[1].placed.push_back(placed(fonts, roman, "Says \u03a9\u03bb\u03c9!"));
  // Again on a later page, and in a face that falls back to the roman one.
  pages[2].placed.push_back(placed(fonts, roman, "\u03c9\u03a9"));
  pages[2].placed.push_back(placed(fonts, {.role = doc::Role::Chapter}, "\u03bb"));
  // Omega was already reported for roman, but italic is a separate face and warns again. Canvases
  // are counted from 0 and pages from 1, so pages[2] is named as page 3. The candle lies above
  // U+FFFF and checks that such a character is reported whole, with five hex digits.
  pages[2].placed.push_back(placed(fonts, italic, "\u03a9 \U0001F56F"));

  EXPECT_EQ(missing_glyphs(pages, fonts),
            (std::vector<std::string>{
                "Libre Baskerville has no glyph for \u201c\u03a9\u201d (U+03A9), first on page 2.",
                "Libre Baskerville has no glyph for \u201c\u03bb\u201d (U+03BB), first on page 2.",
                "Libre Baskerville has no glyph for \u201c\u03c9\u201d (U+03C9), first on page 2.",
                "Libre Baskerville Italic has no glyph for \u201c\u03a9\u201d (U+03A9), first on "
                "page 3.",
                "Libre Baskerville Italic has no glyph for \u201c\U0001F56F\u201d (U+1F56F), first "
                "on page 3.",
            }));
  // A face that draws everything has nothing to say.
  pages.resize(1);
  EXPECT_TRUE(missing_glyphs(pages, fonts).empty());
}

}  // namespace
}  // namespace typeset::book
