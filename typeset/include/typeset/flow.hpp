// Pagination: the lines of one section cut into pages.
//
// `paginate` fills each page greedily against its capacity; when a page is
// full, `pull_back` moves the break back so that no paragraph leaves fewer
// than a given number of lines at the foot of a page (an orphan) or carries
// fewer than a given number to the head of the next (a widow). Both are pure
// computations on their arguments.
//
// Units: points for advances, end needs and capacities; everything else
// counts lines.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace typeset::flow {

// One laid-out line as pagination sees it. The lines of one paragraph are
// consecutive and share `para`.
struct Place {
  std::size_t para = 0;  // the paragraph (block) the line belongs to
  std::size_t line = 0;  // index within the paragraph, 0 for its first line

  bool operator==(const Place&) const = default;
};

// One page of a section: lines [start, end).
struct Page {
  std::size_t start = 0;
  std::size_t end = 0;

  bool operator==(const Page&) const = default;
};

// The least number of a paragraph's lines that must stay before a break,
// and the least number that must follow it.
struct Thresholds {
  std::size_t keep_before = 2;
  std::size_t keep_after = 2;
};

// The room of a section's pages: its first page, and every later one.
struct Capacity {
  double first = 0;
  double other = 0;
};

// Cuts the places into pages, in order, covering every line exactly once;
// no pages for no places. `advances[i]` is the vertical distance line i
// takes below the previous baseline, `end_needs[i]` the room it needs when
// it is the last line of its page (a picture set beside it); a missing
// entry in either list counts as 0. Every page holds at least one line.
std::vector<Page> paginate(std::span<const Place> places,
                           std::span<const double> advances,
                           std::span<const double> end_needs,
                           Thresholds thresholds,
                           Capacity capacity);

// Where the page that begins at `start` ends instead of at `brk`, moved back
// so that the paragraph broken at `brk` keeps its thresholds. Gives up after
// four adjustments, keeping the last break computed. Always at least
// start + 1; a break at or past the last place stands.
std::size_t pull_back(std::span<const Place> places,
                      std::size_t start,
                      std::size_t brk,
                      Thresholds thresholds);

}  // namespace typeset::flow
