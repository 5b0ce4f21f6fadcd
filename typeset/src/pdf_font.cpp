#include "pdf_font.hpp"

#include <hb-subset.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "typeset/handles.hpp"
#include "typeset/punctuation.hpp"
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

namespace typeset::pdf::fonts {

namespace {

using HbSubsetInput = std::unique_ptr<hb_subset_input_t, Releaser<hb_subset_input_destroy>>;

double thousandths(double units, double units_per_em) {
  return std::round(units * 1000.0 / units_per_em * 1000.0) / 1000.0;
}

// A PostScript name as a PDF name may hold it: printable ASCII without the
// delimiters.
std::string name_of(const char* postscript) {
  std::string out;
  for (const char* p = postscript; p != nullptr && *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    const bool plain =
        c > 0x20 && c < 0x7F && std::string_view("()<>[]{}/%#").find(*p) == std::string_view::npos;
    out += plain ? *p : '-';
  }
  return out.empty() ? "Font" : out;
}

// Six capital letters naming the subset, from the face and the glyphs in it,
// so the same book always gives the same names.
std::string subset_tag(const Face& face, const Usage& usage) {
  std::uint64_t h = 14695981039346656037ull;
  const auto mix = [&](std::uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  for (const char c : face.postscript_name) mix(static_cast<unsigned char>(c));
  for (std::size_t g = 0; g < usage.drawn.size(); ++g) {
    if (usage.drawn[g]) mix(g);
  }
  std::string tag;
  for (int i = 0; i < 6; ++i) {
    tag += static_cast<char>('A' + h % 26);
    h /= 26;
  }
  return tag;
}

// The face cut to the drawn glyphs (and what composite glyphs are built
// from), every glyph at its own index. Layout and hinting tables go: a PDF
// reader places the glyphs by the page and draws them unhinted. The whole
// file when the cut fails.
std::vector<std::uint8_t> subset(const Face& face, const Usage& usage) {
  const HbBlob blob(hb_blob_create(reinterpret_cast<const char*>(face.bytes.data()),
                                   static_cast<unsigned>(face.bytes.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr));
  const HbFace source(hb_face_create(blob.get(), 0));
  const HbSubsetInput input(hb_subset_input_create_or_fail());
  if (input == nullptr) return face.bytes;
  hb_set_t* glyphs = hb_subset_input_glyph_set(input.get());
  for (std::size_t g = 0; g < usage.drawn.size(); ++g) {
    if (usage.drawn[g]) hb_set_add(glyphs, static_cast<hb_codepoint_t>(g));
  }
  unsigned flags = HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING;
  // A character the face lacks is drawn as glyph 0, the face's missing-glyph
  // box, which the previews draw too; the cut empties that glyph unless told
  // to keep it.
  if (!usage.drawn.empty() && usage.drawn[0]) flags |= HB_SUBSET_FLAGS_NOTDEF_OUTLINE;
  hb_subset_input_set_flags(input.get(), flags);
  hb_set_t* drop = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (const char* tag : {"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "kern", "morx", "mort",
                          "kerx", "DSIG", "hdmx", "LTSH", "VDMX"}) {
    hb_set_add(drop, hb_tag_from_string(tag, 4));
  }
  const HbFace cut(hb_subset_or_fail(source.get(), input.get()));
  if (cut == nullptr) return face.bytes;
  const HbBlob out(hb_face_reference_blob(cut.get()));
  unsigned length = 0;
  const char* data = hb_blob_get_data(out.get(), &length);
  if (data == nullptr || length == 0) return face.bytes;
  return {reinterpret_cast<const std::uint8_t*>(data),
          reinterpret_cast<const std::uint8_t*>(data) + length};
}

// The ToUnicode CMap: each drawn glyph with a text, in glyph order; for a
// twin (k > 0), the glyphs it draws with its texts.
std::string to_unicode(const Usage& usage, std::uint32_t k = 0) {
  // (glyph, index into usage.texts)
  std::vector<std::pair<std::size_t, std::int32_t>> mapped;
  if (k == 0) {
    for (std::size_t g = 0; g < usage.text_of.size(); ++g) {
      if (usage.drawn[g] && usage.text_of[g] >= 0) mapped.emplace_back(g, usage.text_of[g]);
    }
  } else {
    for (const Usage::Twin& t : usage.twins) {
      if (t.twin == k) mapped.emplace_back(t.glyph, t.text);
    }
  }
  std::string out =
      "/CIDInit /ProcSet findresource begin\n"
      "12 dict begin\n"
      "begincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n"
      "/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // At most 100 entries to a block.
  for (std::size_t i = 0; i < mapped.size(); i += 100) {
    const std::size_t n = std::min<std::size_t>(100, mapped.size() - i);
    syntax::number(out, static_cast<double>(n), 0);
    out += " beginbfchar\n";
    for (std::size_t m = i; m < i + n; ++m) {
      const auto [g, text] = mapped[m];
      out += '<';
      syntax::hex4(out, static_cast<std::uint16_t>(g));
      out += "> <";
      syntax::utf16_hex(out, usage.texts[static_cast<std::size_t>(text)]);
      out += ">\n";
    }
    out += "endbfchar\n";
  }
  out +=
      "endcmap\n"
      "CMapName currentdict /CMap defineresource pop\n"
      "end\n"
      "end\n";
  return out;
}

// The /W array: runs of consecutive drawn glyphs with their widths.
std::string widths(const Face& face, const Usage& usage) {
  std::string out = "[";
  for (std::size_t g = 0; g < usage.drawn.size();) {
    if (!usage.drawn[g]) {
      ++g;
      continue;
    }
    out += ' ';
    syntax::number(out, static_cast<double>(g), 0);
    out += " [";
    for (; g < usage.drawn.size() && usage.drawn[g]; ++g) {
      out += ' ';
      syntax::number(out, usage.width(face, g), 3);
    }
    out += " ]";
  }
  out += " ]";
  return out;
}

}  // namespace

bool Usage::any() const { return std::find(drawn.begin(), drawn.end(), true) != drawn.end(); }

void Usage::settle(const Face& face) {
  for (std::size_t g = 0; g < drawn.size(); ++g) {
    if (!drawn[g]) continue;
    const std::string& own = face.mapped[g];
    if (g == 0) {
      text_of[g] = static_cast<std::int32_t>(texts.size());
      texts.emplace_back("\uFFFD");
    } else if (!own.empty() && (own_text[g] || text_of[g] < 0)) {
      text_of[g] = static_cast<std::int32_t>(texts.size());
      texts.push_back(own);
    }
  }
  own_text.clear();
  // Each glyph's other texts in the order the pages first draw them, each
  // once, numbered from 1; glyph 0 stands for no letter whatever it was
  // drawn for.
  std::vector<Twin> kept;
  std::vector<std::uint32_t> count;
  for (const Twin& t : twins) {
    const std::string& text = texts[static_cast<std::size_t>(t.text)];
    const std::int32_t entry = text_of[t.glyph];
    if (t.glyph == 0 || (entry >= 0 && texts[static_cast<std::size_t>(entry)] == text) ||
        std::any_of(kept.begin(), kept.end(), [&](const Twin& k) {
          return k.glyph == t.glyph && texts[static_cast<std::size_t>(k.text)] == text;
        })) {
      continue;
    }
    if (count.empty()) count.assign(drawn.size(), 0);
    kept.push_back({t.glyph, t.text, ++count[t.glyph]});
    twin_count = std::max(twin_count, kept.back().twin);
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [](const Twin& a, const Twin& b) { return a.glyph < b.glyph; });
  twins = std::move(kept);
  if (word_spaces && !face.blanks.empty()) {
    const auto free = std::find_if(face.blanks.begin(), face.blanks.end(),
                                   [&](std::uint16_t g) { return !drawn[g]; });
    space_advances = free == face.blanks.end();
    space_glyph = space_advances ? face.blanks.front() : *free;
    if (!space_advances) {
      drawn[static_cast<std::size_t>(space_glyph)] = true;
      text_of[static_cast<std::size_t>(space_glyph)] = static_cast<std::int32_t>(texts.size());
      texts.emplace_back(" ");
    }
  }
}

std::uint32_t Usage::twin_for(std::uint16_t glyph, std::string_view text) const {
  auto it = std::lower_bound(twins.begin(), twins.end(), glyph,
                             [](const Twin& t, std::uint16_t g) { return t.glyph < g; });
  for (; it != twins.end() && it->glyph == glyph; ++it) {
    if (texts[static_cast<std::size_t>(it->text)] == text) return it->twin;
  }
  return 0;
}

double Usage::width(const Face& face, std::size_t glyph) const {
  return static_cast<std::int32_t>(glyph) == space_glyph && !space_advances ? 0
                                                                            : face.widths[glyph];
}

std::optional<Face> load(FT_Library library, std::vector<std::uint8_t> bytes) {
  if (library == nullptr || bytes.empty() || bytes.size() > std::numeric_limits<unsigned>::max()) {
    return std::nullopt;
  }
  FT_Face raw = nullptr;
  if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &raw) != 0) {
    return std::nullopt;
  }
  const FtFace ft(raw);
  // Only sfnt files can be cut and embedded, and FreeType also opens WOFF
  // and Type 1 files, which HarfBuzz cannot cut.
  if (!FT_IS_SFNT(raw) || raw->num_glyphs <= 0 || raw->units_per_EM == 0) return std::nullopt;
  {
    const HbBlob blob(hb_blob_create(reinterpret_cast<const char*>(bytes.data()),
                                     static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr));
    const HbFace face(hb_face_create(blob.get(), 0));
    if (hb_face_get_glyph_count(face.get()) == 0) return std::nullopt;
  }

