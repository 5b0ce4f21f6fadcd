// The PDF writer: the file is written here, object by object.
//
// Faces and pictures are read when they are added; `write` then works in
// three steps:
//  1. every page is read for what it uses (pdf_page.hpp), on the job's
//     threads; the uses are gathered in page order, which fixes each face's
//     glyph set and ToUnicode map, the pictures the file holds and the
//     ornament forms (pdf_art.hpp);
//  2. the faces are cut to their glyphs and every page's content is written
//     and compressed, again on the job's threads, each into its own slot;
//  3. the objects are put together in a fixed order, numbered before any is
//     written, with the cross-reference table at the end. There are no
//     object streams, outlines or page labels. The media box is the sheet;
//     with bleed, the bleed box is the sheet too and the trim box the
//     trimmed page inside it, so that preflight and imposition tools cut
//     where the book means to be cut rather than at the sheet's edge.
// Nothing in steps 1 and 2 depends on which thread did the work, so the file
// is the same at any thread count, apart from its creation date. The
// trailer's file identifier is a hash of the file without that date, so the
// same book always gets the same identifier.
//
// Every value is checked before it is written: sizes, positions and path
// points must be finite and within a fixed coordinate range, font sizes
// large enough to show and below FreeType's limit, glyph ids within their
// face; text must be valid UTF-8 cut into clusters on character boundaries
// (see pdf_text.hpp). Anything that fails a check is left out, alone.
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <initializer_list>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <unordered_map>

#include "pdf_art.hpp"
#include "pdf_font.hpp"
#include "pdf_image.hpp"
#include "pdf_page.hpp"
#include "pdf_syntax.hpp"
#include "pdf_text.hpp"
#include "threads.hpp"
#include "typeset/handles.hpp"
#include "typeset/pdf/writer.hpp"

namespace typeset::pdf {

namespace {

// A number as the engine's messages print it: shortest round-trip decimal,
// with ".0" on whole numbers ("432.0", "0.5", "1e300", "NaN", "inf").
std::string debug_number(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  std::string s(buffer, end);
  const std::size_t e = s.find('e');
  if (e == std::string::npos) {
    if (s.find('.') == std::string::npos) s += ".0";
    return s;
  }
  // "1e+300" → "1e300", "1e-05" → "1e-5".
  std::string mantissa = s.substr(0, e);
  std::string exponent = s.substr(e + 1);
  bool negative = false;
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
    negative = exponent[0] == '-';
    exponent.erase(0, 1);
  }
  exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
  return mantissa + "e" + (negative ? "-" : "") + exponent;
}

// What one thread keeps from task to task.
struct Worker {
  pages::Scratch scratch;
  std::optional<syntax::Deflater> deflater;
  syntax::Deflater& deflate() {
    if (!deflater) deflater.emplace();
    return *deflater;
  }
};

// Runs task(i, worker) for every i below `count` on up to `threads`
// threads, the calling one included. An exception on any thread stops the
// others from taking more and is thrown again here once all have finished.
template <class Task>
void run_tasks(unsigned threads, std::size_t count, const Task& task) {
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::exception_ptr thrown;
  const auto work = [&] {
    try {
      Worker worker;
      for (std::size_t i = next++; i < count; i = next++) task(i, worker);
    } catch (...) {
      const std::lock_guard lock(mutex);
      if (!thrown) thrown = std::current_exception();
      next = count;
    }
  };
  const auto n = static_cast<unsigned>(std::clamp<std::size_t>(count, 1, std::max(threads, 1u)));
  {
    std::vector<std::jthread> others;
    others.reserve(n - 1);
    for (unsigned t = 1; t < n; ++t) others.emplace_back(work);
    work();
  }  // joined here
  if (thrown) std::rethrow_exception(thrown);
}

// The creation date as PDF writes dates, in UTC.
std::string creation_date() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "(D:%Y%m%d%H%M%SZ)", &utc);
  return buffer;
}

// The fixed objects: the catalog, the page tree, the document information
// and the resources every page shares.
constexpr int catalog = 1, tree = 2, info = 3, resources = 4;

