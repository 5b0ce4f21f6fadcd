// The book benchmark's stage report: the generated novel set to PDF and to a
// full preview, one stage at a time, with seconds per stage, pages per second
// and the peak memory of the process. scripts/bench.sh runs each mode in its
// own process (pinned to one core), so each peak belongs to one job.
//
//   typeset_book_stages write DIR                write DIR/novel.json, DIR/style.json
//   typeset_book_stages pdf DIR RESOURCES [THREADS]  the PDF job, stage by stage
//   typeset_book_stages preview DIR RESOURCES PPI [THREADS]
//                                                the preview job, every page
//
// The stages are the job's own steps called one by one, so their sum is the
// job; the whole jobs are timed through quillmere-typeset as well. The
// preview's first page is timed on the job as one call, since its pages are
// delivered while the book is still being laid out.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "book_draw.hpp"
#include "novel.hpp"
#include "typeset/book.hpp"
#include "typeset/files.hpp"
#include "typeset/layout/pass.hpp"
#include "typeset/ornament.hpp"
#include "typeset/pdf/writer.hpp"
#include "typeset/raster.hpp"

namespace {

namespace fs = std::filesystem;
using namespace typeset;
using Clock = std::chrono::steady_clock;

class Stages {
 public:
  void mark(const char* stage) {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - last_).count();
    total_ += seconds;
    std::printf("  %-22s %8.3f s\n", stage, seconds);
    last_ = now;
  }
  double total() const { return total_; }
  void restart() { last_ = Clock::now(); }

 private:
  Clock::time_point last_ = Clock::now();
  double total_ = 0;
};

double peak_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

[[noreturn]] void die(const std::string& message) {
  std::fprintf(stderr, "typeset_book_stages: %s\n", message.c_str());
  std::exit(1);
}

struct Job {
  doc::Document document;
  doc::PrintStyle style;
  std::vector<pdf::FaceFile> faces;
  std::optional<font::Fonts> fonts;
  ornament::Ornaments ornaments;
  layout::PictureSizes sizes;
  layout::Book book;
  layout::Geometry geometry;
};

// The steps both jobs share, up to the page geometry.
Job lay_out(const fs::path& dir, const fs::path& resources, unsigned threads, Stages& stages) {
  Job job;
  const std::string document = read_text(dir / "novel.json");
  const std::string style = read_text(dir / "style.json");
  stages.restart();
  Result<doc::Document> d = doc::read_document(document);
  Result<doc::PrintStyle> s = doc::read_print_style(style);
  if (!d || !s) die("the novel does not read");
  job.document = std::move(d).value();
  job.style = std::move(s).value();
  stages.mark("read texts");

  job.fonts.emplace(job.style.body_pt);
  for (const doc::Style& face : book::wanted_faces()) {
    Result<std::vector<std::uint8_t>> bytes =
        files::read_bytes(book::face_path(job.style, resources, face));
    if (!bytes) continue;
    job.fonts->add(face, bytes.value());
    job.faces.emplace_back(face, std::move(bytes).value());
  }
  stages.mark("faces");
  job.ornaments = ornament::load_all(resources / "ornaments");
  stages.mark("ornaments");
  job.sizes = book::picture_sizes(job.document.blocks, job.style, std::nullopt);
  stages.mark("picture sizes");

  Result<layout::Book> laid =
      layout::lay_out(job.document, job.style, *job.fonts, job.ornaments, job.sizes, threads);
  if (!laid) die(laid.error());
  job.book = std::move(laid).value();
  Result<layout::Geometry> g = layout::geometry(job.style, job.book.pages.size());
  if (!g) die(g.error());
  job.geometry = g.value();
  stages.mark(job.book.passes == 2 ? "layout (two passes)" : "layout (one pass)");
  return job;
}

int write_novel(const fs::path& dir) {
  const quill_bench::Novel n = quill_bench::novel();
  fs::create_directories(dir);
  std::ofstream(dir / "novel.json", std::ios::binary) << n.document;
  std::ofstream(dir / "style.json", std::ios::binary) << n.print_style;
  std::printf("novel: %zu words, %zu chapters in %zu parts, %zu bytes of JSON\n", n.words,
              n.chapters, n.parts, n.document.size());
  return 0;
}

