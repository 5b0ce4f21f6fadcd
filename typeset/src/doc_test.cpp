// The records' defaults, print-style readings, chapter resolution and the
// face key.
#include "typeset/doc.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <unordered_set>
#include <vector>

namespace typeset::doc {
namespace {

// Reads a style that the test expects to be valid. The streamed message is evaluated on failure
// only, so r.error() is not asked for when there is a value.
PrintStyle read_ok(const std::string& text) {
  Result<PrintStyle> r = read_print_style(text);
  EXPECT_TRUE(r) << text << ": " << r.error();
  // The failure is already recorded at this point; returning the defaults lets the caller go on to
  // its remaining cases.
  return r ? std::move(r).value() : PrintStyle{};
}

// Every default written out by hand, so a slip in a member initialiser is
// caught rather than compared against itself.
PrintStyle hand_built_defaults() {
  // Starts from the defaults under test and overwrites member by member. A member added to
  // PrintStyle must be set here too, or its default would be compared with itself and the check
  // would say nothing.
  PrintStyle s;
  s.page.trim_id = "6x9";
  s.page.margins = Margins{.inside = 0.75, .outside = 0.5, .top = 0.75, .bottom = 0.6};
  s.page.bleed = false;
  s.page.auto_gutter = true;
  s.body_pt = 11.0;
  s.leading = 1.5;
  s.justified = true;
  s.fill_pages = false;
  s.hyphenate = true;
  s.indent_em = 1.2;
  s.running_head = "author-title";
  // The placement is empty here, although a ChapterArt read from `{}` gets "none". The two
  // defaults differ on purpose of the tests below, which check both.
  s.chapter_art = ChapterArt{.file = "", .placement = ""};
  s.chapter_verso = ChapterVerso{.file = "", .placement = "", .when = ""};
  s.chapter_frame = ChapterFrame{.style = "none", .weight = 0.6, .corner = ""};
  // All three ornaments share the width of 8 em, which a custom ornament with a file alone keeps.
  s.custom_ornaments.scene = CustomOrnament{.file = "", .width_em = 8.0};
  s.custom_ornaments.chapter = CustomOrnament{.file = "", .width_em = 8.0};
  s.custom_ornaments.part = CustomOrnament{.file = "", .width_em = 8.0};
  s.contents = false;
  s.contents_entry = "both";
  s.chapter_ornament_scale = 1.0;
  s.scene_ornament_scale = 1.0;
  s.part_ornament_scale = 1.0;
  s.folio = "bottom-centre";
  s.drop_folio = true;
  s.chapters_recto = true;
  s.chapter_sink = 22.0;
  Look& l = s.look;
  l.smart_punctuation = true;
  l.body.font_id = "garamond";
  // Designated initialisers name each member, so a slip in the order is a compile error here,
  // while the positional lists further down also pin the declaration order.
  l.chapter = ChapterStyle{.font_id = "garamond",
                           .size_em = 1.67,
                           .letter_case = "smallcaps",
                           .align = "center",
                           .space_above_pct = 18.0,
                           .ornament = "fleuron",
                           .ornament_position = "below",
                           .drop_cap = "sunken",
                           .opener_gap_em = 2.0,
                           .drop_cap_lines = 3,
                           .drop_cap_font_id = "garamond"};
  l.part = PartStyle{.font_id = "garamond",
                     .size_em = 2.33,
                     .letter_case = "smallcaps",
                     .space_above_pct = 30.0,
                     .ornament = "none"};
  l.title_page = TitlePageStyle{.font_id = "garamond",
                                .title_size_em = 2.83,
                                .letter_case = "title",
                                .space_above_pct = 25.0};
  l.scene_break = SceneBreakStyle{.ornament = "fleuron", .gap_em = 1.2};
  return s;
}

TEST(Doc, EmptyObjectAndEmptyArrayGiveTheDefaults) {
  // The same expected value is compared with the member initialisers, the empty object and the
  // empty array, so a difference shows which of the three is off. The nested reading below leaves
  // out `chapterArt`, because an empty object there changes the placement to "none".
  const PrintStyle want = hand_built_defaults();
  EXPECT_EQ(PrintStyle{}, want);
  EXPECT_EQ(read_ok("{}"), want);
  // White space before, inside and after the value is accepted.
  EXPECT_EQ(read_ok(" [ ] \n"), want);
  // Every nested record read from {} or [] likewise.
  EXPECT_EQ(read_ok(R"({"page":{},"chapterVerso":{},"chapterFrame":[],"customOrnaments":{},
                        "look":{"body":{},"chapter":[],"part":{},"titlePage":[],"sceneBreak":{}}})"),
            want);
  // The free function must agree with the page inside a default style.
  EXPECT_EQ(default_page(), want.page);