// What the pages use, gathered in page order, and the number of every
// object, fixed before any is written.
struct Plan {
  std::vector<fonts::Usage> usage;    // by face
  std::vector<std::size_t> embedded;  // the faces with glyphs drawn, in order
  std::vector<int> font_object;       // by face; fonts::object_count each
  std::vector<bool> shown;            // by picture
  std::vector<int> picture_object;    // by picture; 1 or 2 objects each
  art::Forms forms;                   // one object each, from `first_form`
  int first_form = 0;
  std::vector<int> page_object;  // by page; 2 objects and 1 a link each
  int count = resources + 1;     // objects and the free object 0
};

Plan make_plan(const std::vector<fonts::Face>& faces,
               const std::vector<const images::Image*>& pictures,
               std::vector<pages::PageUse>& uses) {
  Plan plan;
  for (const fonts::Face& face : faces) plan.usage.emplace_back(face.glyph_count);
  plan.shown.assign(pictures.size(), false);
  for (pages::PageUse& use : uses) {
    for (const pages::Use& u : use.glyphs) {
      fonts::Usage& face = plan.usage[u.slot];
      face.drawn[u.glyph] = true;
      if (!u.with_text) continue;
      if (u.text == faces[u.slot].mapped[u.glyph]) {
        face.own_text[u.glyph] = true;
        continue;
      }
      const std::int32_t first = face.text_of[u.glyph];
      if (first >= 0 && face.texts[static_cast<std::size_t>(first)] == u.text) continue;
      const auto text = static_cast<std::int32_t>(face.texts.size());
      face.texts.emplace_back(u.text);
      if (first < 0) face.text_of[u.glyph] = text;
      face.twins.push_back({.glyph = u.glyph, .text = text});
    }
    for (const std::size_t f : use.word_spaces) plan.usage[f].word_spaces = true;
    for (const std::size_t i : use.pictures) plan.shown[i] = true;
    for (const art::Ops* ops : use.forms) plan.forms.add(*ops);
    plan.page_object.push_back(static_cast<int>(use.links));
    use = {};
  }
  plan.font_object.assign(faces.size(), 0);
  for (std::size_t f = 0; f < faces.size(); ++f) {
    plan.usage[f].settle(faces[f]);
    if (!plan.usage[f].any()) continue;
    plan.font_object[f] = plan.count;
    plan.count += fonts::object_count(plan.usage[f]);
    plan.embedded.push_back(f);
  }
  plan.picture_object.assign(pictures.size(), 0);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (!plan.shown[i]) continue;
    plan.picture_object[i] = plan.count;
    plan.count += pictures[i]->alpha.empty() ? 1 : 2;
  }
  plan.first_form = plan.count;
  plan.count += static_cast<int>(plan.forms.paths().size());
  for (int& page : plan.page_object) {
    const int links = page;
    page = plan.count;
    plan.count += 2 + links;
  }
  return plan;
}

std::string page_tree(const std::vector<int>& pages) {
  std::string out = "<< /Type /Pages /Kids [";
  for (const int page : pages) {
    out += ' ';
    out += syntax::reference(page);
  }
  out += " ] /Count ";
  syntax::number(out, static_cast<double>(pages.size()), 0);
  out += " >>";
  return out;
}

// The faces and pictures the pages name, /F and /Im with their index.
std::string shared_resources(const Plan& plan, std::size_t pictures) {
  std::string out = "<<";
  if (!plan.embedded.empty()) {
    out += " /Font <<";
    for (const std::size_t f : plan.embedded) {
      out += " /F";
      syntax::number(out, static_cast<double>(f), 0);
      out += ' ';
      out += syntax::reference(plan.font_object[f]);
      for (std::uint32_t k = 1; k <= plan.usage[f].twin_count; ++k) {
        out += " /F";
        syntax::number(out, static_cast<double>(f), 0);
        out += '.';
        syntax::number(out, static_cast<double>(k), 0);
        out += ' ';
        out += syntax::reference(plan.font_object[f] + 3 + 2 * static_cast<int>(k));
      }
    }
    out += " >>";
  }
  const std::size_t forms = plan.forms.paths().size();
  if (forms > 0 || std::find(plan.shown.begin(), plan.shown.end(), true) != plan.shown.end()) {
    out += " /XObject <<";
    for (std::size_t i = 0; i < pictures; ++i) {
      if (!plan.shown[i]) continue;
      out += " /Im";
      syntax::number(out, static_cast<double>(i), 0);
      out += ' ';
      out += syntax::reference(plan.picture_object[i]);
    }
    for (std::size_t i = 0; i < forms; ++i) {
      out += " /Fo";
      syntax::number(out, static_cast<double>(i), 0);
      out += ' ';
      out += syntax::reference(plan.first_form + static_cast<int>(i));
    }
    out += " >>";
  }
  out += " >>";
  return out;
}

