// Line breaking and paragraph setting of novel-length input: a pasted
// 50,000-word paragraph must set in well under a second, which holds only
// while the total-fit search stays linear in the paragraph's length.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "typeset/font.hpp"
#include "typeset/layout/paragraph.hpp"
#include "typeset/linebreak.hpp"

namespace {

using namespace typeset;

// Joins `words` picks with single spaces and none at either end, so a split at spaces gives back
// the same words.
std::string paragraph(int words) {
  static const char* const vocabulary[] = {
      "the",           "of",         "and",     "a",           "to",         "in",
      "she",           "remembered", "harbour", "everything",  "quietly",    "lantern",
      "across",        "afternoon",  "said,",   "\"Perhaps\"", "don't",      "hyphenation",
      "extraordinary", "was",        "window",  "through",     "merchant's", "1887",
  };
  std::mt19937 random(42);
  // Both bounds are included, hence the − 1: 24 entries give indices 0 to 23.
  std::uniform_int_distribution<std::size_t> pick(0, std::size(vocabulary) - 1);
  std::string text;
  for (int i = 0; i < words; ++i) {
    if (i > 0) text += ' ';
    text += vocabulary[pick(random)];
  }
  return text;
}

font::Fonts body_fonts(double body_pt) {
  font::Fonts fonts(body_pt);
  for (doc::Style style : {doc::Style{}, doc::Style{.italic = true}, doc::Style{.bold = true},
                           doc::Style{.bold = true, .italic = true}}) {
    std::ifstream in(std::string(QUILL_RESOURCES) + "/fonts/" + font::font_file("garamond", style),
                     std::ios::binary);
    fonts.add(style, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  }
  return fonts;
}

void set_long_paragraph(benchmark::State& state) {
  const int words = static_cast<int>(state.range(0));
  doc::Run run;
  run.text = paragraph(words);
  const std::vector<doc::Run> runs{run};
  const doc::PrintStyle style;
  for (auto _ : state) {
    // A fresh font set each time: the first setting of a paragraph pays for
    // its shaping too.
    font::Fonts fonts = body_fonts(style.body_pt);
    const double space = fonts.space();
    // `{}` is the default face key, the upright, regular body face.
    const double hyphen = fonts.shape({}, "-").width;
    // The indent comes to 1.2 × 11 = 13.2 points with the default style; 288 points is a 4-inch
    // measure.
    const std::vector<layout::Line> lines =
        layout::set(runs, layout::align_default, linebreak::Widths{.rest = {0, 288}}, style,
                    style.indent_em * style.body_pt, space, hyphen, fonts);
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetItemsProcessed(state.iterations() * words);
}
// Items are words, so the report shows words per second: linear work keeps that rate about level
// from 1,000 to 50,000 words, while quadratic work would cut it some fiftyfold.
BENCHMARK(set_long_paragraph)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Times the break search alone. Shaping and item building run once, before the loop, and each
// iteration searches the same items again.
void break_long_paragraph(benchmark::State& state) {
  const int words = static_cast<int>(state.range(0));
  font::Fonts fonts = body_fonts(11);
  const std::string text = paragraph(words);
  std::vector<font::Shaped> shaped;
  std::vector<std::string> texts;
  std::vector<bool> spaces;
  // At the last word `find` gives npos, which `min` clamps to the text's size, and `end + 1` then
  // ends the loop. For "of the", `at` goes 0, 3, 7 and stops, as 7 is past 6.
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    texts.push_back(text.substr(at, end - at));
    shaped.push_back(fonts.shape({}, texts.back()));
    spaces.push_back(true);
    at = end + 1;
  }
  const double space = fonts.space();
  // The three lists run in parallel: index i of each describes the same word.
  const std::vector<linebreak::Item> items =
      linebreak::build_items(shaped, texts, spaces, space, fonts.shape({}, "-").width, true);
  for (auto _ : state) {
    // 13.2 is the indent that the other benchmark works out from its style, so both break to the
    // same measure and indent.
    const std::vector<linebreak::Line> lines =
        linebreak::linebreak(items, linebreak::Widths{.rest = {0, 288}}, 13.2, space);
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetItemsProcessed(state.iterations() * words);
}
BENCHMARK(break_long_paragraph)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
