// Paragraph setting.
//
// A paragraph is first cut at its hard line breaks into stretches; each
// stretch that holds visible text is set as a paragraph of its own, so it
// starts again with the first line width and the first-line indent, and its
// last line is a last line (never stretched). Consecutive breaks therefore
// never make an empty line.
//
// Words are split at Unicode white space, except the no-break spaces
// (U+00A0, U+2007, U+202F), which stay inside the word so that what they
// join is never broken apart. A word is followed by a word space unless it
// is the last of its run and the run neither ends with white space nor is
// followed by a non-empty run that begins with it; words that meet without
// white space (a comma run, then a letter run) may not be broken apart.
//
// Pieces: each break item becomes one piece, its text the bytes its glyphs'
// clusters cover, its clusters counted from the piece's first byte. On a
// justified line every word space but the last grows (or shrinks) by an
// equal share of the line's slack; the paragraph's last line keeps its
// natural spacing. A line that ends at a hyphenation point gets a hyphen
// piece in the face of the piece before it, whose text is a soft hyphen so
// that extracted text reads as the unbroken word.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <utility>

#include "typeset/layout/paragraph.hpp"
#include "typeset/punctuation.hpp"

namespace typeset::layout {

namespace {

struct Word {
  std::string text;
  doc::Style style;
  bool space = false;  // a word space follows
  bool strike = false;
  std::optional<std::string> href;
};

bool starts_with_space(std::string_view text) {
  return !text.empty() && punctuation::is_breaking_space(punctuation::decode(text, 0).c);
}

bool ends_with_space(std::string_view text) {
  if (text.empty()) return false;
  std::size_t start = text.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 &&
         text.size() - start < 4) {
    --start;
  }
  const punctuation::Decoded d = punctuation::decode(text, start);
  return start + d.length == text.size() && punctuation::is_breaking_space(d.c);
}

bool has_visible_text(const std::vector<doc::Run>& runs) {
  for (const doc::Run& run : runs) {
    for (std::size_t i = 0; i < run.text.size();) {
      const punctuation::Decoded d = punctuation::decode(run.text, i);
      if (!punctuation::is_breaking_space(d.c)) return true;
      i += d.length;
    }
  }
  return false;
}

std::vector<Word> words_of(const std::vector<doc::Run>& runs) {
  std::vector<Word> words;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const doc::Run& run = runs[r];
    const bool trailing =
        ends_with_space(run.text) || (r + 1 < runs.size() && starts_with_space(runs[r + 1].text));
    const doc::Style style{.bold = run.bold, .italic = run.italic, .role = doc::Role::Body};
    const std::size_t first = words.size();
    std::size_t begin = 0;
    bool in_word = false;
    const auto finish = [&](std::size_t end) {
      words.push_back(Word{.text = run.text.substr(begin, end - begin),
                           .style = style,
                           .space = true,
                           .strike = run.strike,
                           .href = run.href});
    };
    for (std::size_t i = 0; i < run.text.size();) {
      const punctuation::Decoded d = punctuation::decode(run.text, i);
      const bool white = punctuation::is_breaking_space(d.c);
      if (white && in_word) finish(i);
      if (!white && !in_word) begin = i;
      in_word = !white;
      i += d.length;
    }
    if (in_word) finish(run.text.size());
    if (words.size() > first) words.back().space = trailing;
  }
  return words;
}

bool on_char_boundary(std::string_view text, std::size_t at) {
  return at == text.size() ||
         (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80);
}

Piece piece_of(const Word& word, const font::Shaped& shaped, const linebreak::Item& item) {
  const std::size_t glyphs = shaped.advances.size();
  const std::size_t start = std::min(item.start, glyphs);
  const std::size_t end = std::clamp(item.end, start, glyphs);

  Piece piece{.href = word.href, .style = word.style, .strike = word.strike};
  if (start == 0 && end == glyphs) {
    piece.text = word.text;
  } else {
    const std::size_t from = start < glyphs ? shaped.clusters[start] : word.text.size();
    const std::size_t to = end < glyphs ? shaped.clusters[end] : word.text.size();
    const bool usable =
        from <= to && on_char_boundary(word.text, from) && on_char_boundary(word.text, to);
    piece.text = usable ? word.text.substr(from, to - from) : word.text;
  }
  const std::uint32_t base = start < glyphs ? shaped.clusters[start] : 0;
  // Every word of the book passes here; sized once, its lists are not
  // regrown glyph by glyph.
  const auto from = static_cast<std::ptrdiff_t>(start);
  const auto to = static_cast<std::ptrdiff_t>(end);
  piece.shaped.glyphs.assign(shaped.glyphs.begin() + from, shaped.glyphs.begin() + to);
  piece.shaped.advances.assign(shaped.advances.begin() + from, shaped.advances.begin() + to);
  piece.shaped.clusters.reserve(end - start);
  for (std::size_t g = start; g < end; ++g) {
    piece.shaped.clusters.push_back(shaped.clusters[g] > base ? shaped.clusters[g] - base : 0);
    piece.shaped.width += shaped.advances[g];
  }
  return piece;
}