// 128 bits of hash over `parts`, as 32 hexadecimal digits: two lanes of
// 64 bits over the bytes eight at a time, each finished with MurmurHash3's
// mixer. Not cryptographic: the file identifier only has to tell files
// apart.
std::string identifier(std::initializer_list<std::span<const std::uint8_t>> parts) {
  constexpr std::uint64_t p1 = 0x9E3779B97F4A7C15ull, p2 = 0xC2B2AE3D27D4EB4Full;
  std::uint64_t a = 0x243F6A8885A308D3ull, b = 0x13198A2E03707344ull, length = 0;
  const auto mix = [&](std::uint64_t w) {
    a = std::rotl((a ^ w) * p1, 31);
    b = std::rotl((b ^ w) * p2, 27) + a;
  };
  for (const std::span<const std::uint8_t> part : parts) {
    std::size_t i = 0;
    for (; i + 8 <= part.size(); i += 8) {
      std::uint64_t w = 0;
      std::memcpy(&w, part.data() + i, 8);
      mix(w);
    }
    std::uint64_t tail = 0;
    for (std::size_t k = 0; i + k < part.size(); ++k) tail |= std::uint64_t{part[i + k]} << (8 * k);
    mix(tail ^ (std::uint64_t{part.size() - i} << 60));
    length += part.size();
  }
  const auto finish = [](std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
  };
  a = finish(a ^ length);
  b = finish(b + a);
  char out[33];
  std::snprintf(out, sizeof out, "%016llX%016llX", static_cast<unsigned long long>(a),
                static_cast<unsigned long long>(b));
  return out;
}

// The file being put together: objects with their offsets.
struct File {
  std::vector<std::uint8_t> bytes;
  std::vector<std::size_t> offsets;  // by object number
  // The creation date's place in `bytes`, left out of the identifier.
  std::size_t date_begin = 0, date_end = 0;

  void reserve(const Plan& plan,
               const std::vector<std::vector<std::string>>& fonts,
               const std::vector<const images::Image*>& pictures,
               const std::vector<pages::Page>& pages) {
    offsets.assign(static_cast<std::size_t>(plan.count), 0);
    std::size_t size = 1024 + 20 * offsets.size();
    for (const pages::Page& page : pages) size += page.content.size() + 256;
    for (const auto& objects : fonts) {
      for (const std::string& o : objects) size += o.size() + 32;
    }
    for (const images::Image* image : pictures) size += image->samples.size() + image->alpha.size();
    bytes.reserve(size);
  }

  void append(std::string_view s) { bytes.insert(bytes.end(), s.begin(), s.end()); }

  void object(int number, std::string_view body) {
    offsets[static_cast<std::size_t>(number)] = bytes.size();
    std::string head;
    syntax::number(head, number, 0);
    head += " 0 obj\n";
    append(head);
    append(body);
    append("\nendobj\n");
  }

  // The document information, its creation date marked.
  void information(std::string_view title, std::string_view author) {
    std::string out = "<< /Title ";
    syntax::text_string(out, text::clean_utf8(title));
    out += " /Author ";
    syntax::text_string(out, text::clean_utf8(author));
    out += " /CreationDate ";
    const std::size_t date = out.size();
    out += creation_date();
    const std::size_t date_length = out.size() - date;
    out += " >>";
    object(info, out);
    date_end =
        bytes.size() - (out.size() - date - date_length) - std::string_view("\nendobj\n").size();
    date_begin = date_end - date_length;
  }

