// Faces and shaping.
//
// Each face keeps the file's bytes and, borrowing them, one FreeType face
// (metrics, outlines) and one HarfBuzz face and font (shaping). The HarfBuzz
// font stays at its default scale, the em in font units, so advances come
// back in font units and are scaled by size / units-per-em here.
//
// HarfBuzz accepts any bytes as a face, so a face counts as readable when
// FreeType opens the bytes and the face has at least one glyph.
//
// A Latin ligature character (U+FB01 "fi" and its kin) that the face has no
// glyph for is shaped as its letters: the missing ligature is not formed.
//
// Shaping guesses direction and script from the text but always uses English
// as the language: HarfBuzz's default language comes from the process locale,
// which GTK sets from the environment, and would make the same book shape
// differently on another machine (and is not thread-safe on first use).
#include "typeset/font.hpp"

#include FT_TRUETYPE_TABLES_H

#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#include "typeset/punctuation.hpp"

namespace typeset::font {

namespace {

constexpr doc::Style roman_body{};

hb_language_t english() {
  static const hb_language_t language = hb_language_from_string("en", -1);
  return language;
}

struct Family {
  std::string_view id;
  std::string_view file_family;
  bool italics;
};

constexpr Family families[] = {
    {"inter", "inter", true},
    {"cinzel", "cinzel", false},
    {"oswald", "oswald", false},
    {"chakra", "chakra-petch", false},
    {"crimson", "crimson-pro", true},
    {"literata", "literata", true},
    {"baskerville", "libre-baskerville", true},
};
constexpr Family garamond_family{"garamond", "eb-garamond", true};

// The letters of the Latin ligature characters (U+FB00 to U+FB06), which
// text pasted from a typeset source may hold. All of them are three bytes
// long in UTF-8, starting EF AC.
std::u32string_view ligature_letters(char32_t c) {
  switch (c) {
    case U'\uFB00':
      return U"ff";
    case U'\uFB01':
      return U"fi";
    case U'\uFB02':
      return U"fl";
    case U'\uFB03':
      return U"ffi";
    case U'\uFB04':
      return U"ffl";
    case U'\uFB05':
      return U"\u017Ft";
    case U'\uFB06':
      return U"st";
    default:
      return {};
  }
}

// Fills `buffer` with `text` as hb_buffer_add_utf8 would, each character's
// cluster its byte offset, except that a ligature character the face has no
// glyph for is given as its letters, all in the ligature's cluster: the
// ligature is then simply not formed (or formed by the face's own rules)
// instead of drawn as a missing glyph. False, and the buffer untouched,
// when there is no such character.
bool add_unformed_ligatures(hb_buffer_t* buffer, hb_font_t* font, std::string_view text) {
  const auto lacks = [&](char32_t c) {
    hb_codepoint_t glyph = 0;
    return !ligature_letters(c).empty() && hb_font_get_nominal_glyph(font, c, &glyph) == 0;
  };
  bool any = false;
  for (std::size_t at = text.find("\xEF\xAC"); at != std::string_view::npos && !any;
       at = text.find("\xEF\xAC", at + 1)) {
    any = lacks(punctuation::decode(text, at).c);
  }
  if (!any) return false;
  hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
  for (std::size_t i = 0; i < text.size();) {
    const punctuation::Decoded d = punctuation::decode(text, i);
    const auto cluster = static_cast<unsigned>(i);
    if (lacks(d.c)) {
      for (const char32_t letter : ligature_letters(d.c)) hb_buffer_add(buffer, letter, cluster);
    } else {
      hb_buffer_add(buffer, d.c, cluster);
    }
    i += d.length;
  }
  return true;
}

}  // namespace

struct Fonts::Face {
  // First member: the faces below borrow these bytes and are released first.
  // Shared with the same face of sibling sets, which only read them.
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;
  FtFace ft;
  HbBlob blob;
  HbFace hb_face;
  HbFont hb_font;
  unsigned units_per_em = 1000;
};

std::string font_file(std::string_view face_id, const doc::Style& style) {
  Family family = garamond_family;
  for (const Family& f : families) {
    if (f.id == face_id) family = f;
  }
  std::string name(family.file_family);
  name += style.bold ? "-700" : "-400";
  name += style.italic && family.italics ? "-italic" : "-normal";
  name += ".ttf";
  return name;
}

Fonts::Fonts(double body_pt) : body_pt_(body_pt) {
  FT_Library library = nullptr;
  // On failure the set stays empty: every add then returns false.
  if (FT_Init_FreeType(&library) == 0) library_.reset(library);
}

Fonts::Fonts(Fonts&&) noexcept = default;
Fonts& Fonts::operator=(Fonts&&) noexcept = default;
Fonts::~Fonts() = default;

Fonts Fonts::sibling() const {
  Fonts out(body_pt_);
  if (!out.library_) return out;
  for (const auto& [style, face] : faces_) {
    // HarfBuzz objects are immutable and safe to share between threads, so
    // the sibling shapes with the very same font (and its shaping tables,
    // built once); FreeType faces are not, so it opens its own.
    auto copy = std::make_unique<Face>();
    copy->bytes = face->bytes;
    FT_Face ft = nullptr;
    if (FT_New_Memory_Face(out.library_.get(), copy->bytes->data(),
                           static_cast<FT_Long>(copy->bytes->size()), 0, &ft) != 0) {
      continue;  // it opened before, so only memory can run out here
    }
    copy->ft.reset(ft);
    copy->blob.reset(hb_blob_reference(face->blob.get()));
    copy->hb_face.reset(hb_face_reference(face->hb_face.get()));
    copy->hb_font.reset(hb_font_reference(face->hb_font.get()));
    copy->units_per_em = face->units_per_em;
    out.faces_[style] = std::move(copy);
  }
  return out;
}

bool Fonts::add(const doc::Style& style, std::vector<std::uint8_t> bytes) {
  if (!library_ || bytes.empty()) return false;
  if (bytes.size() > static_cast<std::size_t>(LONG_MAX) || bytes.size() > UINT_MAX) return false;

  auto face = std::make_unique<Face>();
  face->bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  const std::uint8_t* data = face->bytes->data();
  const std::size_t size = face->bytes->size();

  FT_Face ft = nullptr;
  if (FT_New_Memory_Face(library_.get(), data, static_cast<FT_Long>(size), 0, &ft) != 0) {
    return false;
  }
  face->ft.reset(ft);
  if (ft->num_glyphs <= 0) return false;

  face->blob.reset(hb_blob_create(reinterpret_cast<const char*>(data), static_cast<unsigned>(size),
                                  HB_MEMORY_MODE_READONLY, nullptr, nullptr));
  face->hb_face.reset(hb_face_create(face->blob.get(), 0));
  if (hb_face_get_glyph_count(face->hb_face.get()) == 0) return false;
  face->hb_font.reset(hb_font_create(face->hb_face.get()));
  // Shared with siblings on other threads from here on.
  hb_font_make_immutable(face->hb_font.get());
  face->units_per_em = hb_face_get_upem(face->hb_face.get());
  if (face->units_per_em == 0) return false;

  faces_[style] = std::move(face);
  return true;
}

const Fonts::Face* Fonts::find(const doc::Style& style) const {
  if (auto it = faces_.find(style); it != faces_.end()) return it->second.get();
  if (auto it = faces_.find(roman_body); it != faces_.end()) return it->second.get();
  return nullptr;
}

bool Fonts::has(const doc::Style& style) const { return faces_.contains(style); }

hb_face_t* Fonts::face(const doc::Style& style) const {
  const Face* f = find(style);
  return f != nullptr ? f->hb_face.get() : nullptr;
}

FT_Face Fonts::ft_face(const doc::Style& style) const {
  const Face* f = find(style);
  return f != nullptr ? f->ft.get() : nullptr;
}

std::span<const std::uint8_t> Fonts::data(const doc::Style& style) const {
  const Face* f = find(style);
  if (f == nullptr) return {};
  return *f->bytes;
}

Shaped Fonts::shape_with(const doc::Style& style, std::string_view text, double size_pt) const {
  Shaped out;
  const Face* f = find(style);
  if (f == nullptr || text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) return out;

  HbBuffer buffer(hb_buffer_create());
  if (!add_unformed_ligatures(buffer.get(), f->hb_font.get(), text)) {
    const int length = static_cast<int>(text.size());
    hb_buffer_add_utf8(buffer.get(), text.data(), length, 0, length);
  }
  hb_buffer_set_language(buffer.get(), english());
  hb_buffer_guess_segment_properties(buffer.get());
  hb_shape(f->hb_font.get(), buffer.get(), nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer.get(), &count);
  const double scale = size_pt / static_cast<double>(f->units_per_em);

  out.glyphs.reserve(count);
  out.advances.reserve(count);
  out.clusters.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    const hb_codepoint_t id = info[i].codepoint;
    out.glyphs.push_back(id > 0xFFFF ? std::uint16_t{0} : static_cast<std::uint16_t>(id));
    const double advance = static_cast<double>(pos[i].x_advance) * scale;
    out.advances.push_back(advance);
    out.clusters.push_back(info[i].cluster);
    out.width += advance;
  }
  return out;
}

