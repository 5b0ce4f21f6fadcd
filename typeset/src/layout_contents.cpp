// The contents pages.
//
// Lines run down the text block at the body leading L; a part gets 1.1 L
// more above it (except as the first entry, or at the top of a page) and
// 1.4 L below it instead of L. A line whose baseline would fall below the
// text block starts a new page, whose first baseline sits one capital
// height below the top margin.
//
// The leader is ". " repeated as often as it fits between the title and the
// number with 0.4 em of air on either side. It is counted as if a space were
// as wide as a full stop, so its end may fall a little short of, or run a
// little past, that air; the number itself always ends flush with the
// measure.
//
// A title too long to leave room for its number breaks into lines of whole
// words, the lines after the first hanging one em further in; the leader
// and the number stand on its last line.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "typeset/layout/contents.hpp"
#include "typeset/layout/display.hpp"
#include "typeset/numeric.hpp"

namespace typeset::layout {
namespace {

constexpr doc::Style kRoman{.bold = false, .italic = false, .role = doc::Role::Body};

std::string decimal(std::size_t n) {
  char buffer[24];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, n);
  return std::string(buffer, r.ptr);
}

// How many ". " fit in `room` at `dot` per character: the largest n with
// n × 2 × dot ≤ room.
std::size_t leader_count(double room, double dot) {
  const double step = 2 * dot;
  auto n = saturate<std::size_t>(std::floor(room / step));
  // The quotient may round across a whole number; settle on the exact rule.
  while (n > 0 && static_cast<double>(n) * step > room) --n;
  while (static_cast<double>(n + 1) * step <= room) ++n;
  return n;
}

// Continuation lines of a long title hang this many body sizes further in.
constexpr double kHang = 1.0;

// Cuts a title at code points into pieces no wider than `room`, each at
// least one character long; for a single word wider than a whole line.
void cut_word(std::string_view word,
              double room,
              double body,
              const font::Fonts& fonts,
              std::vector<std::string>& out) {
  std::size_t from = 0;
  while (from < word.size()) {
    std::size_t end = from;
    std::size_t fit = 0;
    while (end < word.size()) {
      std::size_t next = end + 1;
      while (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0u) == 0x80u) {
        ++next;
      }
      if (fit > 0 && fonts.shape_with(kRoman, word.substr(from, next - from), body).width > room) {
        break;
      }
      fit = next - from;
      end = next;
    }
    out.emplace_back(word.substr(from, fit));
    from += fit;
  }
}

// The lines of an entry's title: the whole title when it fits `room`,
// otherwise whole words filled greedily, every line after the first
// `kHang` narrower for its hanging indent.
std::vector<std::string> title_fit(const std::string& title,
                                   double room,
                                   double body,
                                   const font::Fonts& fonts) {
  if (fonts.shape_with(kRoman, title, body).width <= room) return {title};
  std::vector<std::string> lines;
  std::string line;
  auto width_now = [&] { return lines.empty() ? room : room - kHang * body; };
  std::size_t at = 0;
  while (at < title.size()) {
    const std::size_t space = title.find(' ', at);
    const std::size_t end = space == std::string::npos ? title.size() : space;
    const std::string_view word(title.data() + at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
    if (fonts.shape_with(kRoman, candidate, body).width <= width_now()) {
      line = std::move(candidate);
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
    if (fonts.shape_with(kRoman, word, body).width <= width_now()) {
      line = word;
    } else {
      std::vector<std::string> pieces;
      cut_word(word, std::max(room - kHang * body, body), body, fonts, pieces);
      line = std::move(pieces.back());
      pieces.pop_back();
      for (auto& piece : pieces) lines.push_back(std::move(piece));
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

std::vector<pdf::Canvas> set_contents(std::span<const Entry> entries,
                                      const doc::PrintStyle& style,
                                      font::Fonts& fonts,
                                      const Geometry& geometry,
                                      std::size_t first) {
  std::vector<pdf::Canvas> pages;
  if (entries.empty()) return pages;

  const double body = fonts.body_pt();
  const double leading = style.leading * body;
  const double measure = geometry.measure();
  const double text_height = geometry.text_height();
  const double lowest = geometry.top + text_height;
  const double cap = fonts.cap_height() * body;
  // Recto pages (even positions) have the binding on the left.
  auto margin = [&](std::size_t page) {
    return (first + page) % 2 == 0 ? geometry.inside : geometry.outside;
  };

  pages.emplace_back();
  double left = margin(0);
  const auto& chapter = style.look.chapter;
  const double below_title = small_caps(
      pages.back(), "Contents", chapter.letter_case, doc::Role::Chapter, chapter.size_em * body,
      left, style.chapter_sink / 100 * text_height + geometry.top, fonts, geometry);
  double next = below_title + 1.6 * body + cap;

  const double dot = fonts.shape(kRoman, ".").width;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const Entry& entry = entries[k];
    const double indent = entry.part ? 0 : 0.8 * body;
    const std::string number_text = decimal(entry.page);
    auto number = fonts.shape_with(kRoman, number_text, body);
    // The title keeps clear of the number and the air before it; a title
    // too long for that breaks into lines, the number on the last.
    const double room = measure - indent - number.width - 2 * 0.4 * body;
    std::vector<std::string> title_lines = title_fit(entry.title, room, body, fonts);
    const double depth = static_cast<double>(title_lines.size() - 1) * leading;

    double y = entry.part && k > 0 ? next + 1.1 * leading : next;
    const bool page_top = pages.size() > 1 && y == geometry.top + cap;
    if (y + depth > lowest && !page_top) {
      pages.emplace_back();
      left = margin(pages.size() - 1);
      y = geometry.top + cap;
    }
    auto& canvas = pages.back();

    double title_end = left + indent;
    for (std::size_t j = 0; j < title_lines.size(); ++j) {
      const double x = left + indent + (j > 0 ? kHang * body : 0);
      auto title = fonts.shape_with(kRoman, title_lines[j], body);
      title_end = x + title.width;
      canvas.placed.push_back(placed(std::move(title), std::move(title_lines[j]), x,
                                     y + static_cast<double>(j) * leading, body, kRoman));
    }
    y += depth;
    const double number_x = left + measure - number.width;
    if (dot > 0) {
      const double start = title_end + 0.4 * body;
      const double end = number_x - 0.4 * body;
      if (end > start) {
        std::string leader;
        const std::size_t n = leader_count(end - start, dot);
        leader.reserve(2 * n);
        for (std::size_t i = 0; i < n; ++i) leader += ". ";
        if (!leader.empty()) {
          auto dots = fonts.shape_with(kRoman, leader, body);
          canvas.placed.push_back(
              placed(std::move(dots), std::move(leader), start, y, body, kRoman));
        }
      }
    }
    canvas.placed.push_back(placed(std::move(number), number_text, number_x, y, body, kRoman));
    next = y + (entry.part ? 1.4 : 1.0) * leading;
  }
  // Contents fill whole leaves, so the book after them keeps its sides.
  if (pages.size() % 2 == 1) pages.emplace_back();
  return pages;
}

}  // namespace typeset::layout