  Face face;
  // Glyph ids are two bytes in the page content.
  face.glyph_count = std::min<std::size_t>(static_cast<std::size_t>(raw->num_glyphs), 65536);
  const double upem = raw->units_per_EM;
  std::vector<FT_Fixed> advances(face.glyph_count, 0);
  if (FT_Get_Advances(raw, 0, static_cast<FT_UInt>(face.glyph_count), FT_LOAD_NO_SCALE,
                      advances.data()) != 0) {
    return std::nullopt;
  }
  face.widths.resize(face.glyph_count);
  for (std::size_t g = 0; g < face.glyph_count; ++g) {
    face.widths[g] = thousandths(static_cast<double>(advances[g]), upem);
  }

  face.mapped.resize(face.glyph_count);
  if (FT_Select_Charmap(raw, FT_ENCODING_UNICODE) == 0) {
    FT_UInt glyph = 0;
    for (FT_ULong c = FT_Get_First_Char(raw, &glyph); glyph != 0;
         c = FT_Get_Next_Char(raw, c, &glyph)) {
      // Control characters are no glyph's text: fonts map carriage return and
      // tab to their space glyph.
      const bool character =
          (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0xD800) || (c > 0xDFFF && c <= 0x10FFFF);
      if (glyph < face.glyph_count && face.mapped[glyph].empty() && character) {
        punctuation::append_utf8(face.mapped[glyph], static_cast<char32_t>(c));
      }
    }
  }

