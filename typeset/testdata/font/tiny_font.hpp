// Builds tiny TrueType fonts in memory for tests: empty outlines, a cmap
// that maps the given characters to glyphs 1, 2, ... in order, chosen
// advances, and chosen vertical metrics. Enough for FreeType to open and
// HarfBuzz to shape, and small enough that every number in a test is known.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tiny_font {

struct Spec {
  std::uint16_t units_per_em = 1000;
  std::int16_t hhea_ascender = 800;
  std::int16_t hhea_descender = -200;
  // OS/2 table version; none leaves the table out.
  std::optional<std::uint16_t> os2_version = 4;
  bool use_typo_metrics = false;
  std::int16_t typo_descender = -250;
  std::uint16_t win_descent = 300;
  std::int16_t cap_height = 700;  // written from version 2 on
  // Characters with glyphs, glyph i + 1 for chars[i]; glyph 0 is .notdef.
  std::u32string chars = U" -.,abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\u2019\u201C\u201D";
  std::uint16_t advance = 500;  // every glyph's advance in font units...
  std::vector<std::pair<char32_t, std::uint16_t>> advances = {};  // ...unless given here
  std::uint16_t notdef_advance = 0;
};

namespace detail {

inline void u16(std::vector<std::uint8_t>& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
}
inline void i16(std::vector<std::uint8_t>& b, int v) { u16(b, static_cast<unsigned>(v) & 0xFFFF); }
inline void u32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  u16(b, v >> 16);
  u16(b, v & 0xFFFF);
}
inline void zeros(std::vector<std::uint8_t>& b, std::size_t n) { b.insert(b.end(), n, 0); }

}  // namespace detail

inline std::vector<std::uint8_t> build(const Spec& spec) {
  using namespace detail;
  const unsigned glyph_count = static_cast<unsigned>(spec.chars.size()) + 1;

  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> tables;

  if (spec.os2_version) {
    const unsigned v = *spec.os2_version;
    std::vector<std::uint8_t> t;
    u16(t, v);
    zeros(t, 60);  // xAvgCharWidth .. achVendID
    u16(t, spec.use_typo_metrics ? 1u << 7 : 0u);  // fsSelection
    u16(t, 0x20);
    u16(t, 0xFFFF);
    i16(t, 800);                  // sTypoAscender
    i16(t, spec.typo_descender);  // sTypoDescender
    i16(t, 0);
    u16(t, 900);               // usWinAscent
    u16(t, spec.win_descent);  // usWinDescent
    if (v >= 1) zeros(t, 8);   // code page ranges
    if (v >= 2) {
      i16(t, 450);  // sxHeight
      i16(t, spec.cap_height);
      zeros(t, 6);
    }
    tables.emplace_back("OS/2", std::move(t));
  }

  {  // cmap: one format 4 subtable, one segment per character (BMP only).
    std::vector<std::pair<unsigned, unsigned>> map;  // code point, glyph
    for (std::size_t i = 0; i < spec.chars.size(); ++i) {
      map.emplace_back(static_cast<unsigned>(spec.chars[i]), static_cast<unsigned>(i + 1));
    }
    std::sort(map.begin(), map.end());
    map.emplace_back(0xFFFF, 0);
    const unsigned segs = static_cast<unsigned>(map.size());
    std::vector<std::uint8_t> sub;
    u16(sub, 4);
    u16(sub, 16 + segs * 8);
    u16(sub, 0);
    u16(sub, segs * 2);
    unsigned range = 2;
    unsigned selector = 0;
    while (range * 2 <= segs * 2) {
      range *= 2;
      ++selector;
    }
    u16(sub, range);
    u16(sub, selector - 1);
    u16(sub, segs * 2 - range);
    for (auto [c, g] : map) u16(sub, c);  // endCode
    u16(sub, 0);
    for (auto [c, g] : map) u16(sub, c);  // startCode
    for (auto [c, g] : map) u16(sub, c == 0xFFFF ? 1 : (g - c) & 0xFFFF);  // idDelta
    for (std::size_t i = 0; i < map.size(); ++i) u16(sub, 0);  // idRangeOffset
    std::vector<std::uint8_t> t;
    u16(t, 0);
    u16(t, 1);
    u16(t, 3);
    u16(t, 1);
    u32(t, 12);
    t.insert(t.end(), sub.begin(), sub.end());
    tables.emplace_back("cmap", std::move(t));
  }

  tables.emplace_back("glyf", std::vector<std::uint8_t>(4, 0));

  {
    std::vector<std::uint8_t> t;
    u32(t, 0x00010000);
    u32(t, 0x00010000);
    u32(t, 0);
    u32(t, 0x5F0F3CF5);
    u16(t, 0);
    u16(t, spec.units_per_em);
    zeros(t, 16);  // created, modified
    i16(t, 0);
    i16(t, -200);
    i16(t, 1000);
    i16(t, 800);
    u16(t, 0);
    u16(t, 8);
    i16(t, 2);
    i16(t, 0);  // short loca offsets
    i16(t, 0);
    tables.emplace_back("head", std::move(t));
  }
  {
    std::vector<std::uint8_t> t;
    u32(t, 0x00010000);
    i16(t, spec.hhea_ascender);
    i16(t, spec.hhea_descender);
    i16(t, 0);
    u16(t, 2000);
    zeros(t, 6);
    i16(t, 1);  // caretSlopeRise
    zeros(t, 14);
    u16(t, glyph_count);
    tables.emplace_back("hhea", std::move(t));
  }
  {
    std::vector<std::uint8_t> t;
    u16(t, spec.notdef_advance);
    i16(t, 0);
    for (char32_t c : spec.chars) {
      std::uint16_t a = spec.advance;
      for (auto [ch, adv] : spec.advances) {
        if (ch == c) a = adv;
      }
      u16(t, a);
      i16(t, 0);
    }
    tables.emplace_back("hmtx", std::move(t));
  }
  {
    std::vector<std::uint8_t> t;
    for (unsigned i = 0; i <= glyph_count; ++i) u16(t, 0);
    tables.emplace_back("loca", std::move(t));
  }
  {
    std::vector<std::uint8_t> t;
    u32(t, 0x00010000);
    u16(t, glyph_count);
    zeros(t, 26);
    tables.emplace_back("maxp", std::move(t));
  }

  std::sort(tables.begin(), tables.end());
  std::vector<std::uint8_t> font;
  const unsigned n = static_cast<unsigned>(tables.size());
  u32(font, 0x00010000);
  u16(font, n);
  unsigned search = 1;
  unsigned shift = 0;
  while (search * 2 <= n) {
    search *= 2;
    ++shift;
  }
  u16(font, search * 16);
  u16(font, shift);
  u16(font, n * 16 - search * 16);
  std::uint32_t offset = 12 + 16 * n;
  for (const auto& [tag, data] : tables) {
    font.insert(font.end(), tag.begin(), tag.end());
    u32(font, 0);  // checksum: not verified by the readers
    u32(font, offset);
    u32(font, static_cast<std::uint32_t>(data.size()));
    offset += static_cast<std::uint32_t>((data.size() + 3) & ~std::size_t{3});
  }
  for (const auto& [tag, data] : tables) {
    font.insert(font.end(), data.begin(), data.end());
    zeros(font, ((data.size() + 3) & ~std::size_t{3}) - data.size());
  }
  return font;
}

}  // namespace tiny_font