std::vector<Line> set_stretch(const std::vector<doc::Run>& runs,
                              std::uint8_t align,
                              const linebreak::Widths& widths,
                              const doc::PrintStyle& style,
                              double indent,
                              double space,
                              double hyphen,
                              font::Fonts& fonts) {
  const std::vector<Word> words = words_of(runs);
  if (words.empty()) return {};

  std::vector<font::Shaped> shaped;
  std::vector<std::string> texts;
  std::vector<bool> spaces;
  shaped.reserve(words.size());
  texts.reserve(words.size());
  spaces.reserve(words.size());
  for (const Word& w : words) {
    shaped.push_back(fonts.shape(w.style, w.text));
    texts.push_back(w.text);
    spaces.push_back(w.space);
  }
  // Hyphen glyphs by face: regular, italic, bold, bold italic.
  const font::Shaped* const hyphens[4] = {
      &fonts.shape({}, "-"),
      &fonts.shape({.italic = true}, "-"),
      &fonts.shape({.bold = true}, "-"),
      &fonts.shape({.bold = true, .italic = true}, "-"),
  };

  const std::vector<linebreak::Item> items =
      linebreak::build_items(shaped, texts, spaces, space, hyphen, style.hyphenate);
  const std::vector<linebreak::Line> broken = linebreak::linebreak(items, widths, indent, space);

  std::vector<Line> lines;
  lines.reserve(broken.size());
  for (const linebreak::Line& b : broken) {
    const double extra = style.justified && !b.last && b.spaces > 0
                             ? (b.width - b.natural) / static_cast<double>(b.spaces)
                             : 0;
    Line line{.x = b.x, .natural = b.natural, .align = align};
    line.pieces.reserve(b.end - b.start);
    for (std::size_t k = b.start; k < b.end; ++k) {
      const linebreak::Item& item = items[k];
      Piece piece = piece_of(words[item.piece], shaped[item.piece], item);
      piece.gap = (k + 1 == b.end || !(item.space > 0)) ? 0 : item.space + extra;
      line.pieces.push_back(std::move(piece));
    }
    if (b.hyphen && !line.pieces.empty()) {
      const doc::Style face = line.pieces.back().style;
      line.pieces.push_back(Piece{.text = "\u00AD",
                                  .shaped = *hyphens[(face.italic ? 1 : 0) + (face.bold ? 2 : 0)],
                                  .style = face});
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

std::vector<Line> set(const std::vector<doc::Run>& runs,
                      std::uint8_t align,
                      const linebreak::Widths& widths,
                      const doc::PrintStyle& style,
                      double indent,
                      double space,
                      double hyphen,
                      font::Fonts& fonts) {
  std::vector<doc::Run> text =
      style.look.smart_punctuation ? punctuation::smarten_runs(runs) : runs;

  std::vector<std::vector<doc::Run>> stretches(1);
  for (doc::Run& run : text) {
    if (run.hard_break) {
      stretches.emplace_back();  // the break run's own text is dropped
    } else {
      stretches.back().push_back(std::move(run));  // `text` is this call's own copy
    }
  }
  if (stretches.size() == 1) {
    return set_stretch(stretches.front(), align, widths, style, indent, space, hyphen, fonts);
  }
  // Smart punctuation has already run over the whole paragraph, with the
  // breaks as context; each stretch is set from the text as it now stands.
  std::vector<Line> lines;
  for (const std::vector<doc::Run>& stretch : stretches) {
    if (!has_visible_text(stretch)) continue;
    std::vector<Line> set_lines =
        set_stretch(stretch, align, widths, style, indent, space, hyphen, fonts);
    std::move(set_lines.begin(), set_lines.end(), std::back_inserter(lines));
  }
  return lines;
}

}  // namespace typeset::layout
