// Hyphenation and total-fit line breaking.
//
// Items. Each word becomes one item, or one item per syllable when it is
// hyphenated. Hyphenation uses libhyphen with Debian's US-English patterns
// (which carry the classic exceptions); the patterns are lower-case, so the
// word is lower-cased first, character by character, which keeps character
// positions. Positions count characters and serve as glyph indices, so a
// word is split only when it shaped into exactly one glyph per character.
//
// Total fit. A break after item k is tried against every earlier feasible
// break e (an "entry"). The line from e to k has natural width w, available
// width a and s stretchable spaces; its ratio r is the slack a - w divided by
// s times the stretch (half a space) or shrink (a third of a space) of one
// space. A line that must shrink beyond its shrink (r < -1) or whose badness
// 100|r|^3 exceeds 10000 is infeasible; a line without stretchable spaces
// must fit to within 0.01 pt. Demerits are (badness + penalty)^2, capped at
// 1e18, with a penalty of 50 for a hyphenated line and 3050 for the second
// hyphenated line in a row. Each break keeps the entry with the lowest total;
// on a tie the entry made first wins. The last line costs nothing, however
// short, and need only not overflow. When the last item finds no feasible
// entry, the paragraph is filled first-fit instead.
//
// Every break position is tried once, so it gets at most one entry; two
// entries for the same position and line number can therefore never meet,
// and no map from (position, line) is needed to keep them from multiplying.
//
// Pruning. Tried naively, every break meets every earlier entry, which is
// quadratic in the paragraph's length: a pasted 50,000-word paragraph would
// take minutes. As the line from an entry grows, its width minus everything
// its spaces could shrink never decreases (each added item adds its width
// and a full space, and takes back at most a third of a space), so once
// that lower bound exceeds the available width the entry can never again
// give a feasible line and is dropped from the active list. Dropped entries
// could not have won, and the survivors keep their order, so the result and
// its tie order are exactly those of the full search. When an item list
// breaks the premise (negative widths, spaces narrower than the shrink of a
// space, values that are not finite), nothing is pruned.
#include "typeset/linebreak.hpp"

#include <hyphen.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "typeset/handles.hpp"
#include "typeset/punctuation.hpp"

namespace typeset::linebreak {

namespace {

constexpr double tolerance = 0.01;  // points a line without stretch may miss by
constexpr double max_badness = 10000;
constexpr double max_line_demerits = 1e18;
constexpr double hyphen_penalty = 50;
constexpr double double_hyphen_penalty = 3050;
constexpr int left_min = 2;   // characters before the first hyphenation point
constexpr int right_min = 3;  // characters after the last

using HyphenPatterns = std::unique_ptr<HyphenDict, Releaser<hnj_hyphen_free>>;

// Loaded once per process and only read afterwards; libhyphen keeps its
// working state per call, so jobs on several threads can share it. Without
// the pattern file words are simply not hyphenated.
HyphenDict* patterns() {
  static const HyphenPatterns dict(hnj_hyphen_load(QUILL_HYPHEN_PATTERNS));
  return dict.get();
}

Measure measure_of(const Widths& widths, std::size_t line) {
  return line < widths.lines.size() ? widths.lines[line] : widths.rest;
}

// Prefix sums over the items: S(k) = widths plus spaces of items 0 .. k-1,
// C(k) = how many of them have a space.
struct Sums {
  std::vector<double> width;
  std::vector<std::size_t> spaces;

  explicit Sums(std::span<const Item> items)
      : width(items.size() + 1, 0), spaces(items.size() + 1, 0) {
    for (std::size_t k = 0; k < items.size(); ++k) {
      width[k + 1] = width[k] + items[k].width + items[k].space;
      spaces[k + 1] = spaces[k] + (items[k].space > 0 ? 1 : 0);
    }
  }
};

bool prunable(std::span<const Item> items, double shrink_unit) {
  return std::all_of(items.begin(), items.end(), [&](const Item& it) {
    return std::isfinite(it.width) && std::isfinite(it.space) && std::isfinite(it.hyphen) &&
           it.width >= 0 && it.hyphen >= 0 && (it.space == 0 || it.space >= shrink_unit);
  });
}

std::vector<Line> first_fit(std::span<const Item> items, const Widths& widths, double indent) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < items.size()) {
    const std::size_t i = lines.size();
    const Measure m = measure_of(widths, i);
    const double a = m.width - (i == 0 ? indent : 0);
    Line line{.start = start, .x = m.offset + (i == 0 ? indent : 0), .width = a};
    double total = 0;
    std::size_t spaces = 0;
    std::size_t k = start;
    while (k < items.size() && (k == start || total + items[k].width <= a)) {
      total += items[k].width + items[k].space;
      if (items[k].space > 0) ++spaces;
      ++k;
    }
    const Item& last = items[k - 1];
    line.end = k;
    line.natural = total - last.space;
    line.spaces = spaces - (last.space > 0 ? 1 : 0);
    if (last.kind == Kind::Hyphen) {
      line.natural += last.hyphen;
      line.hyphen = true;
    }
    line.last = k == items.size();
    lines.push_back(line);
    start = k;
  }
  return lines;
}

