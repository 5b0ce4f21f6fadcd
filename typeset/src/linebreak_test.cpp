#include "typeset/linebreak.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace typeset::linebreak {
namespace {

using Points = std::vector<std::size_t>;

TEST(Hyphenation, PointsOfWords) {
  struct Case {
    const char* word;
    Points points;
  };
  const Case cases[] = {
      {"hyphenation", {2, 6}},
      {"Hyphenation", {2, 6}},  // lower-cased before the patterns see it
      {"HYPHENATION", {2, 6}},
      {"computer", {3}},
      {"everything", {2, 5}},
      {"table", {2}},  // two letters before, three after
      {"associate", {2, 4}},
      {"pr\u00E9sentation", {6, 8}},  // positions count characters, not bytes
      {"hyphenation,", {}},           // punctuation: never hyphenated
      {"\"hyphenation", {}},
      {"don't", {}},
      {"self-evident", {}},
      {"R2D2s", {}},
      {"cat", {}},
      {"", {}},
  };
  // Points are remembered per word: the second round is answered from the
  // memo, and must not mix up words that differ only in case or accents.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "round " << round << ": " << c.word);
      EXPECT_EQ(hyphenation_points(c.word), c.points);
    }
  }
}

font::Shaped shaped_of(std::size_t glyphs, double advance = 1) {
  font::Shaped s;
  for (std::size_t i = 0; i < glyphs; ++i) {
    s.glyphs.push_back(static_cast<std::uint16_t>(i + 1));
    s.advances.push_back(advance * static_cast<double>(i + 1));
    s.clusters.push_back(static_cast<std::uint32_t>(i));
    s.width += advance * static_cast<double>(i + 1);
  }
  return s;
}

TEST(BuildItems, SplitsLetterWordsAtHyphenationPoints) {
  // Advances 1, 2, 3, ... so every item's width shows which glyphs it holds.
  const std::vector<std::string> texts = {"hyphenation", "don't", "office", "table", "cat"};
  const std::vector<font::Shaped> shaped = {shaped_of(11), shaped_of(5), shaped_of(4), shaped_of(5),
                                            shaped_of(3)};
  const std::vector<bool> spaces = {true, false, true, true, true};
  const std::vector<Item> items = build_items(shaped, texts, spaces, 4, 2.5, true);
  const std::vector<Item> expected = {
      {.piece = 0, .start = 0, .end = 2, .width = 3, .hyphen = 2.5, .kind = Kind::Hyphen},
      {.piece = 0, .start = 2, .end = 6, .width = 18, .hyphen = 2.5, .kind = Kind::Hyphen},
      {.piece = 0, .start = 6, .end = 11, .width = 45, .space = 4, .kind = Kind::Space},
      // An apostrophe: not hyphenated; no space follows: no break.
      {.piece = 1, .start = 0, .end = 5, .width = 15, .kind = Kind::None},
      // Shaped with a ligature (four glyphs for six letters): not hyphenated.
      {.piece = 2, .start = 0, .end = 4, .width = 10, .space = 4, .kind = Kind::Space},
      {.piece = 3, .start = 0, .end = 2, .width = 3, .hyphen = 2.5, .kind = Kind::Hyphen},
      {.piece = 3, .start = 2, .end = 5, .width = 12, .space = 4, .kind = Kind::Space},
      // The paragraph's last word: no space, whatever the flag says.
      {.piece = 4, .start = 0, .end = 3, .width = 6, .kind = Kind::Last},
  };
  EXPECT_EQ(items, expected);

  const std::vector<Item> plain = build_items(shaped, texts, spaces, 4, 2.5, false);
  ASSERT_EQ(plain.size(), 5u);
  EXPECT_EQ(plain[0], (Item{.piece = 0, .end = 11, .width = 66, .space = 4, .kind = Kind::Space}));
  EXPECT_TRUE(build_items({}, {}, {}, 4, 2.5, true).empty());
}