  const Result<Document> d = read_document(R"({"title":"T","author":"A","blocks":[]})");
  ASSERT_TRUE(d) << d.error();
  // The missing `wordCount` reads as 0. The extra parentheses are needed because the macro would
  // otherwise split the braced list at its commas.
  EXPECT_EQ(d.value(), (Document{.title = "T", .author = "A", .blocks = {}, .word_count = 0}));
}

// Each case: a print style text and the change it makes to the defaults.
struct StyleCase {
  const char* name;
  std::string input;
  // A plain function pointer is enough because the lambdas in the tables capture nothing.
  void (*change)(PrintStyle&);
};

// Each input is compared as a whole style against the defaults plus the named change, so a key
// that also altered some other member would fail its case.
TEST(Doc, PrintStyleReadings) {
  const std::vector<StyleCase> cases = {
      {"page with bleed alone", R"({"page":{"bleed":true}})",
       [](PrintStyle& s) { s.page.bleed = true; }},
      {"margins all given", R"({"page":{"margins":{"bottom":4,"top":3,"outside":2,"inside":1}}})",
       [](PrintStyle& s) {
         // The positional order is inside, outside, top, bottom. The input lists the keys in
         // reverse, which shows that an object is matched by key and not by position.
         s.page.margins = {1, 2, 3, 4};
       }},
      {"margins as an array", R"({"page":{"margins":[1,2,3,4]}})",
       [](PrintStyle& s) {
         s.page.margins = {1, 2, 3, 4};
       }},
      {"page array stopping early", R"({"page":["5x8"]})",
       [](PrintStyle& s) { s.page.trim_id = "5x8"; }},
      {"chapter art present but empty", R"({"chapterArt":{}})",
       [](PrintStyle& s) { s.chapter_art.placement = "none"; }},
      {"chapter art with a file only", R"({"chapterArt":{"file":"a.png"}})",
       [](PrintStyle& s) {
         // The placement becomes "none" although the input does not mention it, since the file is
         // read into a record with ChapterArt's own defaults.
         s.chapter_art = {"a.png", "none"};
       }},
      {"chapter art as an array", R"({"chapterArt":["a.png","mark"]})",
       [](PrintStyle& s) {
         s.chapter_art = {"a.png", "mark"};
       }},
      {"verso without when", R"({"chapterVerso":{"file":"v.png","placement":"fillPage"}})",
       [](PrintStyle& s) {
         // With the key left out, `when` stays empty; no value is filled in for it.
         s.chapter_verso = {"v.png", "fillPage", ""};
       }},
      {"one custom ornament", R"({"customOrnaments":{"chapter":{"file":"c.svg"}}})",
       [](PrintStyle& s) { s.custom_ornaments.chapter.file = "c.svg"; }},
      {"open texts kept unchanged",
       R"({"folio":"bottom-center","runningHead":"","page":{"trimId":"7x7"}})",
       [](PrintStyle& s) {
         // The spelling differs from the default "bottom-centre" and is kept as given, so the
         // reader does not map one onto the other or check it against a list.
         s.folio = "bottom-center";
         s.running_head = "";
         s.page.trim_id = "7x7";
       }},
      {"values are not checked", R"({"bodyPt":-3,"page":{"margins":[-1,0,0,0]}})",
       [](PrintStyle& s) {
         // Reading does no range check: a negative size or margin comes through unchanged, and
         // code that uses the style has to cope with it.
         s.body_pt = -3;
         s.page.margins = {-1, 0, 0, 0};
       }},
      {"undeclared keys dropped", R"({"zoom":2,"look":{"themeId":"x","print":{"a":[1]},
          "body":{"sizeEm":1,"lineHeight":1.4,"justified":false,"indentEm":1}}})",
       [](PrintStyle&) {}},
      {"chapter with one key", R"({"look":{"chapter":{"ornament":"none"}}})",
       [](PrintStyle& s) { s.look.chapter.ornament = "none"; }},
      {"look array of one flag", R"({"look":[false]})",
       [](PrintStyle& s) { s.look.smart_punctuation = false; }},
      {"look array with a body", R"({"look":[true,{"fontId":"inter"}]})",
       [](PrintStyle& s) { s.look.body.font_id = "inter"; }},
      {"drop-cap lines zero", R"({"look":{"chapter":{"dropCapLines":0}}})",
       [](PrintStyle& s) { s.look.chapter.drop_cap_lines = 0; }},
      {"chapter style in full as an array",
       R"({"look":{"chapter":["inter",2,"upper","left",90,"star","above","raised",3,4,"cinzel"]}})",
       [](PrintStyle& s) {
         // All eleven values are given, so this case fixes the whole array order. The 3 is the
         // opener gap and the 4 the number of drop-cap lines.
         s.look.chapter = {"inter", 2,        "upper", "left", 90,      "star",
                           "above", "raised", 3,       4,      "cinzel"};
       }},
      {"print style as an array stopping early", R"([{"trimId":"5x8"},12,1.4,false])",
       [](PrintStyle& s) {
         // Four values fill the first four fields; the other eighteen keep their defaults.
         s.page.trim_id = "5x8";
         s.body_pt = 12;
         s.leading = 1.4;
         s.justified = false;
       }},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh default for each case keeps one case's change from reaching the next.
    PrintStyle want;
    c.change(want);
    EXPECT_EQ(read_ok(c.input), want);
  }
}

