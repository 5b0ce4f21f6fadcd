/*
 * Builds small books from document blocks, lays them out and checks the finished pages: which are
 * blank, which carry a head or folio, and where text, pictures and ornaments stand. The helpers
 * make single blocks, and book() turns a list of them into a Rendered whose canvases the tests
 * read back. Settings reach the layout through the fixture's style_, pictures_ and ornaments_, so
 * a test has to change them before it calls book(). Expected positions are worked out again from
 * the page geometry and font metrics, with y growing down the sheet. Text is told apart by size
 * and style alone: heads and folios by 0.9 of the body size, body text by the body size in the
 * roman style.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "layout_book_fixture.hpp"
#include "typeset/layout/render.hpp"

namespace typeset::layout {
namespace {

using Block = doc::Block;

// Compared as a whole in body_runs(), so a run with any other weight, slant or role is not body
// text.
constexpr doc::Style kRoman{};
// The role is what marks a drop cap, so a test can find the letter without knowing its size.
constexpr doc::Style kInitial{.bold = false, .italic = false, .role = doc::Role::Initial};

// Leaves the alignment unset; tests that need a particular one build the Paragraph themselves.
Block para(std::string text) {
  return {Block::Paragraph{.runs = {doc::Run{.text = std::move(text)}}, .align = std::nullopt}};
}
// Chapters made here share the id "c", even two in one book, so expectations have to rest on
// headings and page numbers. Without overrides a chapter keeps the look set for the whole book.
Block chapter(std::string heading,
              std::string subheading = "",
              std::optional<doc::ChapterOverrides> overrides = std::nullopt) {
  return {Block::ChapterBreak{.id = "c",
                              .heading = std::move(heading),
                              .subheading = std::move(subheading),
                              .overrides = std::move(overrides)}};
}
Block matter(std::string title, std::optional<std::string> kind = std::nullopt) {
  return {Block::MatterBreak{.title = std::move(title), .kind = std::move(kind)}};
}
Block title_page() { return {Block::TitlePage{.title = "The Book", .author = "Ann Author"}}; }
Block part(std::string text) { return {Block::PartBreak{.text = std::move(text)}}; }
// The name has to be a key of pictures_ for the picture to have a size; a full page with an
// unknown name still takes up a sheet but stays empty.
Block image(std::string name, std::string placement) {
  return {Block::Image{.name = std::move(name), .alt = "", .placement = std::move(placement)}};
}

// Ends in a space so that repeated copies join as separate words.
const std::string kSentence =
    "The clocks were striking thirteen when she came down the stairs and out into the "
    "cold light of the square, where nobody waited for her and nothing moved. ";

// Used to fill a known number of pages: 30 copies run to three and 60 to at least three. The
// result keeps the last copy's trailing space.
std::string sentences(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += kSentence;
  return out;
}

// Whole books as the engine lays them out, with helpers to read their pages.
class Render : public BookFixture {
 protected:
  double body() const { return fonts_.body_pt(); }

  // The running head and folio texts of a page (runs at 0.9 of the body
  // size), "blank" for an empty canvas, "-" for a page without either.
  std::string furniture(const pdf::Canvas& canvas) const {
    // Tested first because only a canvas with nothing on it equals a default one; a page holding
    // just a picture has to come out as "-", not "blank".
    if (canvas == pdf::Canvas{}) return "blank";
    std::string out;
    for (const auto& run : canvas.placed) {
      // An exact comparison of doubles: the layout has to arrive at the very same product, or the
      // run goes unseen and the page reads "-".
      if (run.size != 0.9 * body()) continue;
      // Joined in drawing order, so a head drawn before its folio reads "Ann Author|2".
      out += (out.empty() ? "" : "|") + run.text;
    }
    return out.empty() ? "-" : out;
  }

  std::vector<std::string> furniture(const Rendered& rendered) const {
    std::vector<std::string> out;
    for (const auto& page : rendered.pages) out.push_back(furniture(page));
    return out;
  }

  // The body text runs of a page, in drawing order.
  std::vector<pdf::Placed> body_runs(const pdf::Canvas& canvas) const {
    std::vector<pdf::Placed> out;
    for (const auto& run : canvas.placed) {
      // Struck and linked runs are included, since strike and href belong to the run and not to
      // its style; headings and drop caps drop out.
      if (run.size == body() && run.style == kRoman) out.push_back(run);
    }
    return out;
  }
};

// Each list of wanted strings has one item per page, so comparing it whole checks the page count
// too. Blank pages are counted but show no number: with right-hand starts, a title page, a part
// and a chapter give sheets 1 to 5, where the part on sheet 3 is numbered 1 and the chapter on
// sheet 5 is numbered 3.
TEST_F(Render, RightHandStartsAndPageNumbers) {
  struct Case {
    std::string name;
    bool recto;
    std::vector<Block> blocks;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"a title page, a blank verso, the chapter numbered 1",
       true,
       {title_page(), chapter("One"), para("Text.")},
       {"-", "blank", "1"}},
      {"without right-hand starts the chapter follows at once",
       false,
       {title_page(), chapter("One"), para("Text.")},
       {"-", "1"}},
      {"a first chapter needs no blank page", true, {chapter("One"), para("Text.")}, {"1"}},
      {"blank pages count: the second chapter is page 3",
       true,
       {chapter("One"), para("Text."), chapter("Two"), para("Text.")},
       {"1", "blank", "3"}},
      {"front matter is not numbered, the numbers restart",
       true,
       {matter("Preface"), para(sentences(30)), chapter("One"), para("Text.")},
       {"-", "-", "-", "blank", "1"}},
      {"a part page starts the numbers as well",
       true,
       {title_page(), part("Book One"), chapter("One"), para("Text.")},
       {"-", "blank", "1", "blank", "3"}},
      {"a blank matter item without text makes no page",
       true,
       {title_page(), matter("", "blank"), chapter("One"), para("Text.")},
       {"-", "blank", "1"}},
      {"numbered and unnumbered matter after the body",
       true,
       {chapter("One"), para("Text."), matter("Notes"), para("n"), matter("Thanks", "dedication"),
        para("d")},
       {"1", "blank", "3", "blank", "-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is new for each test but shared by the cases of a loop, so each case has to set
    // this again.
    style_.chapters_recto = c.recto;
    EXPECT_EQ(furniture(book(c.blocks)), c.want);
  }
}

TEST_F(Render, ContentsEntries) {
  style_.chapters_recto = false;
  const auto rendered =
      book({title_page(), matter("Preface"), para("p"), part("Book One"),
            chapter("One", "The Start"), para(sentences(30)), chapter("Two"), para("t"),
            matter("Afterword"), para("a"), matter("Colophon", "copyright"), para("c")});
  const std::vector<Entry> want = {{"Book One", 1, true},
                                   {"One \u00b7 The Start", 2, false},
                                   {"Two", 5, false},
                                   {"Afterword", 6, false}};
  EXPECT_EQ(rendered.entries, want);
  // Adding this count to a printed number gives the sheet, so page 5 is sheet 7 of the nine.
  EXPECT_EQ(rendered.front, 2u);  // the title page and the preface
  // Title, preface, part, three pages of chapter one, two, afterword, colophon.
  EXPECT_EQ(rendered.pages.size(), 9u);
}

TEST_F(Render, ContentsEntryText) {
  struct Case {
    std::string setting;
    std::string subheading;
    std::string want;
  };
  // An empty subheading falls back to the heading, with no stray dot in "both", and an unknown
  // setting behaves like "both".
  const std::vector<Case> cases = {
      {"heading", "Sub", "One"}, {"subheading", "Sub", "Sub"},
      {"subheading", "", "One"}, {"both", "Sub", "One \u00b7 Sub"},
      {"both", "", "One"},       {"anything", "Sub", "One \u00b7 Sub"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting + "/" + c.subheading);
    style_.contents_entry = c.setting;
    const auto rendered = book({chapter("One", c.subheading), para("x")});
    // Stops the case here, since the next check indexes the first entry.
    ASSERT_EQ(rendered.entries.size(), 1u);
    EXPECT_EQ(rendered.entries[0].title, c.want);
  }
}

TEST_F(Render, RunningHeads) {
  struct Case {
    std::string setting;
    std::string verso;
    std::string recto;
  };
  // The chapter runs over three pages: the opener (no head), a verso, a
  // recto, each with its folio after the head.
  const std::vector<Case> cases = {
      {"author-title", "Ann Author|2", "The Book|3"},   {"author-chapter", "Ann Author|2", "Sub|3"},
      {"title-chapter", "The Book|2", "Sub|3"},         {"none", "2", "3"},
      {"something else", "Ann Author|2", "The Book|3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    style_.running_head = c.setting;
    const auto rendered = book({chapter("One", "Sub"), para(sentences(60))});
    ASSERT_GE(rendered.pages.size(), 3u);
    EXPECT_EQ(furniture(rendered.pages[0]), "1");
    EXPECT_EQ(furniture(rendered.pages[1]), c.verso);
    EXPECT_EQ(furniture(rendered.pages[2]), c.recto);
  }
}

TEST_F(Render, RunningHeadAndFolioPositions) {
  const Geometry g = geometry();
  // Margins are mirrored: the inside margin is on the left of a recto and on the right of a verso,
  // so this edge holds for right-hand pages only.
  const double right_edge = g.inside + g.measure();  // on a recto
  const double fs = 0.9 * body();
  struct Case {
    std::string folio;
    bool head_centred;
    bool folio_outside;
    bool folio_at_top;
  };
  const std::vector<Case> cases = {
      {"bottom-centre", false, false, false},
      {"bottom-outside", false, true, false},
      {"top-outside", true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folio);
    style_.folio = c.folio;
    const auto rendered = book({chapter("One"), para(sentences(60))});
    ASSERT_GE(rendered.pages.size(), 3u);
    // Index 1 is page 2, a verso, and index 2 is page 3, a recto. The opener at index 0 is left
    // out because it has no running head.
    for (const std::size_t index : {1u, 2u}) {
      SCOPED_TRACE(index);
      const bool recto = index == 2;
      const double x0 = recto ? g.inside : g.outside;
      const auto& placed = rendered.pages[index].placed;
      const auto head = std::find_if(placed.begin(), placed.end(), [&](const auto& r) {
        return r.text == (recto ? "The Book" : "Ann Author");
      });
      const auto folio = std::find_if(placed.begin(), placed.end(), [&](const auto& r) {
        return r.text == std::to_string(index + 1);
      });
      // Both iterators are dereferenced below, so a missing head or folio has to end the test
      // here.
      ASSERT_NE(head, placed.end());
      ASSERT_NE(folio, placed.end());
      EXPECT_EQ(head->y, g.top - 1.5 * body());
      EXPECT_EQ(head->size, fs);
      // A folio at the top takes the outer corner, and the head then moves to the middle;
      // otherwise the head itself stands at the outer edge.
      if (c.head_centred) {
        EXPECT_NEAR(head->x + head->width / 2, x0 + g.measure() / 2, 1e-9);
      } else {
        EXPECT_NEAR(recto ? head->x + head->width : head->x, recto ? right_edge : x0, 1e-9);
      }
      if (c.folio_outside) {
        EXPECT_NEAR(recto ? folio->x + folio->width : folio->x, recto ? right_edge : x0, 1e-9);
      } else {
        EXPECT_NEAR(folio->x + folio->width / 2, x0 + g.measure() / 2, 1e-9);
      }
      // The folio hangs 1.6 of its size below the text block unless that brings it too near the
      // sheet's edge; min takes the higher place. With a height of 600, a size of 10 and a descent
      // of 0.2, a bottom margin of 60 gives min(556, 580) = 556, while a margin of 30 gives
      // min(586, 580) = 580.
      const double foot =
          std::min(g.height - g.bottom + 1.6 * fs, g.height - 18 - fonts_.descent() * fs);
      EXPECT_EQ(folio->y, c.folio_at_top ? g.top - 1.5 * body() : foot);
    }
  }
}

TEST_F(Render, DropFolioOnChapterOpeners) {
  struct Case {
    std::string name;
    bool drop_folio;
    doc::ChapterArt art;
    std::string want;
  };
  // Measured up front so that the full-page case has a real picture to draw.
  pictures_["art.png"] = {600, 900};
  // The folio gives way only when the placement is fullPage and a file is named; either one alone
  // leaves it in place.
  const std::vector<Case> cases = {
      {"dropped folio", true, {}, "1"},
      {"no folio", false, {}, "-"},
      {"a full-page picture takes its place", true, {"art.png", "fullPage"}, "-"},
      {"a full-page placement without a file does not", true, {"", "fullPage"}, "1"},
      {"a banner keeps it", true, {"art.png", "banner"}, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    style_.drop_folio = c.drop_folio;
    style_.chapter_art = c.art;
    const auto rendered = book({chapter("One"), para("x")});
    ASSERT_EQ(rendered.pages.size(), 1u);
    EXPECT_EQ(furniture(rendered.pages[0]), c.want);
  }
}

TEST_F(Render, ChapterArtPlacement) {
  const Geometry g = geometry();
  const double m = g.measure();
  // Four times as wide as high, so each wanted height below is a quarter of its width.
  pictures_["art.png"] = {400, 100};
  struct Case {
    std::string placement;
    std::string file;
    pdf::Picture want;
  };
  // Fitting takes the smaller of the two scales and centres what is left over; covering takes the
  // larger and lets the picture overhang. A measure of 320 would make the banner 80 high and set
  // it (180 - 80) / 2 = 50 below the top margin. The mark's box has the picture's own proportions,
  // so its offset comes to zero.
  const std::vector<Case> cases = {
      // Fitted into 0.4 × 0.1 of the measure, centred in that box.
      {"mark",
       "art.png",
       {"art.png", g.inside + 0.3 * m, g.top + (0.1 * m - 0.1 * m) / 2, 0.4 * m, 0.1 * m}},
      // Fitted into the measure by 180: as wide as the measure.
      {"banner", "art.png", {"art.png", g.inside, g.top + (180 - m / 4) / 2, m, m / 4}},
      // Covering the sheet: as tall as it, overhanging both sides.
      {"fullPage", "art.png", {"art.png", (g.width - 4 * g.height) / 2, 0, 4 * g.height, g.height}},
      // Covering the sheet's width by 189: as tall as the band.
      {"bannerBleed", "art.png", {"art.png", (g.width - 756) / 2, 0, 756, 189}},
      // Not measured: drawn at its box.
      {"banner", "lost.png", {"lost.png", g.inside, g.top, m, 180}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placement + " " + c.file);
    style_.chapter_art = {c.file, c.placement};
    const auto rendered = book({chapter("One"), para("x")});
    ASSERT_EQ(rendered.pages.at(0).pictures.size(), 1u);
    const auto& got = rendered.pages[0].pictures[0];
    EXPECT_EQ(got.name, c.want.name);
    EXPECT_NEAR(got.x, c.want.x, 1e-9);
    EXPECT_NEAR(got.y, c.want.y, 1e-9);
    EXPECT_NEAR(got.width, c.want.width, 1e-9);
    EXPECT_NEAR(got.height, c.want.height, 1e-9);
  }
  // The placement wins over the file: a known picture is still not drawn.
  style_.chapter_art = {"art.png", "none"};
  EXPECT_TRUE(book({chapter("One"), para("x")}).pages.at(0).pictures.empty());
}

TEST_F(Render, VersoArtPages) {
  pictures_["v.png"] = {100, 150};
  struct Case {
    std::string name;
    std::vector<Block> blocks;
    std::string when;
    std::vector<std::size_t> pictures;  // per page
  };
  // What counts is the number of pages before the chapter. After one page the next sheet is a
  // verso, so the art fills it and the chapter opens on sheet 3. After two the chapter can open at
  // once; "always" then adds a blank sheet 3 and the art on sheet 4, which moves the chapter to
  // sheet 5.
  const std::vector<Case> cases = {
      {"an odd count: the art faces the chapter", {title_page(), chapter("One")}, "", {0, 1, 0}},
      {"odd, always: the same", {title_page(), chapter("One")}, "always", {0, 1, 0}},
      // A picture page has no right-hand start of its own (this one is
      // not measured, so it stays empty).
      {"an even count: nothing", {title_page(), image("x", "page"), chapter("One")}, "", {0, 0, 0}},
      {"an even count, always: a blank page and the art",
       {title_page(), image("x", "page"), chapter("One")},
       "always",
       {0, 0, 0, 1, 0}},
      {"the first page needs none", {chapter("One")}, "always", {0}},
  };
  style_.chapter_verso = {.file = "v.png", .placement = "fillPage", .when = ""};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    style_.chapter_verso.when = c.when;
    const auto rendered = book(c.blocks);
    std::vector<std::size_t> got;
    for (const auto& page : rendered.pages) got.push_back(page.pictures.size());
    EXPECT_EQ(got, c.pictures);
  }
  // Covering the whole sheet, centred on it.
  const Geometry g = geometry();
  // The setting is still "always" from the last case, which makes no difference after a single
  // page.
  const auto rendered = book({title_page(), chapter("One")});
  const auto& art = rendered.pages.at(1).pictures.at(0);
  // The larger scale covers the sheet and may overhang it. On a sheet of 400 by 650 it is max(4,
  // 4.33), so the art is about 433 wide and starts about 17 left of the sheet.
  const double s = std::max(g.width / 100, g.height / 150);
  EXPECT_NEAR(art.width, 100 * s, 1e-9);
  EXPECT_NEAR(art.x, (g.width - 100 * s) / 2, 1e-9);
  EXPECT_TRUE(rendered.pages[1].placed.empty());  // no folio, no head
}

TEST_F(Render, ChapterOverridesChangeOrnamentAndDropCap) {
  style_.look.chapter.ornament = "fleuron";
  style_.look.chapter.drop_cap = "sunken";
  style_.chapters_recto = false;
  // These replace the book's settings for the second chapter only; the first passes none and so
  // shows that the book's own look still applies.
  const doc::ChapterOverrides overrides{.ornament = "star", .drop_cap = "raised"};
  const auto rendered = book({chapter("One"), para("Once " + sentences(2)),
                              chapter("Two", "", overrides), para("Twice " + sentences(2))});
  // Both chapters have to fit one page each, because the loop takes the page index as the chapter
  // index.
  ASSERT_EQ(rendered.pages.size(), 2u);
  const double pitch = style_.leading * body();
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const auto& page = rendered.pages[k];
    ASSERT_EQ(page.art.size(), 1u);
    EXPECT_EQ(page.art[0].ops, ornaments_.at(k == 0 ? "fleuron" : "star").ops);
    const auto initial = std::find_if(page.placed.begin(), page.placed.end(),
                                      [](const auto& r) { return r.style == kInitial; });
    ASSERT_NE(initial, page.placed.end());
    EXPECT_EQ(initial->text, k == 0 ? "O" : "T");
    // The initial has its own style and is not among these runs, so the first of them gives the
    // true first baseline.
    const auto text = body_runs(page);
    ASSERT_FALSE(text.empty());
    // A sunken letter's baseline is on the third line, a raised one's on the first.
    const double first_baseline = text.front().y;
    EXPECT_NEAR(initial->y, first_baseline + (k == 0 ? 2 * pitch : 0), 1e-9);
    // A sunken letter reaches from the top of the first line's capitals to the third baseline, and
    // dividing that height by the cap height gives its font size. With a body of 10, a cap height
    // of 0.7 and a pitch of 14 that is (7 + 28) / 0.7 = 50; a raised letter would be 30.
    EXPECT_NEAR(
        initial->size,
        k == 0 ? (fonts_.cap_height() * body() + 2 * pitch) / fonts_.cap_height() : 3 * body(),
        1e-9);
  }
}

TEST_F(Render, OpenerSpacing) {
  // A one-line heading without subheading or ornament: the first text
  // line's capitals stand the opener gap plus ink0 − ink1 (both 0 here)
  // below the heading's baseline.
  const auto rendered = book({chapter("One"), para("Text.")});
  ASSERT_EQ(rendered.pages.size(), 1u);
  const auto& placed = rendered.pages[0].placed;
  const auto heading = std::find_if(placed.begin(), placed.end(), [](const auto& r) {
    return r.style.role == doc::Role::Chapter;
  });
  ASSERT_NE(heading, placed.end());
  const auto text = body_runs(rendered.pages[0]);
  ASSERT_EQ(text.size(), 1u);
  // Taking the cap height off the baseline gives the top of the capitals, which is where the gap
  // ends.
  EXPECT_NEAR(text[0].y - fonts_.cap_height() * body() - heading->y,
              style_.look.chapter.opener_gap_em * body(), 1e-9);
  const Geometry g = geometry();
  // The sink is a percentage of the text height: 20 on a text block of 500 starts the heading 100
  // below the top margin.
  const double sink = g.top + style_.chapter_sink / 100 * g.text_height();
  // The top of the heading's capitals stands at the sink, so its baseline is lower by the cap
  // height at the heading's own size.
  EXPECT_NEAR(heading->y, sink + fonts_.cap_height() * style_.look.chapter.size_em * body(), 1e-9);
}

// Baselines of the body text on each page.
std::vector<std::vector<double>> baselines(const Rendered& rendered, double body) {
  std::vector<std::vector<double>> out;
  for (const auto& page : rendered.pages) {
    std::vector<double> ys;
    for (const auto& run : page.placed) {
      if (run.size == body && (ys.empty() || ys.back() != run.y)) ys.push_back(run.y);
    }
    out.push_back(std::move(ys));
  }
  return out;
}

TEST_F(Render, VerticalSpacing) {
  const Geometry g = geometry();
  const double kappa = fonts_.cap_height() * body();
  const double bottom = g.top + g.text_height();
  style_.indent_em = 0;  // paragraphs apart by a blank line's worth more
  std::vector<Block> blocks;
  // Many short paragraphs put gaps on each page, not just lines set at the normal leading.
  for (int i = 0; i < 60; ++i) blocks.push_back(para(sentences(1)));

  for (const bool fill : {false, true}) {
    SCOPED_TRACE(fill ? "filled" : "plain");
    style_.fill_pages = fill;
    // The same blocks go through both passes, so a difference can come only from fill_pages.
    const auto lines = baselines(book(blocks), body());
    ASSERT_GE(lines.size(), 3u);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      SCOPED_TRACE(k);
      ASSERT_FALSE(lines[k].empty());
      // Every page's first line hangs from the top margin, a paragraph's
      // first line or not; the last stays inside the text block.
      EXPECT_NEAR(lines[k].front(), g.top + kappa, 1e-9);
      EXPECT_LE(lines[k].back(), bottom + 1e-9);
      // Filled pages reach the foot of the text block, except the last.
      if (fill && k + 1 < lines.size()) {
        EXPECT_NEAR(lines[k].back(), bottom, 1e-9);
      }
    }
    // The plain pass has to end its first page clearly short of the foot; otherwise reaching it in
    // the filled pass would prove nothing.
    if (!fill) {
      EXPECT_LT(lines[0].back(), bottom - 1);
    }
  }
}

TEST_F(Render, PicturesOnPagesAndBesideText) {
  const Geometry g = geometry();
  pictures_["full.png"] = {1000, 500};
  pictures_["side.png"] = {300, 600};
  style_.chapters_recto = false;
  const auto rendered = book({chapter("One"), para("x"), image("full.png", "page"),
                              image("side.png", "wrapRight"), para(sentences(3))});
  ASSERT_EQ(rendered.pages.size(), 3u);

  // The picture page: the picture scaled to fit the sheet, centred, alone.
  const auto& page = rendered.pages[1];
  ASSERT_EQ(page.pictures.size(), 1u);
  EXPECT_TRUE(page.placed.empty());
  // The smaller scale keeps the whole picture on the sheet. On 400 by 600 it is min(0.4, 1.2),
  // giving a picture 400 by 200 that starts 200 from the top.
  const double s = std::min(g.width / 1000, g.height / 500);
  EXPECT_NEAR(page.pictures[0].width, 1000 * s, 1e-9);
  EXPECT_NEAR(page.pictures[0].y, (g.height - 500 * s) / 2, 1e-9);

  // The wrapped picture hangs from its first line at the right text edge,
  // on a plain page with a running head and folio.
  const auto& text = rendered.pages[2];
  ASSERT_EQ(text.pictures.size(), 1u);
  const auto& side = text.pictures[0];
  // The picture takes this share of the measure, and its height follows from its proportions of 1
  // to 2.
  const double width = 0.35 * g.measure();
  EXPECT_NEAR(side.width, width, 1e-9);
  EXPECT_NEAR(side.height, 2 * width, 1e-9);
  EXPECT_NEAR(side.x, g.inside + g.measure() - width, 1e-9);
  const auto runs = body_runs(text);
  ASSERT_FALSE(runs.empty());
  // The picture's top is set from the baseline by a fixed 0.72 of the body size, not by the font's
  // cap height.
  EXPECT_NEAR(side.y, runs.front().y - 0.72 * body(), 1e-9);
  // The picture page shows no number but is counted, so this text is on page 3.
  EXPECT_EQ(furniture(text), "The Book|3");
}

TEST_F(Render, StruckAndLinkedText) {
  style_.chapters_recto = false;
  const doc::Run struck{.text = "struck words", .strike = true};
  const doc::Run plain{.text = " and plain"};
  // This space and the one before the link belong to the runs' own text; the words still have to
  // come out as separate placed runs.
  const doc::Run linked{.text = " link", .href = "https://example.com/"};
  const auto rendered =
      book({Block{Block::Paragraph{.runs = {struck, plain, linked}, .align = doc::Align::Center}}});
  ASSERT_EQ(rendered.pages.size(), 1u);
  const auto& page = rendered.pages[0];
  const auto runs = body_runs(page);
  // One placed run for each word: two struck, two plain and the linked one at index 4.
  ASSERT_EQ(runs.size(), 5u);
  // One strike through both struck words and the space between them, ending
  // at the second word's last glyph.
  ASSERT_EQ(page.rules.size(), 2u);
  // The strike is made of two rules that meet: the first covers a word and the space after it, up
  // to the start of the second word, and the second covers that word alone.
  EXPECT_NEAR(page.rules[0].x, runs[0].x, 1e-9);
  EXPECT_NEAR(page.rules[0].x + page.rules[0].width, runs[1].x, 1e-9);
  EXPECT_NEAR(page.rules[1].x + page.rules[1].width, runs[1].x + runs[1].width, 1e-9);
  EXPECT_NEAR(page.rules[0].y, runs[0].y - 0.25 * body(), 1e-9);
  ASSERT_EQ(page.links.size(), 1u);
  EXPECT_EQ(page.links[0].href, "https://example.com/");
  // The link's area starts at the word itself and leaves out the space before it.
  EXPECT_NEAR(page.links[0].x, runs[4].x, 1e-9);
  EXPECT_NEAR(page.links[0].height, 1.1 * body(), 1e-9);
  // Centred on the measure.
  const Geometry g = geometry();
  EXPECT_NEAR((runs.front().x + runs.back().x + runs.back().width) / 2, g.inside + g.measure() / 2,
              1e-9);
}

TEST_F(Render, JustifiedCentredLinesStayInTheMeasure) {
  const Geometry g = geometry();
  for (const auto align : {doc::Align::Center, doc::Align::Right}) {
    const auto rendered =
        book({Block{Block::Paragraph{.runs = {doc::Run{.text = sentences(4)}}, .align = align}}});
    for (std::size_t k = 0; k < rendered.pages.size(); ++k) {
      // Index 0 is page 1, a recto, so even indexes have the inside margin on the left.
      const double x0 = k % 2 == 0 ? g.inside : g.outside;
      for (const auto& run : body_runs(rendered.pages[k])) {
        // The small tolerance allows for rounding in summed widths, and the word is printed if it
        // falls outside.
        EXPECT_GE(run.x, x0 - 1e-6) << run.text;
        EXPECT_LE(run.x + run.width, x0 + g.measure() + 1e-6) << run.text;
      }
    }
  }
}

TEST_F(Render, SectionsWithoutLines) {
  const doc::Document document{};
  const Geometry g = geometry();
  // Makes a section with furniture but no text lines, which book() is not asked for here; render()
  // is called directly.
  auto with = [&](Furniture furniture) {
    return Section{.furniture = std::move(furniture), .lines = {}, .places = {}, .style = style_};
  };
  // Plain furniture and blank matter make no page without lines, while a part and a title page are
  // drawn from their furniture alone. The part takes sheet 1 and the title page sheet 3, with a
  // blank verso between.
  const std::vector<Section> sections = {
      with({Furniture::Plain{}}),
      with({Furniture::Part{.text = "Part"}}),
      with({Furniture::Matter{.kind = "blank", .title = ""}}),
      with({Furniture::TitlePage{.title = "T", .author = ""}}),
  };
  const auto rendered = render(sections, fonts_, g, document, style_.leading, style_.indent_em,
                               ornaments_, pictures_);
  // The part page and the title page, each on a recto.
  ASSERT_EQ(rendered.pages.size(), 3u);
  EXPECT_FALSE(rendered.pages[0].placed.empty());
  EXPECT_EQ(rendered.pages[1], pdf::Canvas{});
  EXPECT_FALSE(rendered.pages[2].placed.empty());
  // The part page comes first and starts the numbering, so no page stands in front of it.
  EXPECT_EQ(rendered.front, 0u);
}

TEST_F(Render, Ornaments) {
  const Geometry g = geometry();
  const auto& fleuron = ornaments_.at("fleuron");
  const double drawn = 1.4 * 1.3 * body();  // scale × width in em × size
  struct Case {
    std::string name;
    doc::CustomOrnament custom;
    bool drawn;
  };
  // Twice as wide as high, with a single drawing step, since only its placing and scale are
  // checked.
  ornaments_["mine.svg"] = ornament::Ornament{.ops = {ornament::Close{}}, .width = 10, .height = 5};
  // A custom file takes the place of the named ornament, and a missing one draws nothing: it does
  // not fall back to the name.
  const std::vector<Case> cases = {
      {"fleuron", {}, true},
      {"none", {}, false},
      {"fleuron", {.file = "mine.svg", .width_em = 4}, true},
      {"fleuron", {.file = "missing.svg", .width_em = 4}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " " + c.custom.file);
    pdf::Canvas canvas;
    // The scale is 1.4, the left edge 30 and the starting height 100; the return value is where
    // the next content may begin.
    const double y = draw_ornament(canvas, c.name, c.custom, ornaments_, g, 1.4, body(), 30, 100);
    if (!c.drawn) {
      // With nothing drawn the position comes back unchanged, so no gap is left behind.
      EXPECT_EQ(y, 100);
      EXPECT_TRUE(canvas.art.empty());
      continue;
    }
    ASSERT_EQ(canvas.art.size(), 1u);
    // A named ornament is 1.3 em wide before scaling, a custom one as wide as its width_em. With a
    // body of 10 the custom one is 1.4 * 4 * 10 = 56 wide and 28 high, so the position returned is
    // 100 + 28 + 26 = 154.
    const double width = c.custom.file.empty() ? drawn : 1.4 * 4 * body();
    const auto& art = c.custom.file.empty() ? fleuron : ornaments_.at("mine.svg");
    EXPECT_NEAR(canvas.art[0].x, 30 + (g.measure() - width) / 2, 1e-9);
    EXPECT_NEAR(canvas.art[0].scale, width / art.width, 1e-12);
    EXPECT_NEAR(y, 100 + art.height * width / art.width + 2.6 * body(), 1e-9);
  }

  style_.look.chapter.ornament = "fleuron";
  style_.chapter_ornament_scale = 2;
  // The width is worked out first and the height follows from the ornament's proportions. Unlike
  // the position draw_ornament() returns, this leaves out the space below.
  EXPECT_NEAR(chapter_ornament_height(style_, ornaments_, body()),
              2 * 1.2 * 1.3 * body() / fleuron.width * fleuron.height, 1e-9);
  style_.look.chapter.ornament = "nothing";
  // An unknown name has no height, so an opener sets aside no room for it.
  EXPECT_EQ(chapter_ornament_height(style_, ornaments_, body()), 0);
}

}  // namespace
}  // namespace typeset::layout
