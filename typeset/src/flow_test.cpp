/*
 * Checks where pages end by running small made-up paragraphs through paginate and pull_back and
 * comparing the results with hand-worked breaks. A helper turns line counts into the flat list of
 * places both functions take, so the page bounds and breaks in the tables are indices into that
 * list, and a page's end is the next page's start. The paginate rows exercise filling and pulling
 * back together; the pull_back rows hand over a break directly, including ones that filling never
 * yields.
 */
#include "typeset/flow.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace typeset::flow {
namespace {

// The places of consecutive paragraphs with the given line counts.
std::vector<Place> paragraphs(const std::vector<std::size_t>& counts) {
  std::vector<Place> out;
  for (std::size_t p = 0; p < counts.size(); ++p) {
    // The line index restarts at 0 in each paragraph, because pull_back reads it as the number of
    // lines before this one: {2, 1} gives (0,0), (0,1), (1,0).
    for (std::size_t l = 0; l < counts[p]; ++l) out.push_back({.para = p, .line = l});
  }
  return out;
}

TEST(Paginate, Table) {
  struct Case {
    std::string name;
    std::vector<std::size_t> paras;
    Capacity capacity;
    std::vector<Page> want;
    std::vector<double> end_needs = {};
  };
  // Every line advances 10 pt.
  const std::vector<Case> cases = {
      {"no lines, no pages", {}, {100, 100}, {}},
      {"everything fits", {2, 3}, {100, 100}, {{0, 5}}},
      {"a full page ends exactly at its capacity", {2, 2}, {40, 40}, {{0, 4}}},
      {"a break between paragraphs stands before a single line",
       {2, 1},
       {25, 25},
       {{0, 2}, {2, 3}}},
      {"only the first of three lines fits: the paragraph moves",
       {2, 3},
       {35, 35},
       {{0, 2}, {2, 5}}},
      {"a last line alone would spill: two lines go over", {5}, {45, 45}, {{0, 3}, {3, 5}}},
      {"pulling back leaves one line: the whole paragraph goes",
       {2, 3},
       {45, 45},
       {{0, 2}, {2, 5}}},
      {"a long paragraph over several pages", {10}, {35, 35}, {{0, 3}, {3, 6}, {6, 8}, {8, 10}}},
      {"a small first page still keeps its first line", {6}, {15, 45}, {{0, 1}, {1, 4}, {4, 6}}},
      {"capacities below one line give one line per page", {3}, {0, -5}, {{0, 1}, {1, 2}, {2, 3}}},
      {"a tall picture beside a line needs its room at the foot",
       {1, 1, 1, 1},
       {35, 35},
       {{0, 2}, {2, 4}},
       {0, 0, 30, 0}},
      {"a picture that fits leaves the line on the page",
       {1, 1, 1, 1},
       {35, 35},
       {{0, 3}, {3, 4}},
       {0, 0, 15, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto places = paragraphs(c.paras);
    const std::vector<double> advances(places.size(), 10.0);
    EXPECT_EQ(paginate(places, advances, c.end_needs, {2, 2}, c.capacity), c.want);
  }
}

TEST(Paginate, ShortListsCountAsZero) {
  // Only the first two lines have advances: the rest take no room at all.
  const auto places = paragraphs({6});
  // The sum stops at 20, so 20 + 0 never passes 25; a default of 10 would break the page.
  const std::vector<double> advances = {10, 10};
  EXPECT_EQ(paginate(places, advances, {}, {2, 2}, {25, 25}), (std::vector<Page>{{0, 6}}));
}

TEST(PullBack, Table) {
  struct Case {
    std::string name;
    std::vector<Place> places;
    std::size_t start;
    std::size_t brk;
    Thresholds thresholds;
    std::size_t want;
  };
  // In the four-tries row the break goes 40, 32, 23, 14, 5. In the last row, 8 lines counted
  // before break 2 would take it below zero, so it stops at start + 1.
  const std::vector<Case> cases = {
      {"between paragraphs", paragraphs({3, 3}), 0, 3, {2, 2}, 3},
      {"at the page's second line", paragraphs({6}), 0, 1, {2, 2}, 1},
      {"before the page's start", paragraphs({6}), 3, 2, {2, 2}, 4},
      {"at the end stands", paragraphs({6}), 0, 6, {2, 2}, 6},
      {"enough on both sides", paragraphs({6}), 0, 3, {2, 2}, 3},
      {"an orphan moves its paragraph", paragraphs({3, 4}), 0, 4, {2, 2}, 3},
      {"a widow pulls lines over", paragraphs({3, 4}), 0, 6, {2, 2}, 5},
      {"never back to the page's first line", paragraphs({5}), 2, 4, {2, 2}, 3},
      // Paragraphs of three lines against five-after: every try lands in an
      // earlier paragraph with one line after the break. The fifth try would
      // go below the page start; four tries keep 5.
      {"four tries at most", paragraphs(std::vector<std::size_t>(17, 3)), 0, 40, {1, 10}, 5},
      {"inconsistent places do not wrap around", {{0, 0}, {0, 7}, {0, 8}}, 0, 2, {10, 2}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pull_back(c.places, c.start, c.brk, c.thresholds), c.want);
  }
}

}  // namespace
}  // namespace typeset::flow
