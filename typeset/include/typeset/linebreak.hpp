// Hyphenation and line breaking of one paragraph.
//
// `build_items` cuts a paragraph's shaped words into unbreakable items,
// splitting words at the points US-English hyphenation patterns allow;
// `linebreak` chooses the breaks for the whole paragraph at once (total fit:
// the lowest sum of demerits over all lines) and falls back to first-fit
// filling when no breaking keeps within its limits. All widths in points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "typeset/font.hpp"

namespace typeset::linebreak {

// What may happen after an item.
enum class Kind : std::uint8_t {
  Space = 0,   // a word space follows; a break is allowed here
  Hyphen = 1,  // a hyphenation point inside a word
  Last = 2,    // the paragraph's last item
  None = 255,  // the next word follows without a space: no break here
};

// One unbreakable piece of a paragraph: glyphs `start` to `end` - 1 of word
// `piece`.
struct Item {
  std::size_t piece = 0;
  std::size_t start = 0;
  std::size_t end = 0;
  double width = 0;   // sum of the glyphs' advances
  double space = 0;   // the word space after the item; 0 when none follows
  double hyphen = 0;  // added when the line breaks here; only at hyphenation points
  Kind kind = Kind::None;

  bool operator==(const Item&) const = default;
};

// A feasible break found by the search.
struct Entry {
  std::size_t position = 0;  // number of items before the break
  std::size_t line = 0;      // number of lines before it, capped at the width list's length
  double total = 0;          // demerits of the lines up to the break
  std::optional<std::size_t> previous;  // entry where the last of those lines starts
  bool hyphen = false;                  // the break is at a hyphenation point
};

// One line of the result: items `start` to `end` - 1.
struct Line {
  std::size_t start = 0;
  std::size_t end = 0;
  double x = 0;      // left offset of the line
  double width = 0;  // width available to it
  // Width at natural spacing, without the last item's space, with the
  // hyphen when the line ends at a hyphenation point.
  double natural = 0;
  std::size_t spaces = 0;  // word spaces inside the line
  bool hyphen = false;     // ends at a hyphenation point
  bool last = false;       // the paragraph's last line

  bool operator==(const Line&) const = default;
};

// Left offset and width of one line.
struct Measure {
  double offset = 0;
  double width = 0;

  bool operator==(const Measure&) const = default;
};

// Line i uses lines[i] when there is one, else `rest`. The first line also
// moves right by the first-line indent and loses that much width.
struct Widths {
  std::vector<Measure> lines = {};
  Measure rest = {};
};

// Items of a paragraph, in word order and within a word in glyph order.
// `shaped`, `texts` and `spaces` hold one entry per word (`spaces`: a word
// space follows). Words made only of letters are hyphenated when
// `hyphenate` is set and the word has one glyph per character. A word that
// holds soft hyphens breaks only after them, whether or not `hyphenate` is
// set: the author put them there.
std::vector<Item> build_items(std::span<const font::Shaped> shaped,
                              std::span<const std::string> texts,
                              const std::vector<bool>& spaces,
                              double space,
                              double hyphen,
                              bool hyphenate);

// The lines of a paragraph, top to bottom, covering all items in order.
// `space` is the unit of stretch and shrink.
std::vector<Line> linebreak(std::span<const Item> items,
                            const Widths& widths,
                            double indent,
                            double space);

// The total-fit search on its own: the chosen breaks as the chain of entries
// from the start entry to the final one (whose total is the paragraph's
// demerits), or nothing when no breaking keeps within the limits and
// `linebreak` falls back to first-fit filling.
std::vector<Entry> total_fit(std::span<const Item> items,
                             const Widths& widths,
                             double indent,
                             double space);

// Break positions (character counts from the word's start) that the
// hyphenation patterns allow, at least 2 characters from the start and 3
// from the end. The word is lower-cased first; empty for words that are not
// made only of letters.
std::vector<std::size_t> hyphenation_points(std::string_view word);

}  // namespace typeset::linebreak
