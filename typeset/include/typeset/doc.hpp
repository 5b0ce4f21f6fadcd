// The book document and the print style: the engine's two inputs, as plain
// records with their defaults, and the two readers that build them from JSON.
//
// Every record is an aggregate whose default member initialisers are the
// values a reader gives a key that is absent, so `PrintStyle{}` is exactly the
// print style read from `{}`; every member has an initialiser, so designated
// initialisers may leave any of them out. Field names are the JSON keys in snake_case;
// three keys are C++ keywords and are renamed: a run's `break` is
// `hard_break`, and the display styles' `case` is `letter_case`.
//
// Sizes: `body_pt` in points; fields ending in `_em` in multiples of the body
// size; fields ending in `_pct` and `chapter_sink` in per cent of the text
// block's height; page dimensions and margins in inches; ornament scales and
// frame weights as plain factors.
//
// Setting texts (running head, folio, placements, cases...) are open: the
// readers accept any text and the engine compares exactly, case-sensitive and
// untrimmed, giving every text it does not know that setting's remaining case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "typeset/result.hpp"

namespace typeset::doc {

// ---------------------------------------------------------------------------
// Default texts. Each returns a new text.

inline std::string garamond() { return "garamond"; }
inline std::string smallcaps() { return "smallcaps"; }
inline std::string center() { return "center"; }
inline std::string fleuron() { return "fleuron"; }
inline std::string below() { return "below"; }
inline std::string sunken() { return "sunken"; }
inline std::string title_case() { return "title"; }
inline std::string none() { return "none"; }
inline std::string author_title() { return "author-title"; }
inline std::string bottom_centre() { return "bottom-centre"; }
inline std::string both() { return "both"; }

// ---------------------------------------------------------------------------
// Text: runs, quotation paragraphs, alignments.

// A stretch of text with one set of marks. A run with `hard_break` set stands
// for one hard line break; its text, marks and link are then ignored.
struct Run {
  std::string text{};
  bool bold = false;
  bool italic = false;
  bool strike = false;
  bool hard_break = false;  // JSON key "break"
  // Link target; "" is a present, empty target.
  std::optional<std::string> href{};

  bool operator==(const Run&) const = default;
};

// A paragraph's own alignment. There is no value for flush-left or justified
// text: no alignment means the print style's body alignment (`justified`).
enum class Align : std::uint8_t { Center, Right };

struct QuoteParagraph {
  std::vector<Run> runs{};
  std::optional<Align> align{};

  bool operator==(const QuoteParagraph&) const = default;
};

// ---------------------------------------------------------------------------
// Chapter art, verso picture and per-chapter overrides.

// The picture on a chapter opener. Placed only when `file` is not empty and
// `placement` is "mark", "banner", "bannerBleed" or "fullPage".
struct ChapterArt {
  std::string file{};
  std::string placement = none();

  bool operator==(const ChapterArt&) const = default;
};

// The picture on the page facing a chapter opener. Placed only when `file` is
// not empty and `placement` is "fillPage" or "inMargins"; `when` "always"
// gives it a page of its own, every other text only a page that falls empty.
struct ChapterVerso {
  std::string file{};
  std::string placement{};
  std::string when{};

  bool operator==(const ChapterVerso&) const = default;
};

// A chapter's own print settings. A field holding a value replaces the book's
// setting for that chapter, whatever the value ("" and 0 included); an empty
// field keeps the book's.
struct ChapterOverrides {
  std::optional<ChapterArt> art{};              // replaces `chapter_art`, whole
  std::optional<ChapterVerso> verso{};          // replaces `chapter_verso`, whole
  std::optional<std::string> ornament{};        // `look.chapter.ornament`
  std::optional<std::string> scene_ornament{};  // `look.scene_break.ornament`
  std::optional<std::string> drop_cap{};        // `look.chapter.drop_cap`
  std::optional<std::size_t> drop_cap_lines{};  // `look.chapter.drop_cap_lines`