  // The white space a face may have a glyph for: space, no-break space, the
  // fixed-width spaces, the zero-width space, narrow no-break, medium
  // mathematical and ideographic space.
  static constexpr char32_t white[] = {0x20,   0xA0,   0x2000, 0x2001, 0x2002, 0x2003,
                                       0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009,
                                       0x200A, 0x200B, 0x202F, 0x205F, 0x3000};
  for (const char32_t c : white) {
    const FT_UInt g = FT_Get_Char_Index(raw, c);
    if (g == 0 || g >= face.glyph_count ||
        std::find(face.blanks.begin(), face.blanks.end(), g) != face.blanks.end() ||
        FT_Load_Glyph(raw, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
      continue;
    }
    const FT_GlyphSlot slot = raw->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points == 0) {
      face.blanks.push_back(static_cast<std::uint16_t>(g));
    }
  }
  std::sort(face.blanks.begin(), face.blanks.end());
  face.postscript_name = name_of(FT_Get_Postscript_Name(raw));
  FT_ULong cff_length = 0;
  face.cff = FT_Load_Sfnt_Table(raw, TTAG_CFF, 0, nullptr, &cff_length) == 0 && cff_length > 0;
  face.fixed_pitch = FT_IS_FIXED_WIDTH(raw);
  face.ascent = thousandths(raw->ascender, upem);
  face.descent = thousandths(raw->descender, upem);
  face.cap_height = face.ascent;
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(raw, FT_SFNT_OS2));
      os2 != nullptr && os2->version >= 2 && os2->sCapHeight > 0) {
    face.cap_height = thousandths(os2->sCapHeight, upem);
  }
  if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(raw, FT_SFNT_POST));
      post != nullptr) {
    face.italic_angle = std::round(static_cast<double>(post->italicAngle) / 65536.0 * 10) / 10;
  }
  face.box[0] = thousandths(static_cast<double>(raw->bbox.xMin), upem);
  face.box[1] = thousandths(static_cast<double>(raw->bbox.yMin), upem);
  face.box[2] = thousandths(static_cast<double>(raw->bbox.xMax), upem);
  face.box[3] = thousandths(static_cast<double>(raw->bbox.yMax), upem);
  face.bytes = std::move(bytes);  // the buffer stays where it is
  return face;
}