// The author's own soft hyphens are a word's only break points, hyphenation
// on or off: a break goes after the soft hyphen (which the shaper draws as an
// invisible glyph of its own), never before the word's first letter or
// after its last.
TEST(BuildItems, BreaksWordsAfterTheirOwnSoftHyphens) {
  const std::string shy = "\u00AD";
  const std::vector<std::string> texts = {"hy" + shy + "phen" + shy + "ation", shy + "table" + shy,
                                          "cat"};
  const std::vector<font::Shaped> shaped = {shaped_of(13), shaped_of(7), shaped_of(3)};
  const std::vector<bool> spaces = {true, true, false};
  for (const bool hyphenate : {true, false}) {
    SCOPED_TRACE(hyphenate);
    const std::vector<Item> expected = {
        {.piece = 0, .start = 0, .end = 3, .width = 6, .hyphen = 2.5, .kind = Kind::Hyphen},
        {.piece = 0, .start = 3, .end = 8, .width = 30, .hyphen = 2.5, .kind = Kind::Hyphen},
        {.piece = 0, .start = 8, .end = 13, .width = 55, .space = 4, .kind = Kind::Space},
        // A soft hyphen that opens or closes the word is no break, and the
        // patterns do not hyphenate a word that holds one.
        {.piece = 1, .start = 0, .end = 7, .width = 28, .space = 4, .kind = Kind::Space},
        {.piece = 2, .start = 0, .end = 3, .width = 6, .kind = Kind::Last},
    };
    EXPECT_EQ(build_items(shaped, texts, spaces, 4, 2.5, hyphenate), expected);
  }
}

Item word(double width, Kind kind = Kind::Space, double space = 10, double hyphen = 0) {
  return Item{
      .width = width, .space = kind == Kind::Space ? space : 0, .hyphen = hyphen, .kind = kind};
}