  // A page object, its content and its link annotations, numbered from
  // `number`. `trim` is the trimmed page's box inside the sheet, when the
  // sheet is larger.
  void page(int number,
            const pages::Page& page,
            double width,
            double height,
            const std::optional<std::array<double, 4>>& trim) {
    const auto box = [](std::string& out, const char* name, std::array<double, 4> corners) {
      out += name;
      out += " [";
      for (const double v : corners) {
        out += ' ';
        syntax::number(out, v, 3);
      }
      out += " ]";
    };
    std::string dict = "<< /Type /Page /Parent " + syntax::reference(tree);
    box(dict, " /MediaBox", {0, 0, width, height});
    if (trim) {
      box(dict, " /BleedBox", {0, 0, width, height});
      box(dict, " /TrimBox", *trim);
    }
    dict += " /Resources " + syntax::reference(resources) + " /Contents " +
            syntax::reference(number + 1);
    if (!page.links.empty()) {
      dict += " /Annots [";
      for (std::size_t k = 0; k < page.links.size(); ++k) {
        dict += ' ';
        dict += syntax::reference(number + 2 + static_cast<int>(k));
      }
      dict += " ]";
    }
    dict += " >>";
    object(number, dict);
    object(number + 1, syntax::stream("/Filter /FlateDecode", page.content));
    for (std::size_t k = 0; k < page.links.size(); ++k) {
      object(number + 2 + static_cast<int>(k), page.links[k]);
    }
  }

  // The cross-reference table and the trailer; false when an offset does
  // not fit the table's ten digits.
  bool finish() {
    const std::size_t xref = bytes.size();
    if (xref > 9'999'999'999u) return false;
    std::string table = "xref\n0 ";
    syntax::number(table, static_cast<double>(offsets.size()), 0);
    table += "\n0000000000 65535 f \n";
    for (std::size_t n = 1; n < offsets.size(); ++n) {
      char entry[24];
      std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets[n]);
      table += entry;
    }
    const std::span<const std::uint8_t> all(bytes);
    std::string id = "<";
    id +=
        identifier({all.subspan(0, date_begin), all.subspan(date_end),
                    std::span(reinterpret_cast<const std::uint8_t*>(table.data()), table.size())});
    id += '>';
    table += "trailer\n<< /Size ";
    syntax::number(table, static_cast<double>(offsets.size()), 0);
    table += " /Root " + syntax::reference(catalog) + " /Info " + syntax::reference(info) +
             " /ID [ " + id + ' ' + id + " ] >>\nstartxref\n";
    syntax::number(table, static_cast<double>(xref), 0);
    table += "\n%%EOF\n";
    append(table);
    return true;
  }
};

}  // namespace

// --- the writer ---------------------------------------------------------------

struct Writer::State {
  std::vector<fonts::Face> faces;
  std::unordered_map<doc::Style, std::size_t> slots;
  std::map<std::string, images::Image, std::less<>> pictures;
  double width = 0;
  double height = 0;
  double trim_width = 0;  // 0: the sheet is the trimmed page
  double trim_height = 0;
  doc::Style fallback{};
};

Writer::Writer(std::unique_ptr<State> state) : state_(std::move(state)) {}
Writer::Writer(Writer&&) noexcept = default;
Writer& Writer::operator=(Writer&&) noexcept = default;
Writer::~Writer() = default;

Writer::Made Writer::make(std::span<const FaceFile> faces, double width, double height) {
  auto state = std::make_unique<State>();
  state->width = width;
  state->height = height;
  std::vector<doc::Style> failed;
  FT_Library raw = nullptr;
  const FtLibrary library(FT_Init_FreeType(&raw) == 0 ? raw : nullptr);
  for (const auto& [style, bytes] : faces) {
    std::optional<fonts::Face> face = fonts::load(library.get(), bytes);
    if (!face) {
      failed.push_back(style);
    } else if (const auto it = state->slots.find(style); it != state->slots.end()) {
      state->faces[it->second] = std::move(*face);
    } else {
      state->slots.emplace(style, state->faces.size());
      state->faces.push_back(std::move(*face));
    }
  }
  constexpr doc::Style roman_body{};
  if (!state->slots.contains(roman_body) && !state->slots.empty()) {
    // The first face that loaded.
    for (const auto& [style, slot] : state->slots) {
      if (slot == 0) state->fallback = style;
    }
  }
  return Made{Writer(std::move(state)), std::move(failed)};
}

doc::Style Writer::fallback() const { return state_->fallback; }

void Writer::set_trim(double width, double height) {
  state_->trim_width = width;
  state_->trim_height = height;
}

