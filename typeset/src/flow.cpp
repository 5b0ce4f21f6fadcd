// Pagination.
//
// Filling. A page takes lines while the running sum of their advances, plus
// the next line's own need, stays within the page's capacity. A line's need
// is the larger of its advance and its end need: a line with a picture set
// beside it fits only when the picture, which hangs below the line, fits
// too. The first line of a page is never tested, so every page holds at
// least one line and the scan always advances, whatever the capacities.
//
// Widows and orphans. When a page is full at break b, the break may split a
// paragraph. If fewer than `keep_before` of its lines stand before the
// break, the whole paragraph moves to the next page; if fewer than
// `keep_after` follow it, lines move over until enough follow. Each move can
// split the paragraph before it in turn, so the check repeats, at most four
// times: a cascade still unresolved after that keeps the last break (a page
// of awkward paragraphs is better than a page drained of lines). The break
// never moves to or before the page's first line.
#include "typeset/flow.hpp"

#include <algorithm>

namespace typeset::flow {
namespace {

double at(std::span<const double> list, std::size_t i) { return i < list.size() ? list[i] : 0; }

// a − b, but never below 0: inconsistent places (a line index larger than
// its position) must not wrap the break around.
std::size_t minus(std::size_t a, std::size_t b) { return b < a ? a - b : 0; }

}  // namespace

std::size_t pull_back(std::span<const Place> places,
                      std::size_t start,
                      std::size_t brk,
                      Thresholds thresholds) {
  const std::size_t lo = start + 1;
  if (brk <= lo) return lo;
  if (brk >= places.size()) return brk;
  std::size_t b = brk;
  for (int tries = 0; tries < 4; ++tries) {
    const Place& before_break = places[b - 1];
    if (before_break.para != places[b].para) return b;
    const std::size_t before = before_break.line + 1;
    if (before < thresholds.keep_before) {
      // Too few lines would stay: the whole paragraph goes over.
      b = minus(b, before);
    } else {
      std::size_t after = 0;
      for (std::size_t j = b; j < places.size() && places[j].para == before_break.para; ++j) {
        ++after;
      }
      if (after >= thresholds.keep_after) return b;
      b = minus(b, thresholds.keep_after - after);
    }
    if (b <= lo) return lo;
  }
  return b;
}

std::vector<Page> paginate(std::span<const Place> places,
                           std::span<const double> advances,
                           std::span<const double> end_needs,
                           Thresholds thresholds,
                           Capacity capacity) {
  std::vector<Page> pages;
  std::size_t start = 0;
  while (start < places.size()) {
    const double cap = pages.empty() ? capacity.first : capacity.other;
    std::size_t end = places.size();
    double sum = 0;
    for (std::size_t j = start; j < places.size(); ++j) {
      const double advance = at(advances, j);
      const double need = std::max(at(end_needs, j), advance);
      if (j > start && sum + need > cap) {
        end = pull_back(places, start, j, thresholds);
        break;
      }
      sum += advance;
    }
    pages.push_back(Page{.start = start, .end = end});
    start = end;
  }
  return pages;
}

}  // namespace typeset::flow