// Nearly all values differ from their defaults, so a key read into the wrong member or dropped
// shows up in the comparison. Keys without a member, such as `themeId` and the body's `sizeEm` and
// `lineHeight`, are mixed in and must leave no trace.
TEST(Doc, FullPrintStyleAsTheInterfaceSendsIt) {
  const PrintStyle s = read_ok(R"({
    "page": {"trimId": "5.5x8.5", "margins": {"inside": 0.8, "outside": 0.6, "top": 0.7, "bottom": 0.7},
             "bleed": true, "autoGutter": false},
    "bodyPt": 10.5, "leading": 1.4, "justified": false, "fillPages": true, "hyphenate": false,
    "indentEm": 1.5, "runningHead": "title-chapter",
    "chapterArt": {"file": "art.png", "placement": "banner"},
    "chapterVerso": {"file": "v.jpg", "placement": "inMargins", "when": "always"},
    "chapterFrame": {"style": "frameDouble", "weight": 1.2, "corner": "c.svg"},
    "customOrnaments": {"scene": {"file": "s.svg", "widthEm": 4}, "chapter": {"file": "", "widthEm": 8},
                        "part": {"file": "p.svg", "widthEm": 10}},
    "contents": true, "contentsEntry": "heading", "chapterOrnamentScale": 1.5,
    "sceneOrnamentScale": 0.5, "partOrnamentScale": 2, "folio": "top-outside", "dropFolio": false,
    "chaptersRecto": false, "chapterSink": 30,
    "look": {"themeId": "classic", "smartPunctuation": false,
             "body": {"fontId": "literata", "sizeEm": 1, "lineHeight": 1.5},
             "chapter": {"fontId": "cinzel", "sizeEm": 2, "case": "upper", "align": "left",
                         "spaceAbovePct": 20, "ornament": "vine", "ornamentPosition": "above",
                         "dropCap": "raised", "openerGapEm": 1.5, "dropCapLines": 4,
                         "dropCapFontId": "inter"},
             "part": {"fontId": "oswald", "sizeEm": 3, "case": "title", "spaceAbovePct": 40,
                      "ornament": "star"},
             "titlePage": {"fontId": "crimson", "titleSizeEm": 3.5, "case": "upper", "spaceAbovePct": 20},
             "sceneBreak": {"ornament": "dinkus", "gapEm": 2}}})");
  PrintStyle want;
  // Top and bottom are both 0.7 here, so this line would not show the two swapped; the margin
  // cases with 1, 2, 3, 4 do.
  want.page = {"5.5x8.5", {0.8, 0.6, 0.7, 0.7}, true, false};
  want.body_pt = 10.5;
  want.leading = 1.4;
  want.justified = false;
  want.fill_pages = true;
  want.hyphenate = false;
  want.indent_em = 1.5;
  want.running_head = "title-chapter";
  want.chapter_art = {"art.png", "banner"};
  want.chapter_verso = {"v.jpg", "inMargins", "always"};
  want.chapter_frame = {"frameDouble", 1.2, "c.svg"};
  // The order is scene, chapter, part, each with file and width. The chapter entry repeats the
  // defaults.
  want.custom_ornaments = {{"s.svg", 4}, {"", 8}, {"p.svg", 10}};
  want.contents = true;
  want.contents_entry = "heading";
  want.chapter_ornament_scale = 1.5;
  want.scene_ornament_scale = 0.5;
  want.part_ornament_scale = 2;
  want.folio = "top-outside";
  want.drop_folio = false;
  want.chapters_recto = false;
  want.chapter_sink = 30;
  // The members follow the order of the look's table: the flag, then body, chapter, part, title
  // page and scene break.
  want.look = {false,
               {"literata"},
               {"cinzel", 2, "upper", "left", 20, "vine", "above", "raised", 1.5, 4, "inter"},
               {"oswald", 3, "title", 40, "star"},
               {"crimson", 3.5, "upper", 20},
               {"dinkus", 2}};
  EXPECT_EQ(s, want);
}

