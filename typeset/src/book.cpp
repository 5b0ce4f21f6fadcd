// The two jobs of the engine, step by step.
//
// Both jobs read the two JSON texts, gather the faces, the ornaments and the
// picture sizes, lay the book out (once, or twice when the page count moves
// the book into another gutter class) and compute the page geometry for the
// final page count. The PDF job then embeds faces and pictures and writes
// every page; the preview decodes only the pictures of the pages it draws and
// writes one PNG file per listed page.
//
// Where the two differ, on purpose:
//  - Faces: the PDF job reads every face file first and fails on one that
//    holds no font, naming its face key, since a book printed in a fallback
//    face is a wrong book. The preview takes what it can read and shows the
//    rest in the roman body face. Both need the roman body face.
//  - Pictures: a picture the PDF cannot carry becomes a warning for the
//    author; a proof simply goes without it.
//
// Every name from the two texts becomes a path only through files::inside
// (or files::read_named), which refuses anything but a plain file name, so a
// book cannot make a job read or write outside its folders.
//
// Each job turns any exception (in practice std::bad_alloc on a huge book) into
// its one failure text, so nothing escapes into the caller's thread.
#include "typeset/book.hpp"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "book_draw.hpp"
#include "threads.hpp"
#include "typeset/files.hpp"
#include "typeset/layout/pass.hpp"
#include "typeset/ornament.hpp"
#include "typeset/pdf.hpp"
#include "typeset/pdf/writer.hpp"
#include "typeset/punctuation.hpp"
#include "typeset/raster.hpp"