int pdf_job(const fs::path& dir, const fs::path& resources, unsigned threads) {
  std::printf("PDF job, %u thread(s)\n", threads);
  Stages stages;
  Job job = lay_out(dir, resources, threads, stages);
  pdf::Writer::Made made = pdf::Writer::make(job.faces, job.geometry.width, job.geometry.height);
  job.faces.clear();
  Result<std::vector<std::uint8_t>> bytes =
      made.writer.write(job.book.pages, job.document.title, job.document.author, threads);
  if (!bytes) die(bytes.error());
  stages.mark("PDF writer");
  const std::size_t pages = job.book.pages.size();
  std::printf("  %-22s %8.3f s  (%zu pages, %.1f pages/s, %.1f MB of PDF)\n", "total",
              stages.total(), pages, static_cast<double>(pages) / stages.total(),
              static_cast<double>(bytes.value().size()) / 1e6);
  std::printf("  %-22s %8.1f MB\n", "peak memory", peak_mb());
  return 0;
}

// The whole preview job as the program calls it, every page: when the
// first page was delivered (a page of a first pass that a restart then
// voids included), when the first page of the setting that stands was,
// and the whole job.
void streamed_preview(const fs::path& dir,
                      const fs::path& resources,
                      double ppi,
                      unsigned threads) {
  const std::string document = read_text(dir / "novel.json");
  const std::string style = read_text(dir / "style.json");
  const fs::path pages_dir = dir / "streamed";
  fs::create_directories(pages_dir);
  const Clock::time_point start = Clock::now();
  auto since = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  std::optional<double> first;
  std::optional<double> first_final;
  std::size_t restarts = 0;
  const book::PageCallback on_page = [&](const book::Drawn& drawn) {
    if (drawn.restart) {
      ++restarts;
      first_final.reset();
      return;
    }
    if (!first) first = since();
    if (!first_final) first_final = since();
  };
  Result<book::Pages> pages = book::preview(document, style, resources, std::nullopt, ppi, {},
                                            pages_dir, on_page, book::Options{.threads = threads});
  if (!pages) die(pages.error());
  const double total = since();
  std::printf("  %-22s %8.3f s after the call\n", "first page", first.value_or(0));
  std::printf("  %-22s %8.3f s after the call (%zu restart(s))\n", "first final page",
              first_final.value_or(0), restarts);
  std::printf("  %-22s %8.3f s  (%zu pages)\n", "whole job", total, pages.value().count);
}

int preview_job(const fs::path& dir, const fs::path& resources, double ppi, unsigned threads) {
  std::printf("Preview job at %g ppi, %u thread(s)\n", ppi, threads);
  Stages stages;
  Job job = lay_out(dir, resources, threads, stages);
  const double before_drawing = stages.total();
  const fs::path pages_dir = dir / "pages";
  fs::create_directories(pages_dir);
  const raster::Pictures pictures;
  std::vector<std::size_t> list(job.book.pages.size());
  for (std::size_t i = 0; i < list.size(); ++i) list[i] = i + 1;
  const book::PageCallback on_page;
  Result<std::vector<std::string>> names =
      book::draw_pages(book::Drawing{.canvases = job.book.pages,
                                     .fonts = *job.fonts,
                                     .pictures = pictures,
                                     .width = job.geometry.width,
                                     .height = job.geometry.height,
                                     .ppi = ppi,
                                     .list = list,
                                     .dir = pages_dir,
                                     .on_page = on_page,
                                     .threads = threads});
  if (!names) die(names.error());
  stages.mark("draw and write pages");
  const std::size_t n = names.value().size();
  const double drawing = stages.total() - before_drawing;
  std::printf("  %-22s %8.3f s  (%zu pages)\n", "total", stages.total(), n);
  std::printf("  %-22s %8.1f pages/s after layout\n", "drawing", static_cast<double>(n) / drawing);
  std::printf("  %-22s %8.1f MB\n", "peak memory", peak_mb());
  std::printf("The job as one call, pages delivered while the book is laid out\n");
  streamed_preview(dir, resources, ppi, threads);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "write") return write_novel(args[1]);
  // The thread count: the last argument when given, else one per core the
  // process may use.
  auto threads = [&](std::size_t at) {
    return args.size() > at ? static_cast<unsigned>(std::stoul(args[at])) : book::thread_count({});
  };
  if ((args.size() == 3 || args.size() == 4) && args[0] == "pdf") {
    return pdf_job(args[1], args[2], threads(3));
  }
  if ((args.size() == 4 || args.size() == 5) && args[0] == "preview") {
    return preview_job(args[1], args[2], std::stod(args[3]), threads(4));
  }
  std::fprintf(stderr,
               "usage: typeset_book_stages write DIR | pdf DIR RESOURCES [THREADS] | "
               "preview DIR RESOURCES PPI [THREADS]\n");
  return 2;
}