// ---------------------------------------------------------------------------
// Resolution of a chapter's overrides.

ChapterOverrides overrides_of(const std::string& json) {
  // The overrides are spliced into a one-chapter document, so they pass through the full path of a
  // block: held back at first, then read when the chapter's record is built.
  const Result<Document> d = read_document(
      R"({"title":"T","author":"A","blocks":[{"type":"chapterBreak","heading":"h","subheading":"","overrides":)" +
      json + "}]}");
  // An ASSERT macro cannot be used here, as it returns without a value; the function records the
  // failure and returns empty overrides instead.
  EXPECT_TRUE(d) << json << ": " << (d ? "" : d.error());
  if (!d) return {};
  const auto& chapter = std::get<Block::ChapterBreak>(d.value().blocks.front().kind);
  // Overrides that are missing or null come back as an empty record, which resolves to the same
  // style.
  return chapter.overrides.value_or(ChapterOverrides{});
}

TEST(Doc, ResolvedReplacesWhatTheOverridesHold) {
  // The book sets values other than the defaults for the fields that overrides can replace. A
  // result that fell back to the defaults instead of the book's style would therefore be noticed.
  PrintStyle book = read_ok(R"({"chapterArt":{"file":"book.png","placement":"banner"},
      "chapterVerso":{"file":"bv.png","placement":"fillPage","when":"always"},
      "look":{"chapter":{"ornament":"vine","dropCap":"raised","dropCapLines":4},
              "sceneBreak":{"ornament":"star"}}})");
  // Kept for the last check, which shows that none of the calls altered the book.
  const PrintStyle original = book;

  struct Case {
    const char* name;
    std::string overrides;
    void (*change)(PrintStyle&);
  };
  const std::vector<Case> cases = {
      {"empty overrides change nothing", "{}", [](PrintStyle&) {}},
      {"unknown keys change nothing", R"({"colour":"red","art2":{}})", [](PrintStyle&) {}},
      {"null fields change nothing", R"({"art":null,"ornament":null,"dropCapLines":null})",
       [](PrintStyle&) {}},
      {"empty ornament replaces", R"({"ornament":""})",
       [](PrintStyle& s) { s.look.chapter.ornament = ""; }},
      {"zero drop-cap lines replace", R"({"dropCapLines":0})",
       [](PrintStyle& s) { s.look.chapter.drop_cap_lines = 0; }},
      {"drop cap and scene ornament", R"({"dropCap":"none","sceneOrnament":"dinkus"})",
       [](PrintStyle& s) {
         s.look.chapter.drop_cap = "none";
         s.look.scene_break.ornament = "dinkus";
       }},
      {"art with a file only replaces the whole record", R"({"art":{"file":"mine.png"}})",
       [](PrintStyle& s) {
         // The book's placement "banner" does not survive: the record is replaced whole, and
         // "none" comes from ChapterArt's own default.
         s.chapter_art = {"mine.png", "none"};
       }},
      {"empty art replaces too", R"({"art":{}})",
       [](PrintStyle& s) {
         s.chapter_art = {"", "none"};
       }},
      {"verso replaces the whole record", R"({"verso":{"placement":"inMargins"}})",
       [](PrintStyle& s) {
         // File and when turn empty instead of keeping "bv.png" and "always", so verso fields are
         // not merged one by one either.
         s.chapter_verso = {"", "inMargins", ""};
       }},
      {"all six in array form", R"([["a.png","mark"],["v.png"],"","x","sunken",2])",
       [](PrintStyle& s) {
         // The six positions follow the table of ChapterOverrides. The third value is an empty
         // text and still replaces the book's "vine", and the verso array stops after its file.
         s.chapter_art = {"a.png", "mark"};
         s.chapter_verso = {"v.png", "", ""};
         s.look.chapter.ornament = "";
         s.look.scene_break.ornament = "x";
         s.look.chapter.drop_cap = "sunken";
         s.look.chapter.drop_cap_lines = 2;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected value starts from the book and not from the defaults, so fields without an
    // override must keep what the book set.
    PrintStyle want = book;
    c.change(want);
    const ChapterOverrides o = overrides_of(c.overrides);
    // Both overloads are checked with the same overrides; the optional one passes on a pointer to
    // its content.
    EXPECT_EQ(book.resolved(&o), want);
    EXPECT_EQ(book.resolved(std::optional<ChapterOverrides>(o)), want);
  }
  // A null pointer and an empty optional both mean a chapter without overrides and give back an
  // equal copy.
  EXPECT_EQ(book.resolved(nullptr), book);
  EXPECT_EQ(book.resolved(std::optional<ChapterOverrides>{}), book);
  EXPECT_EQ(book, original);  // the book's style is never changed
}

// The first chapter's "dinkus" must not carry over to the second, which has no overrides, or to
// the third, whose overrides are null. Both fall back to the book's "star".
TEST(Doc, EveryChapterResolvesFromTheBooksStyle) {
  const Result<Document> d = read_document(R"({"title":"T","author":"A","blocks":[
      {"type":"chapterBreak","heading":"1","subheading":"","overrides":{"sceneOrnament":"dinkus"}},
      {"type":"chapterBreak","heading":"2","subheading":""},
      {"type":"chapterBreak","heading":"3","subheading":"","overrides":null}]})");
  ASSERT_TRUE(d) << d.error();
  const PrintStyle book = read_ok(R"({"look":{"sceneBreak":{"ornament":"star"}}})");
  std::vector<std::string> ornaments;
  for (const Block& b : d.value().blocks) {
    const auto& chapter = std::get<Block::ChapterBreak>(b.kind);
    // Each call starts from the same constant book, so the order of the chapters has no influence
    // on the result.
    ornaments.push_back(book.resolved(chapter.overrides).look.scene_break.ornament);
  }
  EXPECT_EQ(ornaments, (std::vector<std::string>{"dinkus", "star", "star"}));
}