namespace typeset::book {

namespace {

namespace fs = std::filesystem;

// The folders inside the resources and bundle folders.
constexpr std::string_view fonts_folder = "fonts";
constexpr std::string_view ornaments_folder = "ornaments";
constexpr std::string_view images_folder = "images";

const doc::Style roman_body{};

// The look's face id for a role.
const std::string& face_id(const doc::PrintStyle& style, doc::Role role) {
  switch (role) {
    case doc::Role::Initial:
      return style.look.chapter.drop_cap_font_id;
    case doc::Role::Chapter:
      return style.look.chapter.font_id;
    case doc::Role::Part:
      return style.look.part.font_id;
    case doc::Role::Title:
      return style.look.title_page.font_id;
    case doc::Role::Body:
      break;
  }
  return style.look.body.font_id;
}

std::string file_error(const fs::path& path, const std::string& text) {
  return path.string() + ": " + text;
}

std::string not_a_font(const doc::Style& face) {
  return "the face for " + doc::debug_text(face) + " is not a font this can read";
}

// The built-in ornaments, then each custom ornament file of the bundle under
// its file name, replacing an entry of the same name. A custom file that
// cannot be read or is not UTF-8 text is left out silently: the layout then
// draws nothing in its place.
ornament::Ornaments load_ornaments(const doc::PrintStyle& style,
                                   const fs::path& resources,
                                   const std::optional<fs::path>& bundle) {
  ornament::Ornaments ornaments = ornament::load_all(resources / ornaments_folder);
  if (!bundle) return ornaments;
  const fs::path images = *bundle / images_folder;
  for (const doc::CustomOrnament* custom :
       {&style.custom_ornaments.scene, &style.custom_ornaments.chapter,
        &style.custom_ornaments.part}) {
    if (custom->file.empty()) continue;
    Result<std::vector<std::uint8_t>> bytes = files::read_named(images, custom->file);
    if (!bytes) continue;
    const std::string_view text(reinterpret_cast<const char*>(bytes.value().data()),
                                bytes.value().size());
    if (!punctuation::valid_utf8(text)) continue;
    ornaments.insert_or_assign(custom->file, ornament::parse(text));
  }
  return ornaments;
}

struct Read {
  doc::Document document;
  doc::PrintStyle style;
};

Result<Read> read_texts(std::string_view document, std::string_view print_style) {
  Result<doc::Document> d = doc::read_document(document);
  if (!d) return fail("document: " + d.error());
  Result<doc::PrintStyle> s = doc::read_print_style(print_style);
  if (!s) return fail("print style: " + s.error());
  return Read{std::move(d).value(), std::move(s).value()};
}

// What the layout makes of a book, and the geometry its pages were laid out
// with.
struct Laid {
  std::vector<pdf::Canvas> canvases;
  layout::Geometry geometry;
};

Result<Laid> lay_out_book(const Read& texts,
                          font::Fonts& fonts,
                          const ornament::Ornaments& ornaments,
                          const layout::PictureSizes& sizes,
                          unsigned threads,
                          const layout::Progress* progress = nullptr) {
  Result<layout::Book> book =
      layout::lay_out(texts.document, texts.style, fonts, ornaments, sizes, threads, progress);
  if (!book) return book.failure();
  // The sheet and the drawing use the geometry of the pass whose pages come
  // back. Recomputing it from the final page count could name another gutter
  // class than the one the pages were set in, when the second pass's page
  // count crosses a tier again.
  return Laid{std::move(book.value().pages), book.value().geometry};
}

// The message a job gives for an exception: running out of memory is the one
// an author can act on, so it is said in words.
std::string exception_text(const std::exception& e) {
  std::string text = "the typesetter did not finish: ";
  if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) {
    return text + "there was not enough memory to set the book";
  }
  return text + e.what();
}

// Every picture the book names, each once, in the order the book names them:
// the image blocks, the verso art, the chapter art and the chapters' own art.
std::vector<std::string> picture_names(std::span<const doc::Block> blocks,
                                       const doc::PrintStyle& style) {
  std::vector<std::string> names;
  std::set<std::string, std::less<>> seen;
  auto add = [&](const std::string& name) {
    if (!name.empty() && seen.insert(name).second) names.push_back(name);
  };
  for (const doc::Block& block : blocks) {
    if (const auto* image = std::get_if<doc::Block::Image>(&block.kind)) add(image->name);
  }
  add(style.chapter_verso.file);
  add(style.chapter_art.file);
  for (const doc::Block& block : blocks) {
    const auto* chapter = std::get_if<doc::Block::ChapterBreak>(&block.kind);
    if (chapter == nullptr || !chapter->overrides) continue;
    if (chapter->overrides->art) add(chapter->overrides->art->file);
    if (chapter->overrides->verso) add(chapter->overrides->verso->file);
  }
  return names;
}

// The face's own name: its family, and its style unless that is the
// regular one.
std::string face_name(FT_Face face) {
  std::string name = face->family_name != nullptr ? face->family_name : "The face";
  const std::string_view style = face->style_name != nullptr ? face->style_name : "";
  if (!style.empty() && style != "Regular") {
    name += ' ';
    name += style;
  }
  return name;
}

std::string decimal(std::size_t n) {
  char digits[24];  // any 64-bit number
  const auto r = std::to_chars(digits, digits + sizeof digits, n);
  return std::string(digits, r.ptr);
}

// "U+" and at least four upper-case hexadecimal digits.
std::string code_point(char32_t c) {
  char digits[8];
  const auto r = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(c), 16);
  std::string out = "U+";
  out.append(4 - std::min<std::size_t>(4, static_cast<std::size_t>(r.ptr - digits)), '0');
  for (const char* d = digits; d != r.ptr; ++d) {
    out += *d >= 'a' ? static_cast<char>(*d - 'a' + 'A') : *d;
  }
  return out;
}

}  // namespace