TEST(TotalFit, DemeritsOfKnownBreakings) {
  const Widths measure{.rest = {0, 100}};
  struct Case {
    const char* name;
    std::vector<Item> items;
    std::vector<std::size_t> positions;
    std::vector<double> totals;
    double space = 10;
  };
  const Case cases[] = {
      // "A B" stretches its one space by 10 pt, twice the stretch of a
      // 10 pt space: ratio 2, badness 800, demerits 640000. The last line
      // costs nothing.
      {"stretched line",
       {word(40), word(40), word(40), word(40, Kind::Last)},
       {0, 2, 4},
       {0, 640000, 640000}},
      // Ratio exactly 1 (stretch) after B and exactly -1 (shrink) after C:
      // both lines cost 100^2, so the last line ties and the entry made
      // first wins.
      {"tie goes to the entry made first",
       {word(25, Kind::Space, 30), word(30, Kind::Space, 30), word(5, Kind::Space, 30),
        word(10, Kind::Last)},
       {0, 2, 4},
       {0, 10000, 10000},
       30},
      // Two hyphenated lines in a row, each an exact fit (badness 0): the
      // first costs 50^2, the second 3050^2.
      {"second hyphen in a row",
       {word(95, Kind::Hyphen, 0, 5), word(95, Kind::Hyphen, 0, 5), word(20, Kind::Last)},
       {0, 1, 2, 3},
       {0, 2500, 2500 + 3050.0 * 3050, 2500 + 3050.0 * 3050}},
      // No stretchable space and 0.005 pt too wide: within the tolerance.
      {"overfull within tolerance",
       {word(60, Kind::None), word(40.005, Kind::Space), word(10, Kind::Last)},
       {0, 2, 3},
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Entry> chain = total_fit(c.items, measure, 0, c.space);
    std::vector<std::size_t> positions;
    std::vector<double> totals;
    for (const Entry& e : chain) {
      positions.push_back(e.position);
      totals.push_back(e.total);
    }
    EXPECT_EQ(positions, c.positions);
    ASSERT_EQ(totals.size(), c.totals.size());
    for (std::size_t i = 0; i < totals.size(); ++i) EXPECT_DOUBLE_EQ(totals[i], c.totals[i]) << i;
  }
}

TEST(Linebreak, LinesOfSmallParagraphs) {
  EXPECT_TRUE(linebreak({}, Widths{.rest = {0, 300}}, 12, 4).empty());

  // One line: the last line, moved in by the offset and the indent.
  const std::vector<Item> short_par = {word(30, Kind::Space, 4), word(30, Kind::Last)};
  EXPECT_EQ(linebreak(short_par, Widths{.lines = {{20, 280}}, .rest = {0, 300}}, 12, 4),
            (std::vector<Line>{{.start = 0,
                                .end = 2,
                                .x = 32,
                                .width = 268,
                                .natural = 64,
                                .spaces = 1,
                                .last = true}}));

  // The stretched paragraph of the table above, as lines.
  const std::vector<Item> four = {word(40), word(40), word(40), word(40, Kind::Last)};
  EXPECT_EQ(linebreak(four, Widths{.rest = {0, 100}}, 0, 10),
            (std::vector<Line>{
                {.start = 0, .end = 2, .width = 100, .natural = 90, .spaces = 1},
                {.start = 2, .end = 4, .width = 100, .natural = 90, .spaces = 1, .last = true}}));
}

TEST(Linebreak, WidthListOffsetsAndIndent) {
  // Ten words of 50 with 10 pt spaces: five per 300 pt line.
  std::vector<Item> items(10, word(50));
  items.back() = word(50, Kind::Last);
  struct Case {
    const char* name;
    Widths widths;
    std::vector<std::pair<double, double>> x_width;
  };
  const Case cases[] = {
      {"one listed pair",
       {.lines = {{20, 280}}, .rest = {0, 300}},
       {{32, 268}, {0, 300}, {0, 300}}},
      {"empty list", {.rest = {0, 300}}, {{12, 288}, {0, 300}, {0, 300}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Line> lines = linebreak(items, c.widths, 12, 10);
    ASSERT_GE(lines.size(), 2u);
    ASSERT_LE(lines.size(), c.x_width.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_DOUBLE_EQ(lines[i].x, c.x_width[i].first) << i;
      EXPECT_DOUBLE_EQ(lines[i].width, c.x_width[i].second) << i;
    }
    EXPECT_EQ(lines.front().start, 0u);
    EXPECT_EQ(lines.back().end, items.size());
  }
}

TEST(Linebreak, FirstFitWhenNothingIsFeasible) {
  // A word wider than the line: it stands alone and overflows; the rest is
  // filled first-fit, breaking even where no space follows.
  const std::vector<Item> items = {word(30, Kind::Space, 5), word(150, Kind::Space, 5),
                                   word(40, Kind::None), word(40, Kind::Hyphen, 0, 3),
                                   word(40, Kind::Last)};
  const std::vector<Line> lines = linebreak(items, Widths{.rest = {0, 100}}, 10, 5);
  EXPECT_TRUE(total_fit(items, Widths{.rest = {0, 100}}, 10, 5).empty());
  const std::vector<Line> expected = {
      {.start = 0, .end = 1, .x = 10, .width = 90, .natural = 30},
      {.start = 1, .end = 2, .width = 100, .natural = 150},
      {.start = 2, .end = 4, .width = 100, .natural = 83, .hyphen = true},
      {.start = 4, .end = 5, .width = 100, .natural = 40, .last = true},
  };
  EXPECT_EQ(lines, expected);
}

TEST(Linebreak, NoStretchWithoutAPositiveSpace) {
  // With a space width of 0 or less no line can stretch: only exact fits
  // are feasible, and nothing becomes NaN.
  for (double space : {0.0, -4.0, std::nan("")}) {
    SCOPED_TRACE(space);
    const std::vector<Item> exact = {word(50, Kind::Space, 0), word(50, Kind::Space, 0),
                                     word(30, Kind::Last)};
    const std::vector<Entry> chain = total_fit(exact, Widths{.rest = {0, 100}}, 0, space);
    ASSERT_EQ(chain.size(), 3u);
    for (const Entry& e : chain) EXPECT_FALSE(std::isnan(e.total));
    const std::vector<Item> loose = {word(40, Kind::Space, 0), word(40, Kind::Space, 0),
                                     word(40, Kind::Last)};
    EXPECT_TRUE(total_fit(loose, Widths{.rest = {0, 100}}, 0, space).empty());
    EXPECT_EQ(linebreak(loose, Widths{.rest = {0, 100}}, 0, space).size(), 2u);
  }
}

// The search exactly as stated, without pruning: every candidate against
// every entry, with the map from (position, line) to entry.
std::vector<Entry> reference_total_fit(const std::vector<Item>& items,
                                       const Widths& widths,
                                       double indent,
                                       double space) {
  const std::size_t n = items.size();
  std::vector<double> S(n + 1, 0);
  std::vector<std::size_t> C(n + 1, 0);
  for (std::size_t k = 0; k < n; ++k) {
    S[k + 1] = S[k] + items[k].width + items[k].space;
    C[k + 1] = C[k] + (items[k].space > 0);
  }
  const auto width_of = [&](std::size_t l) {
    return l < widths.lines.size() ? widths.lines[l].width : widths.rest.width;
  };
  const std::size_t cap = std::max<std::size_t>(widths.lines.size(), 1);
  std::vector<Entry> entries{Entry{}};
  std::map<std::pair<std::size_t, std::size_t>, std::size_t> map{{{0, 0}, 0}};
  for (std::size_t k = 0; k < n; ++k) {
    if (items[k].kind == Kind::None) continue;
    const std::size_t o = k + 1;
    const bool last = items[k].kind == Kind::Last;
    const bool hy = items[k].kind == Kind::Hyphen;
    std::optional<std::size_t> win;
    double best = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const Entry& e = entries[i];
      const double a = width_of(e.line) - (e.line == 0 ? indent : 0);
      const double w = S[o] - S[e.position] - items[k].space + (hy ? items[k].hyphen : 0);
      const double slack = a - w;
      double d = 0;
      if (last) {
        if (slack < -0.01) continue;
        d = e.total;
      } else {
        const std::size_t s = C[o] - C[e.position] - (items[k].space > 0);
        double b = 0;
        if (s == 0) {
          if (std::abs(slack) > 0.01) continue;
        } else {
          const double r = slack / static_cast<double>(s) / ((slack >= 0 ? 0.5 : 1.0 / 3) * space);
          if (r < -1) continue;
          b = 100 * std::abs(r) * std::abs(r) * std::abs(r);
          if (b > 10000) continue;
        }
        const double p = hy ? (e.hyphen ? 3050 : 50) : 0;
        d = std::min((b + p) * (b + p), 1e18) + e.total;
      }
      if (!win || d < best) {
        win = i;
        best = d;
      }
    }
    if (!win) continue;
    const std::size_t l = std::min(entries[*win].line + 1, cap);
    if (last) {
      std::vector<Entry> chain{Entry{o, l, best, win, false}};
      for (auto at = win; at; at = entries[*at].previous) chain.push_back(entries[*at]);
      return {chain.rbegin(), chain.rend()};
    }
    if (auto it = map.find({o, l}); it != map.end() && entries[it->second].total <= best) continue;
    map[{o, l}] = entries.size();
    entries.push_back(Entry{o, l, best, win, hy});
  }
  return {};
}

TEST(TotalFit, PrunedSearchMatchesTheFullSearch) {
  // Whole-point widths make equal demerits common, so the tie order is
  // checked too; a width list makes line numbers matter.
  std::mt19937 random(12345);
  const auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    const double space = pick(3, 8);
    std::vector<Item> items;
    const int words = pick(1, 120);
    for (int w = 0; w < words; ++w) {
      const int syllables = pick(1, 3);
      for (int s = 1; s < syllables; ++s) items.push_back(word(pick(4, 30), Kind::Hyphen, 0, 4));
      items.push_back(word(pick(2, 60), pick(0, 9) == 0 ? Kind::None : Kind::Space, space));
    }
    items.back() = word(pick(2, 60), Kind::Last);
    Widths widths{.rest = {0, static_cast<double>(pick(120, 300))}};
    if (round % 2 == 1) widths.lines = {{10, 150}, {0, 200}};
    const double indent = pick(0, 1) * 15.0;

    const std::vector<Entry> expected = reference_total_fit(items, widths, indent, space);
    const std::vector<Entry> actual = total_fit(items, widths, indent, space);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
      EXPECT_EQ(actual[i].position, expected[i].position) << i;
      EXPECT_EQ(actual[i].line, expected[i].line) << i;
      EXPECT_EQ(actual[i].total, expected[i].total) << i;
      EXPECT_EQ(actual[i].hyphen, expected[i].hyphen) << i;
    }
  }
}