std::vector<std::size_t> hyphenate(std::string_view word) {
  std::string lower;
  lower.reserve(word.size());
  std::size_t chars = 0;
  for (std::size_t i = 0; i < word.size();) {
    const punctuation::Decoded d = punctuation::decode(word, i);
    if (!punctuation::is_letter(d.c)) return {};
    punctuation::append_utf8(lower, static_cast<char32_t>(u_tolower(static_cast<UChar32>(d.c))));
    i += d.length;
    ++chars;
  }
  HyphenDict* dict = patterns();
  if (dict == nullptr || chars < left_min + right_min || lower.size() > INT_MAX / 2) return {};

  // libhyphen wants word size + 5 bytes of room; for a UTF-8 pattern file it
  // returns one mark per character, an odd digit marking a break after it.
  std::vector<char> marks(lower.size() + 5, 0);
  char** rep = nullptr;
  int* pos = nullptr;
  int* cut = nullptr;
  const int failed =
      hnj_hyphen_hyphenate3(dict, lower.data(), static_cast<int>(lower.size()), marks.data(),
                            nullptr, &rep, &pos, &cut, left_min, right_min, left_min, right_min);
  std::vector<std::size_t> points;
  if (failed == 0) {
    for (std::size_t i = 0; i + 1 < chars; ++i) {
      // A non-standard break (one that changes the spelling) is not used.
      const bool respelled = rep != nullptr && rep[i] != nullptr;
      const std::size_t p = i + 1;
      if ((marks[i] & 1) != 0 && !respelled && p >= left_min && chars - p >= right_min) {
        points.push_back(p);
      }
    }
  }
  // The non-standard arrays come back malloc'd, one slot per character.
  if (rep != nullptr) {
    for (std::size_t i = 0; i < chars; ++i) std::free(rep[i]);
    std::free(rep);
  }
  std::free(pos);
  std::free(cut);
  return points;
}

// A book repeats its vocabulary: the novel benchmark's 100,000 words are a
// few thousand distinct ones, and asking libhyphen for each occurrence cost
// a quarter of the layout. The points depend only on the word (the patterns
// are loaded once and never change), so they are remembered per word. Each
// thread keeps its own memo, so jobs on several threads need no lock, and
// starts it afresh once it holds `memo_limit` words, so a long-running
// process that sets many books keeps it small.
constexpr std::size_t memo_limit = 50000;

struct Memo {
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
      return std::hash<std::string_view>{}(s);
    }
  };
  std::unordered_map<std::string, std::vector<std::size_t>, Hash, std::equal_to<>> points;
};

// The places after the word's own soft hyphens, in characters, where
// something follows them.
std::vector<std::size_t> soft_hyphen_points(std::string_view word) {
  std::vector<std::size_t> points;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < word.size();) {
    const punctuation::Decoded d = punctuation::decode(word, i);
    i += d.length;
    ++chars;
    if (d.c == U'\u00AD' && chars > 1 && i < word.size()) points.push_back(chars);
  }
  return points;
}

}  // namespace

std::vector<std::size_t> hyphenation_points(std::string_view word) {
  thread_local Memo memo;
  if (auto it = memo.points.find(word); it != memo.points.end()) return it->second;
  std::vector<std::size_t> points = hyphenate(word);
  if (memo.points.size() >= memo_limit) memo.points.clear();
  memo.points.emplace(std::string(word), points);
  return points;
}

std::vector<Item> build_items(std::span<const font::Shaped> shaped,
                              std::span<const std::string> texts,
                              const std::vector<bool>& spaces,
                              double space,
                              double hyphen,
                              bool hyphenate) {
  std::vector<Item> items;
  items.reserve(shaped.size());
  for (std::size_t i = 0; i < shaped.size(); ++i) {
    const font::Shaped& word = shaped[i];
    const std::size_t glyphs = word.advances.size();
    std::vector<std::size_t> points;
    if (i < texts.size()) {
      points = soft_hyphen_points(texts[i]);
      if (points.empty() && hyphenate) points = hyphenation_points(texts[i]);
      std::size_t chars = 0;
      for (std::size_t b = 0; b < texts[i].size(); b += punctuation::decode(texts[i], b).length)
        ++chars;
      if (chars != glyphs) points.clear();  // a ligature or composed glyph
    }
    const auto sum = [&](std::size_t from, std::size_t to) {
      double w = 0;
      for (std::size_t g = from; g < to; ++g) w += word.advances[g];
      return w;
    };
    std::size_t previous = 0;
    for (std::size_t p : points) {
      items.push_back({.piece = i,
                       .start = previous,
                       .end = p,
                       .width = sum(previous, p),
                       .space = 0,
                       .hyphen = hyphen,
                       .kind = Kind::Hyphen});
      previous = p;
    }
    Item last{.piece = i, .start = previous, .end = glyphs, .width = sum(previous, glyphs)};
    if (i + 1 == shaped.size()) {
      last.kind = Kind::Last;
    } else if (i < spaces.size() && spaces[i]) {
      last.kind = Kind::Space;
      last.space = space;
    }
    items.push_back(last);
  }
  return items;
}

