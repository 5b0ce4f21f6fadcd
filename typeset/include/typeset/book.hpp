// The engine's two jobs: a print-ready PDF of a book (`render`) and page
// previews as PNG files (`preview`), plus the steps they share.
//
// A job takes the book document and the print style as JSON texts, the print
// resources folder (its "fonts" and "ornaments" folders) and, optionally, the
// book's bundle folder, whose "images" folder holds the pictures, chapter and
// verso art and custom ornament files under the names the two texts use. It
// is driven from the calling thread, which also makes every page callback;
// paragraphs are set and preview pages drawn on helper threads of the job
// (`Options`), and a full-book preview lays the book out on one more, all
// joined before it returns, with the same bytes for any number of them. It
// builds every font, map, cache and canvas it needs and drops them all when
// it returns: two jobs share nothing and may run at once.
//
// Failures are one message text. The JSON readers' messages get the prefixes
// "document: " and "print style: "; file errors read "{path}: {system text}"
// (for a page image, its file name instead of the path); everything else the
// engine says is passed up unchanged. A picture the PDF job has to leave out
// is a warning, not a failure; the preview leaves such pictures out silently.
// So is a character a face has no glyph for: both jobs draw it as that
// face's missing-glyph box, and the PDF job names it.
//
// Units: points (1/72 inch) everywhere except picture sizes, in pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "typeset/doc.hpp"
#include "typeset/font.hpp"
#include "typeset/layout/geometry.hpp"
#include "typeset/layout/sections.hpp"
#include "typeset/pdf.hpp"
#include "typeset/result.hpp"

namespace typeset::book {

// The page geometry a preview reports, for drawing trim, safe-area and margin
// guides over the page images. Points.
struct Sheet {
  double width = 0;  // the sheet: trim plus bleed
  double height = 0;
  double trim_width = 0;
  double trim_height = 0;
  double inside = 0;  // margins after raising
  double outside = 0;
  double top = 0;
  double bottom = 0;
  double safe_gutter = 0;  // safe distance from the binding edge for the page count
  double safe_edge = 0;    // safe distance from the other edges

  bool operator==(const Sheet&) const = default;
};

// The sheet of a book of `pages` pages with geometry `g`: the eight figures of
// the geometry, a safe gutter of 3/8 in plus 1/8 in per gutter class (27 to 63
// points), and a safe edge of 1/4 in, or 3/8 in when the sheet has bleed.
Sheet sheet(const layout::Geometry& g, std::size_t pages);

// What a preview drew: the book's page count, the file names written in
// drawing order (a page listed twice is named twice; after a restart, only
// those of the last setting), and the sheet.
struct Pages {
  std::size_t count = 0;
  std::vector<std::string> names{};
  Sheet sheet{};
};

// One report of a preview as it runs: a page image written, or a restart.
struct Drawn {
  // The book's page count; none while the book is still being laid out.
  std::optional<std::size_t> count{};
  std::size_t page = 0;  // from 1; 0 in a restart
  std::string name{};    // the file written; empty in a restart
  // The book is being set again (its page count fell into another gutter
  // class): the pages reported before are void and come again from the
  // first.
  bool restart = false;

  bool operator==(const Drawn&) const = default;
};

// Called after each page image is written, and for each restart, on the
// job's thread. It cannot fail the job: whatever it throws is dropped.
using PageCallback = std::function<void(const Drawn&)>;

// The file name of page `n`'s image: "page-" and n in decimal, zero-padded to
// at least five digits, ".png" ("page-00007.png", "page-123456.png").
std::string page_name(std::size_t n);

// The eight face keys of a book, always in this order: Body roman, italic,
// bold, bold italic, then Initial, Chapter, Part and Title (upright, regular).
std::array<doc::Style, 8> wanted_faces();

// Where the face file of `style` lies: resources/fonts/ and the file named by
// the look's face id for the style's role.
std::filesystem::path face_path(const doc::PrintStyle& style,
                                const std::filesystem::path& resources,
                                const doc::Style& face);

// The preview's faces. A face file that is missing, or that holds no font the
// shaper reads, is left out and its lookups fall back to the roman body face;
// only the roman body face is required: "{path}: {system text}" when its file
// cannot be read, "the face for {style} is not a font this can read" when it
// holds no font.
Result<font::Fonts> load_fonts(const doc::PrintStyle& style,
                               const std::filesystem::path& resources);

// The pixel sizes of the book's pictures, read from the file headers in
// bundle/images: every image block, the book's verso and chapter art, and
// each chapter's own art and verso. A name that is empty, is not a plain file
// name, or whose header does not read is left out. Empty without a bundle.
layout::PictureSizes picture_sizes(std::span<const doc::Block> blocks,
                                   const doc::PrintStyle& style,
                                   const std::optional<std::filesystem::path>& bundle);

// One warning for each face and character that the pages draw without a
// glyph, in page order: "{face} has no glyph for “{c}” (U+{hex}), first on
// page {n}.", the face by its own family and style name ("EB Garamond",
// "Inter Italic"), n counting the pages from 1. Such a character prints as
// the face's missing-glyph box, as it shows in the previews; no other face
// stands in for it.
std::vector<std::string> missing_glyphs(std::span<const pdf::Canvas> pages,
                                        const font::Fonts& fonts);

// How a job may use the machine. `threads`: how many threads draw preview
// pages and set paragraphs; 0 for one per core, at most 8. Every count gives
// the same bytes.
struct Options {
  unsigned threads = 0;
};

// The thread count `options` stands for.
unsigned thread_count(const Options& options);

// The PDF job: the whole book as the bytes of one PDF file. Pictures it has
// to leave out, and then the characters a face has no glyph for
// (`missing_glyphs`), are appended to `warnings`; a face the PDF could not embed is
// reported on standard error as "typeset: could not embed [...]". Writes no
// file.
Result<std::vector<std::uint8_t>> render(std::string_view document,
                                         std::string_view print_style,
                                         const std::filesystem::path& resources,
                                         const std::optional<std::filesystem::path>& bundle,
                                         std::vector<std::string>& warnings,
                                         const Options& options = {});

// The preview job: draws the pages listed in `wanted` (numbers from 1; empty
// for every page; numbers outside the book are skipped, repeats drawn again)
// at `ppi` pixels per inch into dir/page_name(n), calling `on_page` after each
// file is written. Files written before a failure stay.
//
// With `wanted` empty the pages come while the book is still being laid out:
// each page as soon as it is final for the current layout pass (the pages
// before the contents at once, every page of a book without contents), with
// no count until the layout is done; then the rest, with the count. When the
// book has to be set a second time, a restart is reported and the pages come
// again from page 1. Pages come in page order within each setting, and all
// reports before the job returns; the last setting's pages are the book's.
Result<Pages> preview(std::string_view document,
                      std::string_view print_style,
                      const std::filesystem::path& resources,
                      const std::optional<std::filesystem::path>& bundle,
                      double ppi,
                      std::span<const std::size_t> wanted,
                      const std::filesystem::path& dir,
                      const PageCallback& on_page,
                      const Options& options = {});

// Creates or replaces the file `path` with `bytes` through a temporary file
// beside it and a rename, so that a failed write never leaves a partial file
// at `path` (and an existing file stays as it was). Failure: the operating
// system's error text alone; the caller puts the path in front.
Result<Done> replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace typeset::book