std::vector<std::string> embed(const Face& face,
                               const Usage& usage,
                               int first,
                               syntax::Deflater& deflater) {
  const std::string name = subset_tag(face, usage) + "+" + face.postscript_name;
  std::vector<std::string> objects;

  // The Type0 font.
  objects.push_back("<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                    " /Encoding /Identity-H /DescendantFonts [ " + syntax::reference(first + 1) +
                    " ] /ToUnicode " + syntax::reference(first + 4) + " >>");

  // The CID font with the glyph widths.
  std::string cid = "<< /Type /Font /Subtype /";
  cid += face.cff ? "CIDFontType0" : "CIDFontType2";
  cid += " /BaseFont /" + name +
         " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
         " /FontDescriptor " +
         syntax::reference(first + 2) + " /W " + widths(face, usage);
  if (!face.cff) cid += " /CIDToGIDMap /Identity";
  cid += " >>";
  objects.push_back(std::move(cid));

  // The descriptor: the face's real metrics.
  int flags = 4;  // symbolic: the glyphs are not in a standard character set
  if (face.fixed_pitch) flags |= 1;
  if (face.italic_angle != 0) flags |= 64;
  std::string descriptor = "<< /Type /FontDescriptor /FontName /" + name + " /Flags ";
  syntax::number(descriptor, flags, 0);
  descriptor += " /FontBBox [";
  for (const double v : face.box) {
    descriptor += ' ';
    syntax::number(descriptor, v, 3);
  }
  descriptor += " ] /ItalicAngle ";
  syntax::number(descriptor, face.italic_angle, 1);
  descriptor += " /Ascent ";
  syntax::number(descriptor, face.ascent, 3);
  descriptor += " /Descent ";
  syntax::number(descriptor, face.descent, 3);
  descriptor += " /CapHeight ";
  syntax::number(descriptor, face.cap_height, 3);
  descriptor += " /StemV 80 ";
  descriptor += face.cff ? "/FontFile3 " : "/FontFile2 ";
  descriptor += syntax::reference(first + 3) + " >>";
  objects.push_back(std::move(descriptor));

  // The font file.
  const std::vector<std::uint8_t> cut = subset(face, usage);
  std::string entries = "/Filter /FlateDecode";
  if (face.cff) {
    entries += " /Subtype /OpenType";
  } else {
    entries += " /Length1 ";
    syntax::number(entries, static_cast<double>(cut.size()), 0);
  }
  objects.push_back(syntax::stream(entries, deflater.deflate(cut)));

  objects.push_back(syntax::stream("/Filter /FlateDecode", deflater.deflate(to_unicode(usage))));
  // The twins: the same CID font, read through maps of their own.
  for (std::uint32_t k = 1; k <= usage.twin_count; ++k) {
    const int twin = first + 3 + 2 * static_cast<int>(k);
    objects.push_back("<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                      " /Encoding /Identity-H /DescendantFonts [ " + syntax::reference(first + 1) +
                      " ] /ToUnicode " + syntax::reference(twin + 1) + " >>");
    objects.push_back(
        syntax::stream("/Filter /FlateDecode", deflater.deflate(to_unicode(usage, k))));
  }
  return objects;
}

}  // namespace typeset::pdf::fonts