std::vector<Entry> total_fit(std::span<const Item> items,
                             const Widths& widths,
                             double indent,
                             double space) {
  const std::size_t n = items.size();
  if (n == 0) return {};
  const Sums sums(items);
  const std::size_t line_cap = std::max<std::size_t>(widths.lines.size(), 1);
  const bool can_stretch = space > 0;  // also false for NaN
  const double shrink_unit = can_stretch ? space / 3 : 0;
  const bool prune = prunable(items, shrink_unit);
  // Rounding in the prefix sums must never prune an entry that could still fit.
  constexpr double prune_margin = 1e-6;

  std::vector<Entry> entries{Entry{}};
  std::vector<std::size_t> active{0};  // entries that may still start a line, in creation order

  for (std::size_t k = 0; k < n; ++k) {
    const Item& item = items[k];
    const bool last = k + 1 == n;
    if (item.kind == Kind::None && !last) continue;
    const std::size_t o = k + 1;
    const bool at_hyphen = item.kind == Kind::Hyphen && !last;

    std::optional<std::size_t> winner;
    double best = 0;
    // Survivors are packed to the front of `active` as it is read (never
    // ahead of the reading), which keeps their order without a second list.
    std::size_t kept = 0;
    for (std::size_t read = 0; read < active.size(); ++read) {
      const std::size_t index = active[read];
      const Entry& e = entries[index];
      const Measure m = measure_of(widths, e.line);
      const double a = m.width - (e.line == 0 ? indent : 0);
      const double base = sums.width[o] - sums.width[e.position] - item.space;
      const std::size_t s = sums.spaces[o] - sums.spaces[e.position] - (item.space > 0 ? 1 : 0);
      if (prune && base - static_cast<double>(s) * shrink_unit > a + tolerance + prune_margin) {
        continue;  // too wide now and for every later break
      }
      active[kept++] = index;

      const double w = base + (at_hyphen ? item.hyphen : 0);
      const double slack = a - w;
      double demerits = 0;
      if (last) {
        if (slack < -tolerance) continue;
        demerits = e.total;
      } else {
        double badness = 0;
        if (s == 0 || !can_stretch) {
          // Nothing can stretch or shrink: the line must fit as it stands.
          if (!(std::abs(slack) <= tolerance)) continue;
        } else {
          // Written as stretch or shrink factor times the space, in this
          // order, so that borderline ratios round the same way everywhere.
          const double f = slack >= 0 ? 0.5 : 1.0 / 3.0;
          const double r = slack / static_cast<double>(s) / (f * space);
          if (r < -1) continue;
          badness = 100 * std::abs(r) * std::abs(r) * std::abs(r);
          if (badness > max_badness) continue;
        }
        const double penalty = at_hyphen ? (e.hyphen ? double_hyphen_penalty : hyphen_penalty) : 0;
        demerits = std::min((badness + penalty) * (badness + penalty), max_line_demerits) + e.total;
      }
      if (!std::isfinite(demerits)) continue;
      if (!winner || demerits < best) {
        winner = index;
        best = demerits;
      }
    }
    active.resize(kept);
    if (!winner) continue;

    const std::size_t line = std::min(entries[*winner].line + 1, line_cap);
    if (last) {
      std::vector<Entry> chain{
          Entry{.position = o, .line = line, .total = best, .previous = winner, .hyphen = false}};
      for (std::optional<std::size_t> at = winner; at; at = entries[*at].previous) {
        chain.push_back(entries[*at]);
      }
      std::reverse(chain.begin(), chain.end());
      return chain;
    }
    active.push_back(entries.size());
    entries.push_back(
        Entry{.position = o, .line = line, .total = best, .previous = winner, .hyphen = at_hyphen});
  }
  return {};
}

std::vector<Line> linebreak(std::span<const Item> items,
                            const Widths& widths,
                            double indent,
                            double space) {
  if (items.empty()) return {};
  const std::vector<Entry> chain = total_fit(items, widths, indent, space);
  if (chain.empty()) return first_fit(items, widths, indent);

  const Sums sums(items);
  std::vector<Line> lines;
  lines.reserve(chain.size() - 1);
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    const Entry& u = chain[i];
    const Entry& v = chain[i + 1];
    const Item& m = items[v.position - 1];
    const Measure measure = measure_of(widths, i);
    Line line{.start = u.position, .end = v.position};
    line.natural =
        sums.width[v.position] - sums.width[u.position] - m.space + (v.hyphen ? m.hyphen : 0);
    line.spaces = sums.spaces[v.position] - sums.spaces[u.position] - (m.space > 0 ? 1 : 0);
    line.hyphen = v.hyphen;
    line.x = measure.offset + (i == 0 ? indent : 0);
    line.width = measure.width - (i == 0 ? indent : 0);
    line.last = i + 2 == chain.size();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace typeset::linebreak