TEST(Doc, ResolvedCopySharesNothing) {
  const PrintStyle book;
  PrintStyle copy = book.resolved(nullptr);
  // Appending changes the text in place, which would reach the book too if the two styles shared
  // its storage.
  copy.look.chapter.ornament += "x";
  copy.chapter_art.file = "changed";
  EXPECT_EQ(book, PrintStyle{});
}

// ---------------------------------------------------------------------------
// The face key.

TEST(Doc, StyleDebugText) {
  EXPECT_EQ(debug_text(Style{.bold = true, .italic = false, .role = Role::Body}),
            "Style { bold: true, italic: false, role: Body }");
  // Members left out of the initialiser are shown with their defaults: not bold, and the role
  // Body.
  EXPECT_EQ(debug_text(Style{.italic = true}), "Style { bold: false, italic: true, role: Body }");
  // Covers each named role on its own, since the whole-style texts here use just Body and Title.
  const std::array<std::pair<Role, const char*>, 5> roles = {{{Role::Body, "Body"},
                                                              {Role::Initial, "Initial"},
                                                              {Role::Chapter, "Chapter"},
                                                              {Role::Part, "Part"},
                                                              {Role::Title, "Title"}}};
  for (const auto& [role, name] : roles) EXPECT_EQ(debug_text(role), name);
  const std::vector<Style> list = {Style{},
                                   Style{.bold = true, .italic = true, .role = Role::Title}};
  // The vector converts to a span. Entries are joined by a comma and a space, with none after the
  // last.
  EXPECT_EQ(debug_text(list),
            "[Style { bold: false, italic: false, role: Body }, "
            "Style { bold: true, italic: true, role: Title }]");
  // An empty list still gives the brackets.
  EXPECT_EQ(debug_text(std::span<const Style>{}), "[]");
}

