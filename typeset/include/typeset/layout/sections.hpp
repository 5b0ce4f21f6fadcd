// Layout sections: the book's blocks walked into runs of pages.
//
// A section is one run of pages that opens with its own furniture (a
// chapter opener, a part page, a full-page picture, the title page, a front
// or back matter page, or nothing) and holds its own set lines and the print
// style it is drawn with. The walk decides what every block becomes: which
// blocks open a section, how wide each paragraph's lines are, which
// paragraphs are indented, where extra space goes, and how scene breaks,
// lists, quotes, verse, pictures and drop caps are built. Page rendering
// then cuts the sections into pages and draws them.
//
// Units: points, except `Line::space_before`, in em.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "typeset/doc.hpp"
#include "typeset/flow.hpp"
#include "typeset/font.hpp"
#include "typeset/layout/geometry.hpp"
#include "typeset/layout/paragraph.hpp"
#include "typeset/ornament.hpp"

namespace typeset::layout {

// A picture's size in pixels as its file header gives it.
struct PictureSize {
  double width = 0;
  double height = 0;

  bool operator==(const PictureSize&) const = default;
};

// The job's picture sizes by the name the book uses for each. Ordered, so
// that everything walking it (embedding, warnings) does so in a fixed order.
using PictureSizes = std::map<std::string, PictureSize, std::less<>>;

// The size of a picture the layout can place: null when the name is not in
// the map or either side is not a positive finite number, so that no height
// or line count is ever divided out of a zero.
const PictureSize* find_picture(const PictureSizes& pictures, std::string_view name);

// What opens a section. Alternatives in this order: chapter, part, picture
// page, title page, matter item, plain pages.
struct Furniture {
  // Opened by a chapter break.
  struct Chapter {
    std::string heading{};
    std::string subheading{};  // "" for none
    bool operator==(const Chapter&) const = default;
  };
  // Opened by a part break.
  struct Part {
    std::string text{};
    bool operator==(const Part&) const = default;
  };
  // A picture on a page of its own.
  struct Picture {
    std::string name{};
    bool operator==(const Picture&) const = default;
  };
  struct TitlePage {
    std::string title{};
    std::string author{};
    bool operator==(const TitlePage&) const = default;
  };
  // A front or back matter page; page rendering gives the kind its meaning.
  struct Matter {
    std::optional<std::string> kind{};
    std::string title{};
    bool operator==(const Matter&) const = default;
  };
  // Body pages that continue without an opener: the book's first section
  // and the one after a full-page picture. Empty, it is never rendered.
  struct Plain {
    bool operator==(const Plain&) const = default;
  };

  using Kind = std::variant<Chapter, Part, Picture, TitlePage, Matter, Plain>;
  Kind kind = Plain{};

  bool operator==(const Furniture&) const = default;
};

// One run of pages. `places` has one entry per line, in the same order:
// page rendering relies on it.
struct Section {
  Furniture furniture{};
  std::vector<Line> lines{};
  std::vector<flow::Place> places{};
  // The style the section is drawn with; for a chapter, the book's style
  // with the chapter's overrides applied.
  doc::PrintStyle style{};

  bool operator==(const Section&) const = default;
};

// The drop cap of a chapter's first paragraph.
struct Initial {
  // The paragraph's first letter, with the opening quotation marks before
  // it: the initial holds both.
  std::string letter{};
  font::Shaped shaped{};         // the letter in the Initial face at `size`
  std::vector<doc::Run> runs{};  // the paragraph with the letter taken away
  double drop = 0;               // how far its baseline lies below the first line's
  double size = 0;               // its font size
  std::size_t lines = 0;         // how many lines are set beside it
  double gap = 0;                // between the letter and the text beside it

  bool operator==(const Initial&) const = default;
};

// Closes the current section and opens the next with `furniture`. A current
// section with lines, or with furniture other than plain, is moved to the
// end of `sections`, and the new one starts without lines under a copy of
// its style; an empty plain section is simply reused.
void open(std::vector<Section>& sections, Section& current, Furniture furniture);

// Walks the document's blocks into sections, in order, setting every
// paragraph. `style` is the job's print style, `geometry` gives the measure
// and the page the drop caps must fit. Empty plain sections are left out;
// every other section is kept, lines or not. Nothing fails: a picture not
// in `pictures` is left out (a full-page picture still opens its section),
// an ornament that is no built-in falls back to the scene break's text.
// With more than one thread the paragraphs are set ahead on that many
// threads; the sections are the same for every count.
std::vector<Section> walk(const doc::Document& document,
                          const doc::PrintStyle& style,
                          font::Fonts& fonts,
                          const Geometry& geometry,
                          const ornament::Ornaments& ornaments,
                          const PictureSizes& pictures,
                          unsigned threads = 1);

// The same walk, handing each section to `take` as soon as it is closed
// rather than collecting them, so that pages can be made of the first
// sections while later paragraphs are still being set. `take` runs on the
// calling thread, in order.
void walk_into(const doc::Document& document,
               const doc::PrintStyle& style,
               font::Fonts& fonts,
               const Geometry& geometry,
               const ornament::Ornaments& ornaments,
               const PictureSizes& pictures,
               unsigned threads,
               const std::function<void(Section)>& take);

}  // namespace typeset::layout