  bool operator==(const ChapterOverrides&) const = default;
};

// ---------------------------------------------------------------------------
// The book document.

// One block of the book, in reading order. Nothing nests: order alone says
// which chapter a paragraph belongs to. The JSON key `type` picks the kind;
// it is not stored, the kind is the variant's alternative.
struct Block {
  // Structural kinds.
  // No member initialisers here: the variant below is default-constructible
  // only if its first alternative is, and a nested class with member
  // initialisers does not count as such until Block itself is complete.
  struct TitlePage {
    std::string title;
    std::string author;
    bool operator==(const TitlePage&) const = default;
  };
  struct PartBreak {
    std::string text{};  // the part's heading, composed by the interface
    bool operator==(const PartBreak&) const = default;
  };
  struct MatterBreak {
    std::string title{};
    // "epigraph", "dedication", "copyright" and "blank" get their own pages;
    // every other kind and none alike give an ordinary matter page.
    std::optional<std::string> kind{};
    bool operator==(const MatterBreak&) const = default;
  };
  struct ChapterBreak {
    std::string id{};
    std::string heading{};
    std::string subheading{};  // "" sets no subheading
    std::optional<ChapterOverrides> overrides{};
    bool operator==(const ChapterBreak&) const = default;
  };
  struct SceneBreak {
    std::string text{};
    bool operator==(const SceneBreak&) const = default;
  };
  // Text kinds.
  struct Paragraph {
    std::vector<Run> runs{};
    std::optional<Align> align{};
    bool operator==(const Paragraph&) const = default;
  };
  struct Heading {
    std::uint8_t level = 0;  // kept as given, 0 to 255
    std::vector<Run> runs{};
    bool operator==(const Heading&) const = default;
  };
  struct Quote {
    std::vector<QuoteParagraph> paragraphs{};
    bool operator==(const Quote&) const = default;
  };
  struct Verse {
    std::vector<std::vector<Run>> lines{};  // one inner list per line
    bool operator==(const Verse&) const = default;
  };
  struct List {
    bool ordered = false;  // numbered, else bulleted
    std::vector<std::vector<Run>> items{};
    bool operator==(const List&) const = default;
  };
  struct Image {
    std::string name{};  // file name within the bundle's "images" folder
    std::string alt{};
    std::string placement{};  // open text; the layout pass gives it meaning
    bool operator==(const Image&) const = default;
  };

  // Alternatives in the order of the kind table: titlePage, partBreak,
  // matterBreak, chapterBreak, sceneBreak, paragraph, heading, quote, verse,
  // list, image.
  using Kind = std::variant<TitlePage,
                            PartBreak,
                            MatterBreak,
                            ChapterBreak,
                            SceneBreak,
                            Paragraph,
                            Heading,
                            Quote,
                            Verse,
                            List,
                            Image>;
  Kind kind;

  bool operator==(const Block&) const = default;
};

struct Document {
  std::string title{};
  std::string author{};
  std::vector<Block> blocks{};
  std::size_t word_count = 0;

  bool operator==(const Document&) const = default;
};

// ---------------------------------------------------------------------------
// The book look: display type and ornaments.

struct BodyStyle {
  std::string font_id = garamond();  // the four Body faces

  bool operator==(const BodyStyle&) const = default;
};

struct ChapterStyle {
  std::string font_id = garamond();
  double size_em = 1.67;
  // "smallcaps" sets small capitals, "upper" capitals, anything else the text
  // as written. Also the case of the contents and matter page titles.
  std::string letter_case = smallcaps();  // JSON key "case"
  std::string align = center();           // "left" is flush left, else centred
  double space_above_pct = 18.0;          // carried only; `chapter_sink` sinks the opener
  std::string ornament = fleuron();
  std::string ornament_position = below();  // "above", else below
  std::string drop_cap = sunken();          // "none", "sunken", "raised"...
  double opener_gap_em = 2.0;
  std::size_t drop_cap_lines = 3;
  std::string drop_cap_font_id = garamond();

  bool operator==(const ChapterStyle&) const = default;
};

struct PartStyle {
  std::string font_id = garamond();
  double size_em = 2.33;
  std::string letter_case = smallcaps();  // JSON key "case"
  double space_above_pct = 30.0;
  std::string ornament = none();

  bool operator==(const PartStyle&) const = default;
};

struct TitlePageStyle {
  std::string font_id = garamond();
  double title_size_em = 2.83;
  std::string letter_case = title_case();  // JSON key "case"; "title" sets the text as written
  double space_above_pct = 25.0;

  bool operator==(const TitlePageStyle&) const = default;
};

struct SceneBreakStyle {
  std::string ornament = fleuron();
  double gap_em = 1.2;

  bool operator==(const SceneBreakStyle&) const = default;
};

struct Look {
  bool smart_punctuation = true;
  BodyStyle body{};
  ChapterStyle chapter{};
  PartStyle part{};
  TitlePageStyle title_page{};
  SceneBreakStyle scene_break{};

