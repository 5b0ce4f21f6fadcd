/*
 * Checks how a typeface id and style become a font file name, and how a set of faces takes in font
 * bytes, measures them and shapes text into glyphs, advances and clusters. Most tests build a
 * small synthetic font with chosen metrics, so expected widths follow by hand as units / 1000 ×
 * point size; others load the built print fonts. Faces are stored under a style, and the plain
 * roman one matters most: it supplies the metrics and stands in for styles that were not added.
 * Order counts in the cache and sibling tests, where an earlier call fixes what a later one must
 * return.
 */
#include "typeset/font.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../testdata/font/tiny_font.hpp"
#include "../testdata/read_fixture.hpp"

namespace typeset::font {
namespace {

using doc::Role;
using doc::Style;

constexpr Style roman{};
constexpr Style bold_italic{.bold = true, .italic = true};

// Ids match by exact lower case: "Inter" misses and gets the Garamond file, as the empty id does.
// Families whose rows drop the italic, such as cinzel, oswald and chakra, still keep the weight,
// so bold italic oswald becomes "oswald-700-normal.ttf".
TEST(FontFile, NamesFollowFamilyWeightAndItalics) {
  struct Case {
    const char* id;
    Style style;
    const char* file;
  };
  const Case cases[] = {
      {"garamond", roman, "eb-garamond-400-normal.ttf"},
      {"garamond", bold_italic, "eb-garamond-700-italic.ttf"},
      {"Garamond", roman, "eb-garamond-400-normal.ttf"},
      {"", {.italic = true}, "eb-garamond-400-italic.ttf"},
      {"inter", {.bold = true}, "inter-700-normal.ttf"},
      {"cinzel", {.italic = true}, "cinzel-400-normal.ttf"},
      {"oswald", bold_italic, "oswald-700-normal.ttf"},
      {"chakra", {.bold = true, .italic = true, .role = Role::Body}, "chakra-petch-700-normal.ttf"},
      {"crimson", {.italic = true, .role = Role::Chapter}, "crimson-pro-400-italic.ttf"},
      {"literata", {.bold = true, .role = Role::Title}, "literata-700-normal.ttf"},
      {"baskerville", bold_italic, "libre-baskerville-700-italic.ttf"},
      {"Inter", roman, "eb-garamond-400-normal.ttf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(font_file(c.id, c.style), c.file);
  }
}

TEST(FontFile, EveryNamedFileIsBuilt) {
  // Every face the table can name for a role must exist in the print
  // resources, or the job that asks for it would fail.
  for (const char* id :
       {"garamond", "inter", "cinzel", "oswald", "chakra", "crimson", "literata", "baskerville"}) {
    // Four styles for eight ids make 32 lookups. Families without an italic name the same file
    // twice, which is harmless here.
    for (Style s : {Style{}, Style{.italic = true}, Style{.bold = true}, bold_italic}) {
      const std::string path = std::string(QUILL_RESOURCES) + "/fonts/" + font_file(id, s);
      SCOPED_TRACE(path);
      Fonts fonts(11);
      // The face goes in under roman whatever style named it, because only whether the file reads
      // and parses is at stake.
      EXPECT_TRUE(fonts.add(roman, read_fixture(path)));
    }
  }
}

TEST(FontsAdd, RefusesBytesWithoutAFont) {
  std::vector<std::uint8_t> good = tiny_font::build({});
  // 40 bytes hold the 12-byte header, one 16-byte table record and part of the second, so the
  // table directory itself is cut short.
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 40);
  // Zero glyphs: maxp's glyph count patched to 0.
  std::vector<std::uint8_t> no_glyphs = good;
  // The table directory starts after the 12-byte header, in records of 16 bytes: tag, checksum,
  // offset, length. The bound keeps a whole record inside the vector.
  for (std::size_t i = 12; i + 16 <= no_glyphs.size(); i += 16) {
    if (std::string(no_glyphs.begin() + static_cast<long>(i),
                    no_glyphs.begin() + static_cast<long>(i) + 4) == "maxp") {
      // The offset is stored big-endian, so bytes 0, 0, 1, 44 mean 256 + 44 = 300.
      const std::size_t off = std::size_t{no_glyphs[i + 8]} << 24 |
                              std::size_t{no_glyphs[i + 9]} << 16 |
                              std::size_t{no_glyphs[i + 10]} << 8 | no_glyphs[i + 11];
      // The glyph count is the 16-bit field after maxp's 4-byte version, so both of its bytes are
      // cleared.
      no_glyphs[off + 4] = 0;
      no_glyphs[off + 5] = 0;
      break;
    }
  }
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"truncated", truncated},
      {"no glyphs", no_glyphs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fonts fonts(10);
    // A refused face must leave the set as it was: the style stays absent and there is no face to
    // fall back to.
    EXPECT_FALSE(fonts.add(roman, c.bytes));
    EXPECT_FALSE(fonts.has(roman));
    EXPECT_EQ(fonts.face(roman), nullptr);
  }
  // The undamaged bytes are accepted, which shows that the refusals above come from the damage and
  // not from the synthetic font itself.
  Fonts fonts(10);
  EXPECT_TRUE(fonts.add(roman, good));
  EXPECT_NE(fonts.face(roman), nullptr);
  EXPECT_NE(fonts.ft_face(roman), nullptr);
  EXPECT_EQ(fonts.data(roman).size(), good.size());
}

// Results are positive fractions of the em, though descenders are negative in the font: -512 of
// 2048 units gives 0.25. A depth of 0.6 em or more goes straight to the default 0.22, not on to
// the typographic value of 0.25 that a zero header would reach.
TEST(FontsMetrics, DescentAndCapHeightFromTheRomanBodyFace) {
  struct Case {
    const char* name;
    tiny_font::Spec spec;
    double descent;
    double cap_height;
  };
  const Case cases[] = {
      {"horizontal header", {}, 0.2, 0.7},
      {"typographic metrics asked for", {.use_typo_metrics = true}, 0.25, 0.7},
      {"zero header falls to OS/2 typographic", {.hhea_descender = 0}, 0.25, 0.7},
      {"then to the Windows descent",
       {.hhea_descender = 0, .typo_descender = 0, .win_descent = 310},
       0.31,
       0.7},
      {"no descender at all", {.hhea_descender = 0, .os2_version = std::nullopt}, 0.22, 0.65},
      {"0.6 em is too deep", {.hhea_descender = -600}, 0.22, 0.7},
      {"just under 0.6 em", {.hhea_descender = -599}, 0.599, 0.7},
      {"other em size",
       {.units_per_em = 2048, .hhea_descender = -512, .cap_height = 1434},
       0.25,
       1434.0 / 2048},
      {"OS/2 version 1 has no cap height", {.os2_version = 1}, 0.2, 0.65},
      {"cap height 0 counts as none", {.cap_height = 0}, 0.2, 0.65},
      {"negative cap height counts as none", {.cap_height = -10}, 0.2, 0.65},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fonts fonts(10);
    ASSERT_TRUE(fonts.add(roman, tiny_font::build(c.spec)));
    // A bold face with other metrics must not change the answers.
    ASSERT_TRUE(
        fonts.add({.bold = true}, tiny_font::build({.hhea_descender = -100, .cap_height = 500})));
    EXPECT_DOUBLE_EQ(fonts.descent(), c.descent);
    EXPECT_DOUBLE_EQ(fonts.cap_height(), c.cap_height);
  }
}

TEST(FontsShape, AdvancesClustersAndWidth) {
  Fonts fonts(10);
  ASSERT_TRUE(fonts.add(roman, tiny_font::build({.advances = {{U'b', 250}, {U'\u2019', 300}},
                                                 .notdef_advance = 100})));
  struct Case {
    const char* text;
    std::vector<double> advances;
    // Clusters are byte offsets into the UTF-8 text, not character counts: the curly quote at byte
    // 1 takes three bytes, so the b after it is at 4.
    std::vector<std::uint32_t> clusters;
    double width;
  };
  const Case cases[] = {
      {"", {}, {}, 0},
      {"ab", {5, 2.5}, {0, 1}, 7.5},
      {"a\u2019b", {5, 3, 2.5}, {0, 1, 4}, 10.5},
      {"a\u00e9", {5, 1}, {0, 1}, 6},  // é has no glyph: .notdef, used unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Shaped s = fonts.shape_with(roman, c.text, 10);
    EXPECT_EQ(s.advances, c.advances);
    EXPECT_EQ(s.clusters, c.clusters);
    EXPECT_EQ(s.glyphs.size(), c.advances.size());
    EXPECT_DOUBLE_EQ(s.width, c.width);
  }
  EXPECT_EQ(fonts.shape_with(roman, "a\u00e9", 10).glyphs[1], 0);
  // Width scales with the size passed in, not the body size: (0.5 + 0.25) × 22 = 16.5.
  EXPECT_DOUBLE_EQ(fonts.shape_with(roman, "ab", 22).width, 16.5);
  EXPECT_DOUBLE_EQ(fonts.space(), 5);
}

TEST(FontsShape, FallsBackToTheRomanBodyFace) {
  Fonts fonts(10);
  ASSERT_TRUE(fonts.add(roman, tiny_font::build({.advance = 400})));
  const Style chapter_bold{.bold = true, .role = Role::Chapter};
  EXPECT_FALSE(fonts.has(chapter_bold));
  // `has` answers for the exact style only, while `face` and `shape` fall back. Three glyphs of
  // 0.4 em at 10 pt give the width of 12 below.
  EXPECT_EQ(fonts.face(chapter_bold), fonts.face(roman));
  EXPECT_EQ(fonts.shape(chapter_bold, "abc"), fonts.shape(roman, "abc"));
  EXPECT_DOUBLE_EQ(fonts.shape(chapter_bold, "abc").width, 12);
}

TEST(FontsShape, MemoisedAtTheBodySizeAndKeptAcrossReplacement) {
  Fonts fonts(10);
  ASSERT_TRUE(fonts.add(roman, tiny_font::build({.advance = 500})));
  // This first call fills the cache, so it must come before the face is replaced.
  EXPECT_DOUBLE_EQ(fonts.shape(roman, "ab").width, 10);
  ASSERT_TRUE(fonts.add(roman, tiny_font::build({.advance = 250})));
  // The cache keeps what the first face shaped; direct shaping sees the new one.
  EXPECT_DOUBLE_EQ(fonts.shape(roman, "ab").width, 10);
  EXPECT_DOUBLE_EQ(fonts.shape_with(roman, "ab", 10).width, 5);
  // "abc" was not shaped before the replacement, so it misses the cache and uses the new face: 3 ×
  // 2.5 = 7.5.
  EXPECT_DOUBLE_EQ(fonts.shape(roman, "abc").width, 7.5);
  // Styles are part of the key.
  ASSERT_TRUE(fonts.add(bold_italic, tiny_font::build({.advance = 1000})));
  // The text "ab" is already cached for roman at 10. Without the style in the key, that width
  // would come back instead of 20.
  EXPECT_DOUBLE_EQ(fonts.shape(bold_italic, "ab").width, 20);
}

TEST(FontsShape, PrintFaceLigaturesAndMetrics) {
  Fonts fonts(11);
  ASSERT_TRUE(fonts.add(
      roman, read_fixture(std::string(QUILL_RESOURCES) + "/fonts/eb-garamond-400-normal.ttf")));
  const Shaped office = fonts.shape(roman, "office");
  // The fi or ffi ligature leaves fewer glyphs than characters; the clusters
  // still point at bytes of the text in increasing order.
  EXPECT_LT(office.glyphs.size(), 6u);
  EXPECT_EQ(office.clusters.front(), 0u);
  EXPECT_TRUE(std::is_sorted(office.clusters.begin(), office.clusters.end()));
  // A real face is held to plausible ranges, not exact values, so a rebuilt font with slightly
  // different metrics still passes.
  EXPECT_GT(fonts.space(), 0);
  EXPECT_GT(fonts.descent(), 0.1);
  EXPECT_LT(fonts.descent(), 0.6);
  EXPECT_GT(fonts.cap_height(), 0.5);
  EXPECT_LT(fonts.cap_height(), 0.8);
}

// A ligature character the face has no glyph for is set as its letters,
// in the ligature's cluster, instead of as a missing glyph; one the face has
// stays one glyph.
TEST(FontsShape, ALigatureTheFaceLacksIsNotFormed) {
  Fonts tiny(10);
  ASSERT_TRUE(tiny.add(roman, tiny_font::build({})));
  struct Case {
    const char* text;
    const char* letters;  // shaped alike
    // Each ligature character takes three bytes in UTF-8. In the first case f and i share byte 0,
    // then n is at 3 and e at 4.
    std::vector<std::uint32_t> clusters;
  };
  const Case cases[] = {
      {"\uFB01ne", "fine", {0, 0, 3, 4}},
      {"o\uFB03ce", "office", {0, 1, 1, 1, 4, 5}},
      {"\uFB00\uFB02", "fffl", {0, 0, 3, 3}},
      {"a\uFB06", "ast", {0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Shaped s = tiny.shape_with(roman, c.text, 10);
    // Only glyphs are compared with the spelled-out text; its clusters differ, since "fine" has
    // one byte per letter.
    EXPECT_EQ(s.glyphs, tiny.shape_with(roman, c.letters, 10).glyphs);
    EXPECT_EQ(s.clusters, c.clusters);
  }

  // The print faces: Inter has none of these characters, EB Garamond has
  // them all.
  const std::string fonts_dir = std::string(QUILL_RESOURCES) + "/fonts/";
  const Style italic{.italic = true};
  Fonts print(11);
  ASSERT_TRUE(print.add(roman, read_fixture(fonts_dir + "eb-garamond-400-normal.ttf")));
  // Inter sits under the italic key only so that one set can hold both faces.
  ASSERT_TRUE(print.add(italic, read_fixture(fonts_dir + "inter-400-italic.ttf")));
  const Shaped inter = print.shape(italic, "\uFB01nd");
  EXPECT_EQ(inter.glyphs, print.shape(italic, "find").glyphs);
  // Equal glyphs alone would also pass if both texts came out as missing glyphs, so glyph 0 is
  // ruled out separately.
  EXPECT_EQ(std::count(inter.glyphs.begin(), inter.glyphs.end(), 0), 0);
  const Shaped garamond = print.shape(roman, "\uFB01");
  ASSERT_EQ(garamond.glyphs.size(), 1u);
  EXPECT_NE(garamond.glyphs[0], 0);
}

// A sibling for another thread has the same faces, shapes and measures
// exactly alike, and keeps working after the set it came from is gone.
TEST(FontsSibling, SameFacesSameShapesAndItOutlivesTheOriginal) {
  const std::string dir = std::string(QUILL_RESOURCES) + "/fonts/";
  const Style italic{.italic = true};
  // The optional lets the test destroy the original partway through, while the sibling is still in
  // scope.
  std::optional<Fonts> original(std::in_place, 11);
  ASSERT_TRUE(original->add(roman, read_fixture(dir + "eb-garamond-400-normal.ttf")));
  ASSERT_TRUE(original->add(italic, read_fixture(dir + "eb-garamond-400-italic.ttf")));
  const Shaped roman_text = original->shape(roman, "Office, affluent.");
  // Size 13 differs from the body size, so direct shaping is covered as well as the memoised path.
  const Shaped italic_text = original->shape_with(italic, "Office, affluent.", 13);
  const double cap = original->cap_height();
  const double descent = original->descent();

  Fonts sibling = original->sibling();
  // The original goes before the sibling is first used, so anything the sibling merely borrowed
  // from it would already be gone in the checks below.
  original.reset();
  EXPECT_DOUBLE_EQ(sibling.body_pt(), 11);
  EXPECT_TRUE(sibling.has(roman));
  EXPECT_TRUE(sibling.has(italic));
  EXPECT_FALSE(sibling.has(bold_italic));
  EXPECT_EQ(sibling.shape(roman, "Office, affluent."), roman_text);
  EXPECT_EQ(sibling.shape_with(italic, "Office, affluent.", 13), italic_text);
  EXPECT_DOUBLE_EQ(sibling.cap_height(), cap);
  EXPECT_DOUBLE_EQ(sibling.descent(), descent);
  EXPECT_FALSE(sibling.data(italic).empty());
}

// An empty set is usable, not an error: text shapes to nothing, and the metrics are the same
// defaults that a face without usable values gets.
TEST(FontsShape, WithoutAnyFaceShapesNothing) {
  Fonts fonts(10);
  EXPECT_EQ(fonts.shape(roman, "abc"), Shaped{});
  EXPECT_DOUBLE_EQ(fonts.space(), 0);
  EXPECT_DOUBLE_EQ(fonts.descent(), 0.22);
  EXPECT_DOUBLE_EQ(fonts.cap_height(), 0.65);
}

}  // namespace
}  // namespace typeset::font