TEST(Linebreak, LongParagraphCoversEveryItemWithinLimits) {
  std::mt19937 random(7);
  std::vector<Item> items;
  for (int w = 0; w < 2000; ++w) {
    items.push_back(word(std::uniform_real_distribution<double>(8, 70)(random), Kind::Space, 6));
  }
  items.back() = word(20, Kind::Last);
  ASSERT_FALSE(total_fit(items, Widths{.rest = {0, 300}}, 12, 6).empty());
  const std::vector<Line> lines = linebreak(items, Widths{.rest = {0, 300}}, 12, 6);
  ASSERT_GT(lines.size(), 100u);
  std::size_t next = 0;
  for (const Line& line : lines) {
    EXPECT_EQ(line.start, next);
    EXPECT_LT(line.start, line.end);
    next = line.end;
    if (!line.last) {
      // Shrunk by at most a third of each space, stretched by at most the
      // cube root of 100 halves of a space (badness 10000).
      const double spaces = static_cast<double>(line.spaces);
      EXPECT_LE(line.natural - spaces * 2, line.width + 1e-9);
      EXPECT_LE(line.width - line.natural, spaces * 3 * 4.6416);
    }
  }
  EXPECT_EQ(next, items.size());
  EXPECT_TRUE(lines.back().last);
}

}  // namespace
}  // namespace typeset::linebreak