std::optional<std::array<double, 4>> Writer::trim_box(std::size_t page,
                                                      double width,
                                                      double height) const {
  const double w = text::as_float(state_->trim_width);
  const double h = text::as_float(state_->trim_height);
  const bool inside = std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0 && w <= width &&
                      h <= height && (w < width || h < height);
  if (!inside) return std::nullopt;
  // The bleed lies on the outer edge: right of a recto (the first page and
  // every other one after it), left of a verso; above and below alike.
  const double x = page % 2 == 0 ? 0 : width - w;
  const double y = (height - h) / 2;
  return std::array<double, 4>{x, y, x + w, y + h};
}

bool Writer::add_picture(std::string_view name, std::span<const std::uint8_t> bytes) {
  syntax::Deflater deflater;
  std::optional<images::Image> image = images::read(bytes, deflater);
  if (!image) return false;
  state_->pictures.insert_or_assign(std::string(name), std::move(*image));
  return true;
}

Result<std::vector<std::uint8_t>> Writer::write(std::span<const Canvas> canvases,
                                                std::string_view title,
                                                std::string_view author,
                                                unsigned threads) const {
  double width = text::as_float(state_->width);
  double height = text::as_float(state_->height);
  const bool size_ok = std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
  if (!size_ok && !canvases.empty()) {
    return fail("page size (" + debug_number(state_->width) + ", " + debug_number(state_->height) +
                ") is not usable");
  }
  // A file without pages is one readers refuse: a book without pages gets
  // one blank page, of the sheet size if that is usable.
  static const Canvas blank{};
  if (canvases.empty()) {
    canvases = {&blank, 1};
    if (!size_ok) width = height = 1;
  }
  if (threads == 0) threads = usable_cores();
  try {
    const State& s = *state_;
    pages::Tables tables{.faces = &s.faces, .slots = &s.slots, .fallback = s.fallback};
    tables.height = height;
    std::vector<const images::Image*> pictures;
    for (const auto& [name, image] : s.pictures) {
      tables.pictures.emplace(name, pictures.size());
      pictures.push_back(&image);
    }

    // 1. What the pages use.
    std::vector<pages::PageUse> uses(canvases.size());
    run_tasks(threads, canvases.size(), [&](std::size_t p, Worker& w) {
      uses[p] = pages::gather(tables, canvases[p], w.scratch);
    });
    Plan plan = make_plan(s.faces, pictures, uses);
    tables.forms = &plan.forms;

    // 2. The faces cut and the pages drawn.
    std::vector<std::vector<std::string>> font_objects(plan.embedded.size());
    std::vector<pages::Page> drawn(canvases.size());
    const std::size_t faces = plan.embedded.size();
    run_tasks(threads, faces + canvases.size(), [&](std::size_t i, Worker& w) {
      if (i < faces) {
        const std::size_t f = plan.embedded[i];
        font_objects[i] = fonts::embed(s.faces[f], plan.usage[f], plan.font_object[f], w.deflate());
      } else {
        drawn[i - faces] =
            pages::draw(tables, plan.usage, canvases[i - faces], w.scratch, w.deflate());
      }
    });

    // 3. The file.
    File file;
    file.reserve(plan, font_objects, pictures, drawn);
    // A comment of high bytes marks the file as binary to whatever moves it.
    file.append("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n");
    file.object(catalog, "<< /Type /Catalog /Pages " + syntax::reference(tree) + " >>");
    file.object(tree, page_tree(plan.page_object));
    file.information(title, author);
    file.object(resources, shared_resources(plan, pictures.size()));
    for (std::size_t i = 0; i < faces; ++i) {
      int number = plan.font_object[plan.embedded[i]];
      for (const std::string& o : font_objects[i]) file.object(number++, o);
    }
    font_objects.clear();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      if (!plan.shown[i]) continue;
      int number = plan.picture_object[i];
      for (const std::string& o : images::embed(*pictures[i], number)) file.object(number++, o);
    }
    syntax::Deflater deflater;
    for (std::size_t i = 0; i < plan.forms.paths().size(); ++i) {
      file.object(plan.first_form + static_cast<int>(i),
                  art::form_object(*plan.forms.paths()[i], deflater));
    }
    for (std::size_t p = 0; p < canvases.size(); ++p) {
      file.page(plan.page_object[p], drawn[p], width, height, trim_box(p, width, height));
      drawn[p] = {};
    }
    if (!file.finish()) return fail("the PDF is too large to write");
    return std::move(file.bytes);
  } catch (const std::bad_alloc&) {
    return fail("out of memory");
  }
}

}  // namespace typeset::pdf
