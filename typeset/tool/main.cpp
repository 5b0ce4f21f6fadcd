// quillmere-typeset: sets a book from the command line.
//
//   quillmere-typeset render DOC.json STYLE.json --resources DIR [--bundle DIR]
//                     --out FILE.pdf
//   quillmere-typeset preview DOC.json STYLE.json --resources DIR [--bundle DIR]
//                     --ppi N [--pages 1,2,5] --dir DIR
//
// `render` writes the PDF (whole, through a temporary file and a rename) and
// prints each warning on standard error as "warning: ...". `preview` writes
// one PNG per page into DIR and prints each file name on standard output as
// it is written. A failure prints "quillmere-typeset: " and the engine's
// message on standard error and exits with 1; a wrong command line prints the
// usage and exits with 2.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "typeset/book.hpp"
#include "typeset/files.hpp"

namespace {

namespace fs = std::filesystem;
using namespace typeset;

constexpr int exit_failed = 1;
constexpr int exit_usage = 2;

constexpr std::string_view usage_text =
    "usage:\n"
    "  quillmere-typeset render DOC.json STYLE.json --resources DIR [--bundle DIR] --out "
    "FILE.pdf\n"
    "  quillmere-typeset preview DOC.json STYLE.json --resources DIR [--bundle DIR] --ppi N\n"
    "                    [--pages 1,2,5] --dir DIR\n";

struct Options {
  std::string command;
  std::string document;
  std::string style;
  std::optional<std::string> resources;
  std::optional<std::string> bundle;
  std::optional<std::string> out;
  std::optional<std::string> ppi;
  std::optional<std::string> pages;
  std::optional<std::string> dir;
};

void print(std::FILE* to, std::string_view text) { std::fwrite(text.data(), 1, text.size(), to); }

int usage(std::string_view problem) {
  print(stderr, "quillmere-typeset: ");
  print(stderr, problem);
  print(stderr, "\n");
  print(stderr, usage_text);
  return exit_usage;
}

int failed(std::string_view message) {
  print(stderr, "quillmere-typeset: ");
  print(stderr, message);
  print(stderr, "\n");
  return exit_failed;
}

// Reads the command line; the message says what is wrong with it.
std::optional<std::string> parse(int argc, char** argv, Options& o) {
  std::vector<std::string_view> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::optional<std::string>* slot = nullptr;
    if (arg == "--resources")
      slot = &o.resources;
    else if (arg == "--bundle")
      slot = &o.bundle;
    else if (arg == "--out")
      slot = &o.out;
    else if (arg == "--ppi")
      slot = &o.ppi;
    else if (arg == "--pages")
      slot = &o.pages;
    else if (arg == "--dir")
      slot = &o.dir;
    if (slot != nullptr) {
      if (i + 1 >= argc) return std::string(arg) + " needs a value";
      if (*slot) return std::string(arg) + " is given twice";
      *slot = argv[++i];
    } else if (arg.size() > 1 && arg.front() == '-') {
      return "unknown option " + std::string(arg);
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 3) return std::string("a command and two JSON files are needed");
  o.command = positional[0];
  o.document = positional[1];
  o.style = positional[2];
  if (o.command != "render" && o.command != "preview") {
    return "unknown command " + o.command;
  }
  if (!o.resources) return std::string("--resources is needed");
  const bool render = o.command == "render";
  if (render && !o.out) return std::string("render needs --out");
  if (render && (o.ppi || o.pages || o.dir))
    return std::string("--ppi, --pages and --dir are for preview");
  if (!render && (!o.ppi || !o.dir)) return std::string("preview needs --ppi and --dir");
  if (!render && o.out) return std::string("--out is for render");
  return std::nullopt;
}

std::optional<double> read_ppi(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "1,2,5" as page numbers; none when any part is not a whole number.
std::optional<std::vector<std::size_t>> read_pages(std::string_view text) {
  std::vector<std::size_t> pages;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    std::size_t n = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    pages.push_back(n);
    if (comma == std::string_view::npos) return pages;
    text.remove_prefix(comma + 1);
  }
}

Result<std::string> read_text(const std::string& path) {
  Result<std::vector<std::uint8_t>> bytes = files::read_bytes(path);
  if (!bytes) return fail(path + ": " + bytes.error());
  return std::string(bytes.value().begin(), bytes.value().end());
}

int run(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    print(stdout, usage_text);
    return 0;
  }
  Options o;
  if (const std::optional<std::string> problem = parse(argc, argv, o)) return usage(*problem);

  Result<std::string> document = read_text(o.document);
  if (!document) return failed(document.error());
  Result<std::string> style = read_text(o.style);
  if (!style) return failed(style.error());
  const fs::path resources(*o.resources);
  std::optional<fs::path> bundle;
  if (o.bundle) bundle = fs::path(*o.bundle);

  if (o.command == "render") {
    std::vector<std::string> warnings;
    Result<std::vector<std::uint8_t>> pdf =
        book::render(document.value(), style.value(), resources, bundle, warnings);
    if (!pdf) return failed(pdf.error());
    for (const std::string& warning : warnings) {
      print(stderr, "warning: " + warning + "\n");
    }
    Result<Done> written = book::replace_file(*o.out, pdf.value());
    if (!written) return failed(*o.out + ": " + written.error());
    return 0;
  }

  const std::optional<double> ppi = read_ppi(*o.ppi);
  if (!ppi) return usage("--ppi must be a number");
  std::vector<std::size_t> pages;
  if (o.pages) {
    std::optional<std::vector<std::size_t>> list = read_pages(*o.pages);
    if (!list) return usage("--pages must be page numbers separated by commas");
    pages = std::move(*list);
  }
  // Each file as it is written; a page set again is listed again.
  auto on_page = [](const book::Drawn& drawn) {
    if (drawn.restart) return;
    print(stdout, drawn.name + "\n");
    std::fflush(stdout);
  };
  Result<book::Pages> drawn = book::preview(document.value(), style.value(), resources, bundle,
                                            *ppi, pages, fs::path(*o.dir), on_page);
  if (!drawn) return failed(drawn.error());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    return failed(e.what());
  }
}