std::size_t Fonts::KeyHash::operator()(const KeyView& k) const noexcept {
  const std::size_t h = std::hash<doc::Style>{}(k.style);
  return h * 1000003u ^ std::hash<std::string_view>{}(k.text);
}

const Shaped& Fonts::shape(const doc::Style& style, std::string_view text) {
  if (auto it = cache_.find(KeyView{style, text}); it != cache_.end()) return it->second;
  return cache_.emplace(Key{style, std::string(text)}, shape_with(style, text, body_pt_))
      .first->second;
}

double Fonts::space() const { return shape_with(roman_body, " ", body_pt_).width; }

double Fonts::descent() const {
  constexpr double fallback = 0.22;
  const Face* f = find(roman_body);
  if (f == nullptr) return fallback;
  FT_Face ft = f->ft.get();
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
  if (os2 != nullptr && os2->version == 0xFFFF) os2 = nullptr;  // FreeType's "no OS/2 table"

  // The face's own choice: the OS/2 typographic descender when the face asks
  // for it (USE_TYPO_METRICS, bit 7 of fsSelection), else the horizontal
  // header's, and when that is zero the OS/2 typographic, then Windows value.
  double descender = 0;
  if (os2 != nullptr && (os2->fsSelection & (1u << 7)) != 0) {
    descender = os2->sTypoDescender;
  } else {
    if (hhea != nullptr) descender = hhea->Descender;
    if (descender == 0 && os2 != nullptr) {
      descender = os2->sTypoDescender;
      if (descender == 0) descender = -static_cast<double>(os2->usWinDescent);
    }
  }
  const double d = std::abs(descender) / static_cast<double>(f->units_per_em);
  return d > 0 && d < 0.6 ? d : fallback;
}

double Fonts::cap_height() const {
  constexpr double fallback = 0.65;
  const Face* f = find(roman_body);
  if (f == nullptr) return fallback;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f->ft.get(), FT_SFNT_OS2));
  // The capital height exists from OS/2 version 2 on. A height of 0 or less
  // counts as none: drop-cap sizes divide by it.
  if (os2 == nullptr || os2->version == 0xFFFF || os2->version < 2 || os2->sCapHeight <= 0) {
    return fallback;
  }
  return static_cast<double>(os2->sCapHeight) / static_cast<double>(f->units_per_em);
}

}  // namespace typeset::font