std::vector<std::string> missing_glyphs(std::span<const pdf::Canvas> pages,
                                        const font::Fonts& fonts) {
  std::vector<std::string> warnings;
  std::set<std::pair<std::string, char32_t>, std::less<>> seen;
  for (std::size_t n = 0; n < pages.size(); ++n) {
    for (const pdf::Placed& run : pages[n].placed) {
      const std::size_t count = std::min(pdf::drawn_glyphs(run), run.clusters.size());
      FT_Face face = nullptr;
      for (std::size_t i = 0; i < count; ++i) {
        if (run.glyphs[i] != 0) continue;
        if (face == nullptr) face = fonts.ft_face(run.style);
        if (face == nullptr) return warnings;
        // The glyph's characters: from its cluster to the next glyph's
        // cluster that starts later, or to the end of the text. Of these,
        // those the face has no glyph for are the ones it could not draw
        // (a mark merged into its letter's cluster may be the only one).
        const std::size_t start = run.clusters[i];
        std::size_t end = run.text.size();
        for (std::size_t j = i + 1; j < count; ++j) {
          if (run.clusters[j] > start) {
            end = std::min<std::size_t>(run.clusters[j], end);
            break;
          }
        }
        for (std::size_t at = start; at < end;) {
          const punctuation::Decoded d = punctuation::decode(run.text, at);
          at += d.length;
          // A joiner or variation selector HarfBuzz drew nothing for is no
          // character the reader misses.
          if (FT_Get_Char_Index(face, d.c) != 0 ||
              u_hasBinaryProperty(static_cast<UChar32>(d.c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) {
            continue;
          }
          std::string name = face_name(face);
          if (!seen.emplace(name, d.c).second) continue;
          std::string shown;
          punctuation::append_utf8(shown, d.c);
          warnings.push_back(name + " has no glyph for \u201c" + shown + "\u201d (" +
                             code_point(d.c) + "), first on page " + decimal(n + 1) + ".");
        }
      }
    }
  }
  return warnings;
}

namespace {

Result<std::vector<std::uint8_t>> render_job(std::string_view document,
                                             std::string_view print_style,
                                             const fs::path& resources,
                                             const std::optional<fs::path>& bundle,
                                             std::vector<std::string>& warnings,
                                             unsigned threads) {
  Result<Read> texts = read_texts(document, print_style);
  if (!texts) return texts.failure();
  const doc::PrintStyle& style = texts.value().style;

  // Every face file first, so that the writer and the shaper get the same
  // list and a face that holds no font is named before any work is done.
  std::vector<pdf::FaceFile> faces;
  for (const doc::Style& face : wanted_faces()) {
    const fs::path path = face_path(style, resources, face);
    Result<std::vector<std::uint8_t>> bytes = files::read_bytes(path);
    if (!bytes) {
      if (face == roman_body) return fail(file_error(path, bytes.error()));
      continue;
    }
    faces.emplace_back(face, std::move(bytes).value());
  }
  font::Fonts fonts(style.body_pt);
  for (const pdf::FaceFile& face : faces) {
    if (!fonts.add(face.first, face.second)) return fail(not_a_font(face.first));
  }

  const ornament::Ornaments ornaments = load_ornaments(style, resources, bundle);
  const layout::PictureSizes sizes = picture_sizes(texts.value().document.blocks, style, bundle);
  Result<Laid> laid = lay_out_book(texts.value(), fonts, ornaments, sizes, threads);
  if (!laid) return laid.failure();

  pdf::Writer::Made made =
      pdf::Writer::make(faces, laid.value().geometry.width, laid.value().geometry.height);
  // With bleed the sheet is larger than the trimmed page.
  made.writer.set_trim(laid.value().geometry.trim_width, laid.value().geometry.trim_height);
  if (!made.failed.empty()) {
    // One write, so the line stays whole beside other jobs' output.
    const std::string line = "typeset: could not embed " + doc::debug_text(made.failed) + "\n";
    std::fputs(line.c_str(), stderr);
  }
  // The writer keeps its own copies of the faces.
  faces.clear();
  faces.shrink_to_fit();

  if (bundle) {
    // Every name gets its one warning, so nothing leaves the printed book
    // unnoticed: a file that is missing or unreadable, one whose size could
    // not be read, one the writer cannot embed (anything but PNG and JPEG).
    const fs::path images = *bundle / images_folder;
    const std::string& art = style.chapter_art.file;
    for (const std::string& name : picture_names(texts.value().document.blocks, style)) {
      Result<std::vector<std::uint8_t>> bytes = files::read_named(images, name);
      if (!bytes) {
        warnings.push_back(name + " could not be read: " + bytes.error());
      } else if (!sizes.contains(name) || !made.writer.add_picture(name, bytes.value())) {
        if (name == art) {
          warnings.push_back("The chapter artwork " + name +
                             " is not a picture the typesetter can read, so the openers are set "
                             "without it.");
        } else {
          warnings.push_back(name +
                             " is not a picture the typesetter can read, so the book is set "
                             "without it.");
        }
      }
    }
  }

  const std::vector<std::string> missing = missing_glyphs(laid.value().canvases, fonts);
  warnings.insert(warnings.end(), missing.begin(), missing.end());

  return made.writer.write(laid.value().canvases, texts.value().document.title,
                           texts.value().document.author, threads);
}

// The pictures named in `names`, each read and decoded once for the job, on
// the job's threads: one after another, a book with many pictures would
// hold its first page back for every decode in turn. Which thread decodes a
// picture makes no difference to its pixels.
raster::Pictures decode_pictures(const fs::path& images,
                                 std::span<const std::string_view> names,
                                 font::Fonts& fonts,
                                 unsigned threads) {
  std::vector<std::optional<raster::Art>> arts(names.size());
  std::atomic<std::size_t> next{0};
  const auto decode_some = [&](font::Fonts&) {
    for (std::size_t i = next++; i < names.size(); i = next++) {
      Result<std::vector<std::uint8_t>> bytes = files::read_named(images, names[i]);
      if (bytes) arts[i] = raster::decode(bytes.value());
    }
  };
  run_on_threads(static_cast<unsigned>(std::min<std::size_t>(threads, names.size())), fonts,
                 decode_some);
  raster::Pictures pictures;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (arts[i]) pictures.emplace(names[i], std::move(*arts[i]));
  }
  return pictures;
}

// The names of the pictures on the pages in `list`, each once.
std::vector<std::string_view> pictures_on(std::span<const pdf::Canvas> canvases,
                                          std::span<const std::size_t> list) {
  std::vector<std::string_view> names;
  std::set<std::string_view, std::less<>> seen;
  for (const std::size_t n : list) {
    for (const pdf::Picture& picture : canvases[n - 1].pictures) {
      if (seen.insert(picture.name).second) names.push_back(picture.name);
    }
  }
  return names;
}

// What the two ways of drawing a preview share.
struct PreviewInput {
  const Read& texts;
  font::Fonts& fonts;
  const ornament::Ornaments& ornaments;
  const layout::PictureSizes& sizes;
  const std::optional<fs::path>& bundle;
  double ppi = 0;
  const fs::path& dir;
  const PageCallback& on_page;
  unsigned threads = 1;
};

// Chosen pages: the book is laid out first, then the pages drawn, with the
// page count known for every report.
Result<Pages> preview_listed(const PreviewInput& in, std::span<const std::size_t> wanted) {
  Result<Laid> laid = lay_out_book(in.texts, in.fonts, in.ornaments, in.sizes, in.threads);
  if (!laid) return laid.failure();
  const std::vector<pdf::Canvas>& canvases = laid.value().canvases;
  const layout::Geometry& g = laid.value().geometry;
  const std::size_t count = canvases.size();

  std::vector<std::size_t> list;
  for (const std::size_t n : wanted) {
    if (n >= 1 && n <= count) list.push_back(n);
  }
  const raster::Pictures pictures =
      in.bundle ? decode_pictures(*in.bundle / images_folder, pictures_on(canvases, list), in.fonts,
                                  in.threads)
                : raster::Pictures{};

  Pages pages{.count = count, .names = {}, .sheet = sheet(g, count)};
  Result<std::vector<std::string>> names = draw_pages(Drawing{.canvases = canvases,
                                                              .fonts = in.fonts,
                                                              .pictures = pictures,
                                                              .width = g.width,
                                                              .height = g.height,
                                                              .ppi = in.ppi,
                                                              .list = list,
                                                              .dir = in.dir,
                                                              .on_page = in.on_page,
                                                              .threads = in.threads});
  if (!names) return names.failure();
  pages.names = std::move(names).value();
  return pages;
}

// Every page, drawn while the book is laid out: the layout runs on a thread
// of its own and hands each settled page to the stream, which draws it and
// delivers it from the job's thread at once. The pictures are decoded
// first, since a page's pictures are not known before the page is made.
Result<Pages> preview_all(const PreviewInput& in) {
  const std::vector<std::string> named = picture_names(in.texts.document.blocks, in.texts.style);
  const std::vector<std::string_view> wanted(named.begin(), named.end());
  const raster::Pictures pictures =
      in.bundle ? decode_pictures(*in.bundle / images_folder, wanted, in.fonts, in.threads)
                : raster::Pictures{};

  // The layout keeps the job's faces; the drawing has siblings of its own.
  const font::Fonts drawing = in.fonts.sibling();
  PageStream stream({.fonts = drawing,
                     .pictures = pictures,
                     .ppi = in.ppi,
                     .dir = in.dir,
                     .on_page = in.on_page,
                     .threads = in.threads});
  std::optional<Result<Laid>> laid;
  std::size_t told = 0;  // pages of the current pass handed over
  double width = 0;
  double height = 0;
  const layout::Progress progress{
      .pass =
          [&](const layout::Geometry& g) {
            if (told > 0) stream.restart();
            told = 0;
            width = g.width;
            height = g.height;
          },
      .page =
          [&](pdf::Canvas canvas) {
            ++told;
            stream.add(told, std::make_shared<const pdf::Canvas>(std::move(canvas)), std::nullopt,
                       width, height);
          },
  };
  std::jthread layout_thread([&] {
    try {
      laid = lay_out_book(in.texts, in.fonts, in.ornaments, in.sizes, in.threads, &progress);
      if (*laid) {
        // The rest of the book, now final, with its count.
        std::vector<pdf::Canvas>& canvases = laid->value().canvases;
        const layout::Geometry& g = laid->value().geometry;
        for (std::size_t i = told; i < canvases.size(); ++i) {
          stream.add(i + 1, std::make_shared<const pdf::Canvas>(std::move(canvases[i])),
                     canvases.size(), g.width, g.height);
        }
      }
      stream.close();
    } catch (...) {
      stream.close(std::current_exception());
    }
  });
  Result<std::vector<std::string>> names = stream.deliver();
  layout_thread.join();
  // A stream that delivered everything was closed by a layout that returned.
  if (!names) return names.failure();
  if (!*laid) return laid->failure();
  const std::size_t count = laid->value().canvases.size();
  return Pages{.count = count,
               .names = std::move(names).value(),
               .sheet = sheet(laid->value().geometry, count)};
}

Result<Pages> preview_job(std::string_view document,
                          std::string_view print_style,
                          const fs::path& resources,
                          const std::optional<fs::path>& bundle,
                          double ppi,
                          std::span<const std::size_t> wanted,
                          const fs::path& dir,
                          const PageCallback& on_page,
                          unsigned threads) {
  Result<Read> texts = read_texts(document, print_style);
  if (!texts) return texts.failure();
  const doc::PrintStyle& style = texts.value().style;

  Result<font::Fonts> fonts = load_fonts(style, resources);
  if (!fonts) return fonts.failure();
  const ornament::Ornaments ornaments = load_ornaments(style, resources, bundle);
  const layout::PictureSizes sizes = picture_sizes(texts.value().document.blocks, style, bundle);
  const PreviewInput in{.texts = texts.value(),
                        .fonts = fonts.value(),
                        .ornaments = ornaments,
                        .sizes = sizes,
                        .bundle = bundle,
                        .ppi = ppi,
                        .dir = dir,
                        .on_page = on_page,
                        .threads = threads};
  return wanted.empty() ? preview_all(in) : preview_listed(in, wanted);
}

}  // namespace

unsigned thread_count(const Options& options) {
  constexpr unsigned most = 8;
  return options.threads > 0 ? std::min(options.threads, most) : usable_cores();
}

Sheet sheet(const layout::Geometry& g, std::size_t pages) {
  // 3/8 in for the thinnest books, an eighth of an inch more per gutter class.
  const double safe_gutter = 27.0 + 9.0 * layout::gutter_class(pages);
  // A bleed adds 1/4 in to the height; half a point tells it from rounding.
  const double safe_edge = g.height > g.trim_height + 0.5 ? 27.0 : 18.0;
  return Sheet{
      .width = g.width,
      .height = g.height,
      .trim_width = g.trim_width,
      .trim_height = g.trim_height,
      .inside = g.inside,
      .outside = g.outside,
      .top = g.top,
      .bottom = g.bottom,
      .safe_gutter = safe_gutter,
      .safe_edge = safe_edge,
  };
}

std::string page_name(std::size_t n) {
  std::array<char, 24> digits{};
  const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), n);
  (void)ec;  // 24 places hold any 64-bit number
  const std::string_view number(digits.data(), static_cast<std::size_t>(end - digits.data()));
  std::string name = "page-";
  if (number.size() < 5) name.append(5 - number.size(), '0');
  name += number;
  name += ".png";
  return name;
}

