// Whole jobs on the generated 100,000-word novel: the PDF (both layout passes
// included) and preview pages at 96 ppi, drawn after one layout.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "novel.hpp"
#include "typeset/book.hpp"
#include "typeset/files.hpp"
#include "typeset/layout/pass.hpp"
#include "typeset/ornament.hpp"
#include "typeset/raster.hpp"

namespace {

namespace fs = std::filesystem;
using namespace typeset;

// Built on the first call and shared by both benchmarks. Each calls it before its timed loop, so
// generating the text is not measured.
const quill_bench::Novel& the_novel() {
  static const quill_bench::Novel n = quill_bench::novel();
  return n;
}

void render_novel(benchmark::State& state) {
  const quill_bench::Novel& n = the_novel();
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Fresh for each run, so warnings do not pile up across iterations.
    std::vector<std::string> warnings;
    // Takes the raw JSON texts, so parsing them is part of the measured time, unlike in the
    // preview benchmark below.
    Result<std::vector<std::uint8_t>> pdf =
        book::render(n.document, n.print_style, QUILL_RESOURCES, std::nullopt, warnings);
    if (!pdf) {
      state.SkipWithError(pdf.error().c_str());
      return;
    }
    bytes = pdf.value().size();
  }
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
  state.counters["words"] = static_cast<double>(n.words);
}
// A fixed count replaces the library's own search for one.
BENCHMARK(render_novel)->Unit(benchmark::kSecond)->Iterations(3);

// Drawing and encoding pages at 96 ppi with one cache for the whole job, as
// the preview does; items are pages.
void preview_pages(benchmark::State& state) {
  const quill_bench::Novel& n = the_novel();
  const doc::Document document = doc::read_document(n.document).value();
  const doc::PrintStyle style = doc::read_print_style(n.print_style).value();
  Result<font::Fonts> fonts = book::load_fonts(style, QUILL_RESOURCES);
  if (!fonts) {
    state.SkipWithError(fonts.error().c_str());
    return;
  }
  const ornament::Ornaments ornaments = ornament::load_all(fs::path(QUILL_RESOURCES) / "ornaments");
  // The empty last argument holds the picture sizes, matching the empty picture set used for
  // drawing.
  Result<layout::Book> book = layout::lay_out(document, style, fonts.value(), ornaments, {});
  if (!book) {
    state.SkipWithError(book.error().c_str());
    return;
  }
  const std::vector<pdf::Canvas>& pages = book.value().pages;
  const layout::Geometry& g = book.value().geometry;
  // Kept outside the loop, so later pages can reuse what earlier ones put in it.
  raster::Cache cache;
  const raster::Pictures pictures;
  std::size_t next = 0;
  for (auto _ : state) {
    Result<std::vector<std::uint8_t>> png =
        raster::page(pages[next], fonts.value(), pictures, cache, g.width, g.height, 96);
    benchmark::DoNotOptimize(png);
    // The library picks the iteration count, which may exceed the page count, so drawing wraps to
    // the first page after the last. This needs a book of at least one page.
    next = (next + 1) % pages.size();
  }
  // One iteration draws one page, so the reported items per second are pages per second.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.counters["book_pages"] = static_cast<double>(pages.size());
}
BENCHMARK(preview_pages)->Unit(benchmark::kMillisecond);

}  // namespace