TEST(Doc, StyleKeysAMap) {
  // All twenty keys differ, equal keys hash alike, and each is found again.
  std::unordered_set<Style> set;
  for (const Role role : {Role::Body, Role::Initial, Role::Chapter, Role::Part, Role::Title}) {
    for (const bool bold : {false, true}) {
      for (const bool italic : {false, true}) {
        const Style s{.bold = bold, .italic = italic, .role = role};
        // insert() reports false if an equal key is already in the set, so this fails as soon as
        // two different combinations compare equal.
        EXPECT_TRUE(set.insert(s).second) << debug_text(s);
        const Style same{.bold = bold, .italic = italic, .role = role};
        EXPECT_EQ(s, same);
        // Equal keys must have equal hashes, or a lookup could search the wrong bucket. Different
        // keys may share a hash, so that is not tested.
        EXPECT_EQ(std::hash<Style>{}(s), std::hash<Style>{}(same));
      }
    }
  }
  // Five roles times two values of bold times two of italic make 20.
  EXPECT_EQ(set.size(), 20U);
  EXPECT_TRUE(set.contains(Style{.italic = true, .role = Role::Initial}));
  // Bold and italic must be told apart, not just counted: each of these two styles has exactly one
  // flag set.
  EXPECT_NE((Style{.italic = true}), (Style{.bold = true}));
}

}  // namespace
}  // namespace typeset::doc