  bool operator==(const Look&) const = default;
};

// ---------------------------------------------------------------------------
// The face key.

// What a face sets; each role takes its font id from the look: Body from
// `body.font_id`, Initial from `chapter.drop_cap_font_id`, Chapter from
// `chapter.font_id`, Part from `part.font_id`, Title from `title_page.font_id`.
enum class Role : std::uint8_t { Body, Initial, Chapter, Part, Title };

// Names one face of a book. Every font and glyph store of the engine is keyed
// by it.
struct Style {
  bool bold = false;
  bool italic = false;
  Role role = Role::Body;

  bool operator==(const Style&) const = default;
};

// Debug texts, as the engine's messages about faces print them:
// "Body"; "Style { bold: true, italic: false, role: Body }"; a list as
// "[" the styles joined by ", " "]".
std::string debug_text(Role role);
std::string debug_text(const Style& style);
std::string debug_text(std::span<const Style> styles);

// ---------------------------------------------------------------------------
// The print style.

// Margins in inches, minimums the page geometry may raise. When a `margins`
// object is present all four keys are required; only the record as a whole
// has a default.
struct Margins {
  double inside = 0.75;
  double outside = 0.5;
  double top = 0.75;
  double bottom = 0.6;

  bool operator==(const Margins&) const = default;
};

struct PageSetup {
  std::string trim_id = "6x9";  // "5x8", "6x9", "5.25x8", "5.5x8.5", "6.14x9.21"
  Margins margins{};
  bool bleed = false;
  bool auto_gutter = true;

  bool operator==(const PageSetup&) const = default;
};

inline PageSetup default_page() { return PageSetup{}; }

struct ChapterFrame {
  std::string style = none();  // "none" draws nothing
  double weight = 0.6;
  std::string corner{};  // kept as sent; nothing is drawn from it

  bool operator==(const ChapterFrame&) const = default;
};

struct CustomOrnament {
  std::string file{};  // empty keeps the built-in ornament the look names
  double width_em = 8.0;

  bool operator==(const CustomOrnament&) const = default;
};

struct CustomOrnaments {
  CustomOrnament scene{};
  CustomOrnament chapter{};
  CustomOrnament part{};

  bool operator==(const CustomOrnaments&) const = default;
};

struct PrintStyle {
  PageSetup page = default_page();
  double body_pt = 11.0;
  double leading = 1.5;  // line pitch as a multiple of body_pt
  bool justified = true;
  bool fill_pages = false;
  bool hyphenate = true;
  double indent_em = 1.2;
  std::string running_head = author_title();
  // Without a `chapterArt` key both texts are empty; an object present
  // without `placement` reads "none". Both place nothing.
  ChapterArt chapter_art{.file = {}, .placement = {}};
  ChapterVerso chapter_verso{};
  ChapterFrame chapter_frame{};
  CustomOrnaments custom_ornaments{};
  bool contents = false;
  std::string contents_entry = both();
  double chapter_ornament_scale = 1.0;
  double scene_ornament_scale = 1.0;
  double part_ornament_scale = 1.0;
  std::string folio = bottom_centre();
  bool drop_folio = true;
  bool chapters_recto = true;
  double chapter_sink = 22.0;
  Look look{};

  // The print style in force for one chapter: a copy of this one with every
  // override that holds a value put in place. Without overrides, a plain
  // copy. This style is left unchanged, so each chapter starts again from
  // the book's style.
  PrintStyle resolved(const ChapterOverrides* overrides) const;
  PrintStyle resolved(const std::optional<ChapterOverrides>& overrides) const;

  bool operator==(const PrintStyle&) const = default;
};

// ---------------------------------------------------------------------------
// Readers.

// Read a whole book document or print style from one JSON text. The result is
// the whole record or one message, "<fault> at line L column C"; only white
// space may follow the value. Unknown keys are dropped, a declared key given
// twice fails, absent keys take the defaults above, and every record may also
// be written as an array of its field values in declaration order.
Result<Document> read_document(std::string_view text);
Result<PrintStyle> read_print_style(std::string_view text);

}  // namespace typeset::doc

// Hashes the three fields in declaration order, so a Style (alone or leading
// a compound key) can key an unordered map.
template <>
struct std::hash<typeset::doc::Style> {
  std::size_t operator()(const typeset::doc::Style& s) const noexcept {
    std::size_t h = std::hash<bool>{}(s.bold);
    h = h * 31 + std::hash<bool>{}(s.italic);
    h = h * 31 + static_cast<std::size_t>(s.role);
    return h;
  }
};
