// The key tables of every record, the two values with reading rules of their
// own (a block and an alignment), and the two readers.
//
// A record's table lists its JSON keys in declaration order, which is also
// the order of its array form; the member each key fills decides how the
// value is read (doc_json.hpp). Keys not listed are read and dropped.
//
// Blocks are read in two steps. While the block's object is parsed, `type` is
// read at once and every other key is held back with its value; only at the
// closing brace is the kind's record built from the held pairs. Faults of
// the first step therefore name the place where they stand, faults of the
// second the end of the block, and a syntax error anywhere in a block comes
// before any fault in the values of its held keys.
#include <array>
#include <utility>
#include <variant>

#include "doc_json.hpp"
#include "typeset/doc.hpp"

namespace typeset::doc::json {

// ---------------------------------------------------------------------------
// Text records.

template <>
struct Spec<Run> {
  static constexpr std::string_view name = "struct Run";
  // None of the six keys is required, so an empty object or array is a complete Run that keeps its
  // member defaults. In the array form the first value fills text, the second bold, and so on in
  // this order. The key `break` is a C++ keyword, so the member has to carry another name.
  static constexpr std::array fields = {
      field<&Run::text>("text"),        field<&Run::bold>("bold"),
      field<&Run::italic>("italic"),    field<&Run::strike>("strike"),
      field<&Run::hard_break>("break"), field<&Run::href>("href"),
  };
};

// This record has the same two keys as Block::Paragraph but no tag, so it is not among the names
// that read_kind accepts.
template <>
struct Spec<QuoteParagraph> {
  static constexpr std::string_view name = "struct QuoteParagraph";
  static constexpr std::array fields = {
      field<&QuoteParagraph::runs>("runs", Need::Required),
      field<&QuoteParagraph::align>("align"),
  };
};

// ---------------------------------------------------------------------------
// Chapter art, verso and overrides.

template <>
struct Spec<ChapterArt> {
  static constexpr std::string_view name = "struct ChapterArt";
  // Leaving `chapterArt` out and giving it as `{}` are different things: a ChapterArt read from an
  // empty object has the placement "none", while the one a PrintStyle starts with has an empty
  // placement.
  static constexpr std::array fields = {
      field<&ChapterArt::file>("file"),
      field<&ChapterArt::placement>("placement"),
  };
};

template <>
struct Spec<ChapterVerso> {
  static constexpr std::string_view name = "struct ChapterVerso";
  // The array form may stop early, so `["v.png"]` fills the file and leaves placement and when
  // empty.
  static constexpr std::array fields = {
      field<&ChapterVerso::file>("file"),
      field<&ChapterVerso::placement>("placement"),
      field<&ChapterVerso::when>("when"),
  };
};

template <>
struct Spec<ChapterOverrides> {
  static constexpr std::string_view name = "struct ChapterOverrides";
  // The members are optionals. A missing key or a null leaves its member empty, and
  // PrintStyle::resolved then keeps the book's value, while an empty text or a zero counts as
  // present. The array form holds art, verso, ornament, scene ornament, drop cap and drop-cap
  // lines in that order.
  static constexpr std::array fields = {
      field<&ChapterOverrides::art>("art"),
      field<&ChapterOverrides::verso>("verso"),
      field<&ChapterOverrides::ornament>("ornament"),
      field<&ChapterOverrides::scene_ornament>("sceneOrnament"),
      field<&ChapterOverrides::drop_cap>("dropCap"),
      field<&ChapterOverrides::drop_cap_lines>("dropCapLines"),
  };
};

// ---------------------------------------------------------------------------
// Block kinds, in the order of Block::Kind; `tag` is the kind's `type`.

template <>
struct Spec<Block::TitlePage> {
  // The tag goes into kind_names, which serves both the matching of `type` and the list in the
  // unknown-kind message. `type` is missing from the field table because read_value for a Block
  // takes it out before the kind's record is built, so no kind can have a field of that name.
  static constexpr std::string_view tag = "titlePage";
  static constexpr std::string_view name = "struct variant Block::TitlePage";
  static constexpr std::array fields = {
      field<&Block::TitlePage::title>("title", Need::Required),
      field<&Block::TitlePage::author>("author", Need::Required),
  };
};

template <>
struct Spec<Block::PartBreak> {
  static constexpr std::string_view tag = "partBreak";
  static constexpr std::string_view name = "struct variant Block::PartBreak";
  static constexpr std::array fields = {
      field<&Block::PartBreak::text>("text", Need::Required),
  };
};

template <>
struct Spec<Block::MatterBreak> {
  static constexpr std::string_view tag = "matterBreak";
  static constexpr std::string_view name = "struct variant Block::MatterBreak";
  // The key `kind` is an ordinary field of this record and has nothing to do with the block's
  // `type`; it is held back and read with the title.
  static constexpr std::array fields = {
      field<&Block::MatterBreak::title>("title", Need::Required),
      field<&Block::MatterBreak::kind>("kind"),
  };
};

template <>
struct Spec<Block::ChapterBreak> {
  static constexpr std::string_view tag = "chapterBreak";
  static constexpr std::string_view name = "struct variant Block::ChapterBreak";
  // The optional id comes before the two required headings. In an array block it therefore cannot
  // be skipped: after the name "chapterBreak" the second element is read as the id, the third as
  // the heading and the fourth as the subheading.
  static constexpr std::array fields = {
      field<&Block::ChapterBreak::id>("id"),
      field<&Block::ChapterBreak::heading>("heading", Need::Required),
      field<&Block::ChapterBreak::subheading>("subheading", Need::Required),
      field<&Block::ChapterBreak::overrides>("overrides"),
  };
};

template <>
struct Spec<Block::SceneBreak> {
  static constexpr std::string_view tag = "sceneBreak";
  static constexpr std::string_view name = "struct variant Block::SceneBreak";
  static constexpr std::array fields = {
      field<&Block::SceneBreak::text>("text", Need::Required),
  };
};

template <>
struct Spec<Block::Paragraph> {
  static constexpr std::string_view tag = "paragraph";
  static constexpr std::string_view name = "struct variant Block::Paragraph";
  // The alignment is the Align enumeration with its own read_value below, which refuses "left"; a
  // paragraph without a special alignment leaves the key out.
  static constexpr std::array fields = {
      field<&Block::Paragraph::runs>("runs", Need::Required),
      field<&Block::Paragraph::align>("align"),
  };
};

template <>
struct Spec<Block::Heading> {
  static constexpr std::string_view tag = "heading";
  static constexpr std::string_view name = "struct variant Block::Heading";
  // In array form the level comes before the runs, so a level 2 heading without runs is
  // `["heading",2,[]]`.
  static constexpr std::array fields = {
      field<&Block::Heading::level>("level", Need::Required),
      field<&Block::Heading::runs>("runs", Need::Required),
  };
};

template <>
struct Spec<Block::Quote> {
  static constexpr std::string_view tag = "quote";
  static constexpr std::string_view name = "struct variant Block::Quote";
  static constexpr std::array fields = {
      field<&Block::Quote::paragraphs>("paragraphs", Need::Required),
  };
};

template <>
struct Spec<Block::Verse> {
  static constexpr std::string_view tag = "verse";
  static constexpr std::string_view name = "struct variant Block::Verse";
  static constexpr std::array fields = {
      field<&Block::Verse::lines>("lines", Need::Required),
  };
};

template <>
struct Spec<Block::List> {
  static constexpr std::string_view tag = "list";
  static constexpr std::string_view name = "struct variant Block::List";
  // Both keys are required, so a list that leaves out `ordered` is refused rather than taken as
  // unordered.
  static constexpr std::array fields = {
      field<&Block::List::ordered>("ordered", Need::Required),
      field<&Block::List::items>("items", Need::Required),
  };
};

template <>
struct Spec<Block::Image> {
  static constexpr std::string_view tag = "image";
  static constexpr std::string_view name = "struct variant Block::Image";
  // The optional alt stands between two required keys, so an array block must put a value in its
  // place to reach the placement.
  static constexpr std::array fields = {
      field<&Block::Image::name>("name", Need::Required),
      field<&Block::Image::alt>("alt"),
      field<&Block::Image::placement>("placement", Need::Required),
  };
};

template <>
struct Spec<Document> {
  static constexpr std::string_view name = "struct Document";
  // `blocks` must be given even when the document has none, as `"blocks":[]`; a missing
  // `wordCount` reads as 0.
  static constexpr std::array fields = {
      field<&Document::title>("title", Need::Required),
      field<&Document::author>("author", Need::Required),
      field<&Document::blocks>("blocks", Need::Required),
      field<&Document::word_count>("wordCount"),
  };
};

// ---------------------------------------------------------------------------
// The look.

template <>
struct Spec<BodyStyle> {
  static constexpr std::string_view name = "struct BodyStyle";
  // Other body keys that a look may carry, such as `sizeEm` or `lineHeight`, are not listed and so
  // have no effect.
  static constexpr std::array fields = {
      field<&BodyStyle::font_id>("fontId"),
  };
};

template <>
struct Spec<ChapterStyle> {
  static constexpr std::string_view name = "struct ChapterStyle";
  // The order matters most around the drop cap: in an array the opener gap comes between the
  // drop-cap style and its line count, so `"raised",3,4` means a gap of 3 em and 4 lines. Here
  // `align` is a plain text, which takes "left", and not the Align enumeration of paragraphs.
  static constexpr std::array fields = {
      field<&ChapterStyle::font_id>("fontId"),
      field<&ChapterStyle::size_em>("sizeEm"),
      field<&ChapterStyle::letter_case>("case"),
      field<&ChapterStyle::align>("align"),
      field<&ChapterStyle::space_above_pct>("spaceAbovePct"),
      field<&ChapterStyle::ornament>("ornament"),
      field<&ChapterStyle::ornament_position>("ornamentPosition"),
      field<&ChapterStyle::drop_cap>("dropCap"),
      field<&ChapterStyle::opener_gap_em>("openerGapEm"),
      field<&ChapterStyle::drop_cap_lines>("dropCapLines"),
      field<&ChapterStyle::drop_cap_font_id>("dropCapFontId"),
  };
};

template <>
struct Spec<PartStyle> {
  static constexpr std::string_view name = "struct PartStyle";
  // The entries run across each row, so the array order is font, size, case, space above,
  // ornament. It is not a prefix of the ChapterStyle order, which has `align` after the case.
  static constexpr std::array fields = {
      field<&PartStyle::font_id>("fontId"),    field<&PartStyle::size_em>("sizeEm"),
      field<&PartStyle::letter_case>("case"),  field<&PartStyle::space_above_pct>("spaceAbovePct"),
      field<&PartStyle::ornament>("ornament"),
  };
};

template <>
struct Spec<TitlePageStyle> {
  static constexpr std::string_view name = "struct TitlePageStyle";
  // The size key is `titleSizeEm` here, not `sizeEm` as in the chapter and part styles; a `sizeEm`
  // given here would be dropped as unlisted.
  static constexpr std::array fields = {
      field<&TitlePageStyle::font_id>("fontId"),
      field<&TitlePageStyle::title_size_em>("titleSizeEm"),
      field<&TitlePageStyle::letter_case>("case"),
      field<&TitlePageStyle::space_above_pct>("spaceAbovePct"),
  };
};

template <>
struct Spec<SceneBreakStyle> {
  static constexpr std::string_view name = "struct SceneBreakStyle";
  static constexpr std::array fields = {
      field<&SceneBreakStyle::ornament>("ornament"),
      field<&SceneBreakStyle::gap_em>("gapEm"),
  };
};

template <>
struct Spec<Look> {
  static constexpr std::string_view name = "struct Look";
  // The flag comes first, so the array `[false]` turns smart punctuation off and leaves the five
  // nested styles at their defaults.
  static constexpr std::array fields = {
      field<&Look::smart_punctuation>("smartPunctuation"),
      field<&Look::body>("body"),
      field<&Look::chapter>("chapter"),
      field<&Look::part>("part"),
      field<&Look::title_page>("titlePage"),
      field<&Look::scene_break>("sceneBreak"),
  };
};

// ---------------------------------------------------------------------------
// The print style.

// All four margins are required once a `margins` object is given.
template <>
struct Spec<Margins> {
  static constexpr std::string_view name = "struct Margins";
  // The array order is inside, outside, top, bottom: `[1,2,3,4]` gives a top of 3 and a bottom of
  // 4. An object may list the keys in any order.
  static constexpr std::array fields = {
      field<&Margins::inside>("inside", Need::Required),
      field<&Margins::outside>("outside", Need::Required),
      field<&Margins::top>("top", Need::Required),
      field<&Margins::bottom>("bottom", Need::Required),
  };
};

template <>
struct Spec<PageSetup> {
  static constexpr std::string_view name = "struct PageSetup";
  // None of these is required, so `["5x8"]` changes the trim and keeps the default margins, bleed
  // and gutter setting.
  static constexpr std::array fields = {
      field<&PageSetup::trim_id>("trimId"),
      field<&PageSetup::margins>("margins"),
      field<&PageSetup::bleed>("bleed"),
      field<&PageSetup::auto_gutter>("autoGutter"),
  };
};

template <>
struct Spec<ChapterFrame> {
  static constexpr std::string_view name = "struct ChapterFrame";
  static constexpr std::array fields = {
      field<&ChapterFrame::style>("style"),
      field<&ChapterFrame::weight>("weight"),
      field<&ChapterFrame::corner>("corner"),
  };
};

template <>
struct Spec<CustomOrnament> {
  static constexpr std::string_view name = "struct CustomOrnament";
  // A file without a width keeps the record's default width of 8 em.
  static constexpr std::array fields = {
      field<&CustomOrnament::file>("file"),
      field<&CustomOrnament::width_em>("widthEm"),
  };
};

template <>
struct Spec<CustomOrnaments> {
  static constexpr std::string_view name = "struct CustomOrnaments";
  static constexpr std::array fields = {
      field<&CustomOrnaments::scene>("scene"),
      field<&CustomOrnaments::chapter>("chapter"),
      field<&CustomOrnaments::part>("part"),
  };
};

template <>
struct Spec<PrintStyle> {
  static constexpr std::string_view name = "struct PrintStyle";
  // No key is required, so `{}` and `[]` both give the default style. Twenty-two positions depend
  // on this order: `[{"trimId":"5x8"},12,1.4,false]` sets page, body size, leading and
  // justification and stops there. A key inserted in the middle would shift the meaning of all
  // later positions in array input.
  static constexpr std::array fields = {
      field<&PrintStyle::page>("page"),
      field<&PrintStyle::body_pt>("bodyPt"),
      field<&PrintStyle::leading>("leading"),
      field<&PrintStyle::justified>("justified"),
      field<&PrintStyle::fill_pages>("fillPages"),
      field<&PrintStyle::hyphenate>("hyphenate"),
      field<&PrintStyle::indent_em>("indentEm"),
      field<&PrintStyle::running_head>("runningHead"),
      field<&PrintStyle::chapter_art>("chapterArt"),
      field<&PrintStyle::chapter_verso>("chapterVerso"),
      field<&PrintStyle::chapter_frame>("chapterFrame"),
      field<&PrintStyle::custom_ornaments>("customOrnaments"),
      field<&PrintStyle::contents>("contents"),
      field<&PrintStyle::contents_entry>("contentsEntry"),
      field<&PrintStyle::chapter_ornament_scale>("chapterOrnamentScale"),
      field<&PrintStyle::scene_ornament_scale>("sceneOrnamentScale"),
      field<&PrintStyle::part_ornament_scale>("partOrnamentScale"),
      field<&PrintStyle::folio>("folio"),
      field<&PrintStyle::drop_folio>("dropFolio"),
      field<&PrintStyle::chapters_recto>("chaptersRecto"),
      field<&PrintStyle::chapter_sink>("chapterSink"),
      field<&PrintStyle::look>("look"),
  };
};

// ---------------------------------------------------------------------------
// Alignment: a unit enumeration. It takes the bare name, or an object with
// the name as its single key and null or {} as its value.

namespace {

// The comparison is exact, so "Center" and "left" both fail. The source is a template parameter
// because the name may come from the value itself or from an object key, and the fault is then
// raised on whichever source is passed in. On failure `out` keeps its old value.
template <class Src>
bool align_named(Src& s, std::string_view name, Align& out) {
  if (name == "center") {
    out = Align::Center;
  } else if (name == "right") {
    out = Align::Right;
  } else {
    return s.fail("unknown variant `" + std::string(name) + "`, expected `center` or `right`");
  }
  return true;
}

}  // namespace

// Accepts `"center"`, `{"center":null}` and `{"center":{}}` as the same alignment. A failure after
// the name has matched can leave `out` already set, so callers must go by the returned bool.
template <class Src>
bool read_value(Src& s, Align& out) {
  Kind k{};
  if (!s.peek(k)) return false;
  if (k == Kind::String) {
    std::string name;
    return s.take_string(name) && align_named(s, name, out);
  }
  if (k != Kind::Object) return s.mismatch("string or map");
  constexpr std::string_view not_single = "invalid value: map, expected map with a single key";
  std::size_t keys = 0;
  const bool ok = s.each_member([&](std::string_view key, auto& value) {
    // The count is tested before the name, so a second key is refused as such even when its name
    // is unknown too.
    if (keys++ > 0) return value.fail(std::string(not_single));
    // The name is tested before its value.
    if (!align_named(value, key, out)) return false;
    Kind vk{};
    if (!value.peek(vk)) return false;
    if (vk == Kind::Null) return value.take_null();
    if (vk != Kind::Object) return value.mismatch("unit");
    // This callback runs only if the inner object has a member, so `{"center":{}}` passes and
    // `{"center":{"a":1}}` fails.
    return value.each_member([](std::string_view, auto& inner) {
      return inner.fail("invalid type: map, expected unit");
    });
  });
  if (!ok) return false;
  // An empty object calls the callback zero times and leaves ok true, so it has to be caught here
  // by the count.
  if (keys == 0) return s.fail(std::string(not_single));
  return true;
}

// ---------------------------------------------------------------------------
// Blocks.

namespace {

// A kind is passed around as its index in the Block::Kind variant. This alias turns the index back
// into the record type.
template <std::size_t I>
using KindAt = std::variant_alternative_t<I, Block::Kind>;
constexpr std::size_t kind_count = std::variant_size_v<Block::Kind>;

// Expands to one tag per alternative in variant order. An alternative whose Spec has no tag does
// not compile, so a new kind cannot be left out by accident.
template <std::size_t... I>
constexpr std::array<std::string_view, kind_count> tags(std::index_sequence<I...>) {
  return {Spec<KindAt<I>>::tag...};
}
constexpr auto kind_names = tags(std::make_index_sequence<kind_count>{});

// For the name "foo" the message begins "unknown variant `foo`, expected one of `titlePage`,
// `partBreak`" and goes on through all kinds in variant order.
std::string unknown_kind(std::string_view name) {
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about
  // the temporaries that "`" + std::string(...) makes here.
  std::string m = "unknown variant `";
  m.append(name).append("`, expected one of ");
  for (std::size_t i = 0; i < kind_count; ++i) {
    if (i > 0) m += ", ";
    m.append("`").append(kind_names[i]).append("`");
  }
  return m;
}

// Turns the name into the index of the matching entry of kind_names; `kind` is written on a match
// only.
template <class Src>
bool read_kind(Src& s, std::size_t& kind) {
  Kind k{};
  if (!s.peek(k)) return false;
  if (k != Kind::String) return s.mismatch("variant identifier");
  std::string name;
  if (!s.take_string(name)) return false;
  for (std::size_t i = 0; i < kind_count; ++i) {
    if (kind_names[i] == name) {
      kind = i;
      return true;
    }
  }
  return s.fail(unknown_kind(name));
}

// The record is filled as a local and moved into the block after a successful read, so a failed
// read leaves out.kind as it was.
template <std::size_t I>
bool build_kind_at(Held& held, Block& out) {
  KindAt<I> record{};
  if (!read_record(held, record)) return false;
  out.kind = std::move(record);
  return true;
}

// The kind's record from the held pairs (or held array of values), by the
// kind's index.
using Builder = bool (*)(Held&, Block&);
// One function pointer per kind lets an index known only at run time choose code that needs it at
// compile time. The same index sequence makes this table and kind_names, so entry i of both
// belongs to alternative i.
template <std::size_t... I>
constexpr std::array<Builder, kind_count> builders(std::index_sequence<I...>) {
  return {&build_kind_at<I>...};
}
constexpr auto build_kind = builders(std::make_index_sequence<kind_count>{});

}  // namespace

// `type` may stand anywhere in the object, even last, since the other members wait in `rest` until
// the kind is known. Once the walk has succeeded, the index picks the builder, which reads `rest`
// through a Held source just as it would read a record from the text.
template <class Src>
bool read_value(Src& s, Block& out) {
  Kind k{};
  if (!s.peek(k)) return false;
  std::optional<std::size_t> kind;
  Value rest;
  bool ok = false;
  if (k == Kind::Object) {
    rest.kind = Kind::Object;
    ok = s.each_member([&](std::string_view key, auto& value) {
      if (key == "type") {
        if (kind) return value.fail("duplicate field `type`");
        // emplace() sets the optional to index 0 before the name is read. If the name is bad, the
        // optional stays filled with that 0, which is why `ok` must be tested before `kind` is
        // used below.
        return read_kind(value, kind.emplace());
      }
      // No check is made here for unknown or repeated keys, because the table to check them
      // against is not known before the kind is.
      Member& m = rest.members.emplace_back();
      m.key = key;
      return value.hold(m.value);
    });
  } else if (k == Kind::Array) {
    // The kind's name first, then the kind's fields in declaration order.
    rest.kind = Kind::Array;
    ok = s.each_element([&](std::size_t i, auto& value) {
      // Element 0 is not stored, so rest.items[0] is the kind's first field and the positions
      // match its table directly.
      if (i == 0) return read_kind(value, kind.emplace());
      return value.hold(rest.items.emplace_back());
    });
  } else {
    return s.mismatch("internally tagged enum Block");
  }
  if (!ok) return false;
  // Covers an object without the key, and an empty array as well, where no element 0 was there to
  // set the kind.
  if (!kind) return s.fail("missing field `type`");
  Held held = s.held(rest);
  return build_kind[*kind](held, out);
}

}  // namespace typeset::doc::json

namespace typeset::doc {

namespace {

// finish() runs after a successful read only, so the message reported is that of the first fault.
// It still has to be called, as a complete value followed by something else must not pass;
// trailing white space is accepted.
template <class R>
Result<R> read_text(std::string_view text) {
  json::Parser parser(text);
  json::Stream stream(parser);
  R record{};
  if (json::read_value(stream, record) && parser.finish()) return record;
  return fail(parser.error_message());
}

}  // namespace

// Title, author and blocks are required, so unlike the print style a document cannot be read from
// `{}`.
Result<Document> read_document(std::string_view text) { return read_text<Document>(text); }

Result<PrintStyle> read_print_style(std::string_view text) { return read_text<PrintStyle>(text); }

}  // namespace typeset::doc
