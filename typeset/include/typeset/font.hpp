// The faces of one typesetting job and the shaping of text into glyphs.
//
// `Fonts` keeps one face per face key (`doc::Style`), parsed from the bytes of
// a TrueType file (face index 0). HarfBuzz shapes, FreeType reads metrics and
// outlines. Every lookup of a key without a face of its own falls back to the
// roman body face {bold false, italic false, role Body}, so that face must be
// added before the first shaping or metric call.
//
// Units: advances and widths in points; `descent` and `cap_height` as
// fractions of the em (the caller multiplies by the size it sets type at).
//
// A `Fonts` belongs to one job and one thread: `shape` fills a cache, and
// FreeType faces are not safe to use from two threads. Another thread of the
// same job works with a `sibling`: the same faces over the same bytes, with
// handles and a cache of its own, so it shapes and measures exactly alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "typeset/doc.hpp"
#include "typeset/handles.hpp"

namespace typeset::font {

// One text shaped in one face at one size. The three lists have one entry
// per glyph, in visual order; a glyph starts where the previous one's
// advance ends (vertical advances and glyph offsets are not kept).
struct Shaped {
  std::vector<std::uint16_t> glyphs;    // ids of 65536 or more are stored as 0
  std::vector<double> advances;         // points
  std::vector<std::uint32_t> clusters;  // byte offset in the text of the glyph's character
  double width = 0;                     // sum of the advances, points

  bool operator==(const Shaped&) const = default;
};

// The TrueType file name in the print resources folder for a face id of the
// print style's look and a face key, "{family}-{400|700}-{normal|italic}.ttf".
// The id is compared exactly; unknown ids (and "garamond") give EB Garamond.
// The role plays no part; families without italics never give "italic".
std::string font_file(std::string_view face_id, const doc::Style& style);

class Fonts {
 public:
  explicit Fonts(double body_pt);
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  Fonts(Fonts&&) noexcept;
  Fonts& operator=(Fonts&&) noexcept;
  ~Fonts();

  // Stores the face read from `bytes` under `style`, replacing an earlier
  // face of that style (the shaping cache keeps what it shaped before).
  // False, and nothing stored, when the bytes hold no readable font or a
  // font without glyphs.
  bool add(const doc::Style& style, std::vector<std::uint8_t> bytes);

  // A set of the same faces at the same body size for use on another thread:
  // it shares the face files' bytes and the HarfBuzz fonts (both immutable)
  // and has FreeType faces and a shaping cache of its own. It may outlive
  // this set.
  Fonts sibling() const;

  // Whether `style` has a face of its own (no fallback).
  bool has(const doc::Style& style) const;

  // The HarfBuzz face of `style`, else of the roman body face; null only
  // when neither has been added.
  hb_face_t* face(const doc::Style& style) const;
  // The FreeType face (metrics, outlines) of `style`, with the same fallback.
  // Owned by this set; valid as long as it lives and the face is not replaced.
  FT_Face ft_face(const doc::Style& style) const;
  // The font file bytes of `style`, with the same fallback; empty when none.
  std::span<const std::uint8_t> data(const doc::Style& style) const;

  // Shapes `text` in the face of `style` at `size_pt` points. Without any
  // usable face the result is empty.
  Shaped shape_with(const doc::Style& style, std::string_view text, double size_pt) const;
  // Shapes at the body size, memoised by (style, text) for the life of the
  // set. The result is the memo's own entry, so callers that only read it
  // copy nothing; it stays valid as long as the set (entries are never
  // dropped or replaced, and moving the set keeps them where they are).
  const Shaped& shape(const doc::Style& style, std::string_view text);

  double body_pt() const { return body_pt_; }
  // Width of one space of the roman body face at the body size, points.
  double space() const;
  // Descender depth of the roman body face, a fraction of the em; 0.22 when
  // the face gives none, or one of 0.6 em or deeper.
  double descent() const;
  // Capital height of the roman body face, a fraction of the em; 0.65 when
  // the face gives none (no OS/2 table of version 2 or later, or a height of
  // 0 or less).
  double cap_height() const;

 private:
  struct Face;
  struct Key {
    doc::Style style;
    std::string text;
  };
  struct KeyView {
    doc::Style style;
    std::string_view text;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& k) const noexcept;
    std::size_t operator()(const Key& k) const noexcept {
      return (*this)(KeyView{k.style, k.text});
    }
  };
  struct KeyEqual {
    using is_transparent = void;
    static KeyView view(const Key& k) { return {k.style, k.text}; }
    static KeyView view(const KeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const noexcept {
      const KeyView x = view(a);
      const KeyView y = view(b);
      return x.style == y.style && x.text == y.text;
    }
  };

  const Face* find(const doc::Style& style) const;

  double body_pt_;
  FtLibrary library_;
  // Declared after the library: faces are released before it.
  std::unordered_map<doc::Style, std::unique_ptr<Face>> faces_;
  std::unordered_map<Key, Shaped, KeyHash, KeyEqual> cache_;
};

}  // namespace typeset::font