std::array<doc::Style, 8> wanted_faces() {
  using doc::Role;
  return {
      doc::Style{.bold = false, .italic = false, .role = Role::Body},
      doc::Style{.bold = false, .italic = true, .role = Role::Body},
      doc::Style{.bold = true, .italic = false, .role = Role::Body},
      doc::Style{.bold = true, .italic = true, .role = Role::Body},
      doc::Style{.bold = false, .italic = false, .role = Role::Initial},
      doc::Style{.bold = false, .italic = false, .role = Role::Chapter},
      doc::Style{.bold = false, .italic = false, .role = Role::Part},
      doc::Style{.bold = false, .italic = false, .role = Role::Title},
  };
}

fs::path face_path(const doc::PrintStyle& style,
                   const fs::path& resources,
                   const doc::Style& face) {
  // font_file maps every id, known or not, to one of the fixed file names, so
  // the id never reaches the path itself.
  return resources / fonts_folder / font::font_file(face_id(style, face.role), face);
}

Result<font::Fonts> load_fonts(const doc::PrintStyle& style, const fs::path& resources) {
  font::Fonts fonts(style.body_pt);
  for (const doc::Style& face : wanted_faces()) {
    const fs::path path = face_path(style, resources, face);
    Result<std::vector<std::uint8_t>> bytes = files::read_bytes(path);
    if (!bytes) {
      if (face == roman_body) return fail(file_error(path, bytes.error()));
      continue;
    }
    // Without the roman body face every lookup would fall back to nothing
    // and each page would come out blank, so that one face must read.
    if (!fonts.add(face, std::move(bytes).value()) && face == roman_body) {
      return fail(not_a_font(face));
    }
  }
  return fonts;
}

