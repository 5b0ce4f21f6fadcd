// The layout pass and the two-pass driver.
//
// A pass computes the geometry for an assumed page count, walks the blocks
// into sections, renders them, and inserts the contents pages. The contents
// list page numbers, and inserting the contents moves every page after it,
// so the entries are collected first, the contents pages counted, and then
// set for their final place: the binding margin of each contents page
// follows whether it lands on a recto or a verso. Their place is after the
// pages the front sections actually produced (a preface may run to several
// pages, a blank matter item to none), before the first chapter or part.
// Page numbers restart at that chapter or part, so inserting the contents
// there changes no number the contents print.
//
// The walk hands each section to page rendering as soon as it is closed, so
// the pages before the contents (all pages, without contents) are final for
// the pass long before the pass ends, and can be told at once. How many
// contents pages there will be is not known before the last chapter is
// laid out (an entry's line wraps by its page number's width), so the pages
// from the contents on wait for the end of the pass.
//
// The driver compares the gutter class of the estimate with that of the
// real page count. When they differ but both counts still give the same
// geometry (no automatic gutter, or a gutter class that a wider set-up
// margin swallows), a second pass would reproduce the first exactly and is
// skipped.
#include <algorithm>
#include <iterator>
#include <utility>

#include "typeset/layout/contents.hpp"
#include "typeset/layout/pass.hpp"
#include "typeset/layout/render.hpp"

namespace typeset::layout {

Result<Book> pass(const doc::Document& document,
                  const doc::PrintStyle& style,
                  font::Fonts& fonts,
                  std::size_t pages,
                  const ornament::Ornaments& ornaments,
                  const PictureSizes& pictures,
                  unsigned threads,
                  const Progress* progress) {
  auto geometry = layout::geometry(style, pages);
  if (!geometry) return geometry.failure();
  const Geometry& g = geometry.value();
  if (progress != nullptr && progress->pass) progress->pass(g);

  Pager pager(fonts, g, document, style.leading, style.indent_em, ornaments, pictures);
  // Without contents nothing is ever inserted, so every page settles as it
  // is made.
  const bool contents = style.contents;
  std::size_t told = 0;
  walk_into(document, style, fonts, g, ornaments, pictures, threads, [&](Section section) {
    pager.add(section);
    if (progress == nullptr || !progress->page) return;
    const std::size_t settled = contents ? pager.before_contents() : pager.pages().size();
    for (; told < settled; ++told) progress->page(pager.take(told));
  });
  Rendered rendered = pager.finish();
  Book book{.pages = std::move(rendered.pages), .geometry = g, .passes = 1};
  // Entries always make contents pages, and how many does not move their
  // place, so they are set once, for where they go.
  if (!contents || rendered.entries.empty()) return book;

  const std::size_t at = std::min(rendered.front, book.pages.size());
  std::vector<pdf::Canvas> contents_pages = set_contents(rendered.entries, style, fonts, g, at);
  book.pages.insert(book.pages.begin() + static_cast<std::ptrdiff_t>(at),
                    std::make_move_iterator(contents_pages.begin()),
                    std::make_move_iterator(contents_pages.end()));
  return book;
}

Result<Book> lay_out(const doc::Document& document,
                     const doc::PrintStyle& style,
                     font::Fonts& fonts,
                     const ornament::Ornaments& ornaments,
                     const PictureSizes& pictures,
                     unsigned threads,
                     const Progress* progress) {
  const std::size_t estimate = std::max<std::size_t>(document.word_count / 300, 24);
  auto first = pass(document, style, fonts, estimate, ornaments, pictures, threads, progress);
  if (!first) return first;
  const std::size_t real = first.value().pages.size();
  if (gutter_class(real) == word_gutter_class(document.word_count)) return first;
  // The trim read for the first pass, so this cannot fail.
  const auto again = geometry(style, real);
  if (again && again.value() == first.value().geometry) return first;

  auto second = pass(document, style, fonts, real, ornaments, pictures, threads, progress);
  if (second) second.value().passes = 2;
  return second;
}

}  // namespace typeset::layout
