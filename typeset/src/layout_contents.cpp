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
#include <charconv>
#include <cmath>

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
    double y = entry.part && k > 0 ? next + 1.1 * leading : next;
    if (y > lowest) {
      pages.emplace_back();
      left = margin(pages.size() - 1);
      y = geometry.top + cap;
    }
    auto& canvas = pages.back();
    const double indent = entry.part ? 0 : 0.8 * body;

    auto title = fonts.shape_with(kRoman, entry.title, body);
    const double title_end = left + indent + title.width;
    const std::string number_text = decimal(entry.page);
    auto number = fonts.shape_with(kRoman, number_text, body);
    const double number_x = left + measure - number.width;

    canvas.placed.push_back(placed(std::move(title), entry.title, left + indent, y, body, kRoman));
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