layout::PictureSizes picture_sizes(std::span<const doc::Block> blocks,
                                   const doc::PrintStyle& style,
                                   const std::optional<fs::path>& bundle) {
  layout::PictureSizes sizes;
  if (!bundle) return sizes;
  const fs::path images = *bundle / images_folder;
  std::set<std::string, std::less<>> tried;
  auto measure = [&](const std::string& name) {
    if (name.empty() || !tried.insert(name).second) return;
    const std::optional<fs::path> path = files::regular_inside(images, name);
    if (!path) return;
    const std::optional<raster::Size> size = raster::picture_size(*path);
    if (!size) return;
    sizes.emplace(name, layout::PictureSize{.width = static_cast<double>(size->width),
                                            .height = static_cast<double>(size->height)});
  };

  for (const doc::Block& block : blocks) {
    if (const auto* image = std::get_if<doc::Block::Image>(&block.kind)) measure(image->name);
  }
  measure(style.chapter_verso.file);
  // The book's own chapter art is measured too, so that openers can keep its
  // proportions; the chapters' own art below, which takes its place, is.
  measure(style.chapter_art.file);
  for (const doc::Block& block : blocks) {
    const auto* chapter = std::get_if<doc::Block::ChapterBreak>(&block.kind);
    if (chapter == nullptr || !chapter->overrides) continue;
    if (chapter->overrides->art) measure(chapter->overrides->art->file);
    if (chapter->overrides->verso) measure(chapter->overrides->verso->file);
  }
  return sizes;
}

Result<std::vector<std::uint8_t>> render(std::string_view document,
                                         std::string_view print_style,
                                         const fs::path& resources,
                                         const std::optional<fs::path>& bundle,
                                         std::vector<std::string>& warnings,
                                         const Options& options) {
  try {
    return render_job(document, print_style, resources, bundle, warnings, thread_count(options));
  } catch (const std::exception& e) {
    return fail(exception_text(e));
  }
}

Result<Pages> preview(std::string_view document,
                      std::string_view print_style,
                      const fs::path& resources,
                      const std::optional<fs::path>& bundle,
                      double ppi,
                      std::span<const std::size_t> wanted,
                      const fs::path& dir,
                      const PageCallback& on_page,
                      const Options& options) {
  try {
    return preview_job(document, print_style, resources, bundle, ppi, wanted, dir, on_page,
                       thread_count(options));
  } catch (const std::exception& e) {
    return fail(exception_text(e));
  }
}

}  // namespace typeset::book
