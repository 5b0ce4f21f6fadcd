// The PDF writer over cairo's PDF surface.
//
// cairo does the encoding: font subsets, image streams, paths, link
// annotations and the document information. What this file adds is care,
// because a cairo context that meets one bad value enters a sticky error
// state and draws nothing more, which here would silently lose the rest of a
// book. So every value is checked before cairo sees it:
//  - sizes, positions and path points must be finite and within cairo's
//    coordinate range; font sizes positive and below what FreeType accepts;
//  - glyph ids must exist in their face;
//  - the text handed with the glyphs (for copying and searching in PDF
//    readers) must be valid UTF-8 cut into clusters that cover every byte
//    and every glyph once, which is the only form cairo accepts;
//  - titles and authors must be valid UTF-8.
// Anything that fails a check is left out, alone; the status is still read
// after every page and at the end, and any error there fails the whole file.
//
// Two cairo 1.16 quirks shape the rest. Link targets are written into the
// file as they stand, so a ")" or "\" would break the file: targets are
// percent-encoded first. And cairo keeps the FreeType faces it is given in
// its own caches, possibly beyond this writer's life and on another thread:
// each face, with its font bytes, is handed over to the cairo font face and
// released only from cairo's destroy callback, under the mutex of the
// FreeType library it came from.
#include <cairo-ft.h>
#include <cairo-pdf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "typeset/handles.hpp"
#include "typeset/pdf/writer.hpp"
#include "typeset/raster.hpp"

namespace typeset::pdf {

namespace {

// cairo keeps coordinates in 24.8 fixed point internally; values beyond
// about ±8 million wrap. Nothing on a book page comes near this bound.
constexpr double coordinate_limit = 4'000'000;
// FreeType refuses sizes beyond 65535 pixels per em, and cairo then enters
// its error state. No glyph can be that large on a PDF page, whose sides are
// at most 14400 points.
constexpr double max_font_pt = 16384;
// cairo's largest image side.
constexpr int max_image_side = 32767;

bool drawable(double v) { return std::isfinite(v) && std::fabs(v) < coordinate_limit; }

// Values are handed to cairo as 32-bit floats; check them as such, since a
// finite double can overflow a float.
double as_float(double v) { return static_cast<double>(static_cast<float>(v)); }

// --- faces ------------------------------------------------------------------

// One FreeType library per writer, shared by its faces, which may outlive the
// writer inside cairo's caches. FT_New_Face and FT_Done_Face on one library
// must not run at once, and cairo may release a face on any thread.
struct SharedLibrary {
  std::mutex mutex;
  FT_Library library = nullptr;

  SharedLibrary() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;
  ~SharedLibrary() {
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

// What cairo owns once a face is handed over.
struct FaceData {
  std::shared_ptr<SharedLibrary> library;
  std::vector<std::uint8_t> bytes;  // the face reads these; freed after it
  FT_Face face = nullptr;
};

void release_face(void* p) noexcept {
  auto* data = static_cast<FaceData*>(p);
  {
    const std::lock_guard lock(data->library->mutex);
    FT_Done_Face(data->face);
  }
  delete data;
}

const cairo_user_data_key_t face_key{};

struct Font {
  CairoFontFace face;
  FT_Long glyph_count = 0;
};

// A cairo font face over a FreeType face read from `bytes`; none when the
// bytes are no font.
std::optional<Font> load_font(const std::shared_ptr<SharedLibrary>& library,
                              std::vector<std::uint8_t> bytes) {
  if (library->library == nullptr || bytes.empty() ||
      bytes.size() > static_cast<std::size_t>(std::numeric_limits<FT_Long>::max())) {
    return std::nullopt;
  }
  auto data = std::make_unique<FaceData>();
  data->library = library;
  data->bytes = std::move(bytes);
  {
    const std::lock_guard lock(library->mutex);
    if (FT_New_Memory_Face(library->library, data->bytes.data(),
                           static_cast<FT_Long>(data->bytes.size()), 0, &data->face) != 0) {
      return std::nullopt;
    }
  }
  const FT_Long glyph_count = data->face->num_glyphs;
  // Unhinted: the PDF is scaled freely, and the layout placed every glyph.
  CairoFontFace face(cairo_ft_font_face_create_for_ft_face(data->face, FT_LOAD_NO_HINTING));
  const bool made = cairo_font_face_status(face.get()) == CAIRO_STATUS_SUCCESS;
  if (!made || glyph_count <= 0 ||
      cairo_font_face_set_user_data(face.get(), &face_key, data.get(), release_face) !=
          CAIRO_STATUS_SUCCESS) {
    // Not handed over: cairo may still hold the face in its caches through
    // `face`, so release it only after cairo lets it go.
    face.reset();
    release_face(data.release());
    return std::nullopt;
  }
  data.release();  // cairo's now
  return Font{std::move(face), glyph_count};
}

// --- pictures ---------------------------------------------------------------

struct Image {
  CairoSurface surface;
  int width = 0;
  int height = 0;
};

struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
};

cairo_status_t read_png(void* closure, unsigned char* data, unsigned int length) noexcept {
  auto* in = static_cast<Reader*>(closure);
  if (length > in->bytes.size() - in->pos) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, in->bytes.data() + in->pos, length);
  in->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

std::optional<Image> png_image(std::span<const std::uint8_t> bytes) {
  Reader in{bytes, 0};
  CairoSurface surface(cairo_image_surface_create_from_png_stream(read_png, &in));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  const int width = cairo_image_surface_get_width(surface.get());
  const int height = cairo_image_surface_get_height(surface.get());
  if (width <= 0 || height <= 0) return std::nullopt;
  return Image{std::move(surface), width, height};
}

void free_bytes(void* p) noexcept { delete static_cast<std::vector<std::uint8_t>*>(p); }

// A JPEG is written into the PDF as the file's own bytes. The image surface
// only carries them and gives the picture its pixel size; cairo uses its
// pixels (black) only if it cannot read the JPEG header, which the check
// here rules out.
std::optional<Image> jpeg_image(std::span<const std::uint8_t> bytes) {
  const std::optional<raster::JpegHeader> header = raster::jpeg_header(bytes);
  // cairo passes through only grey and RGB JPEGs.
  if (!header || header->colours == raster::JpegColours::Cmyk) return std::nullopt;
  constexpr auto max_side = static_cast<std::uint32_t>(max_image_side);
  if (header->width > max_side || header->height > max_side) return std::nullopt;
  const auto width = static_cast<int>(header->width);
  const auto height = static_cast<int>(header->height);
  // Never drawn into: the zeroed pages of a large image cost no memory.
  CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  auto copy = std::make_unique<std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
  if (cairo_surface_set_mime_data(surface.get(), CAIRO_MIME_TYPE_JPEG, copy->data(), copy->size(),
                                  free_bytes, copy.get()) != CAIRO_STATUS_SUCCESS) {
    return std::nullopt;
  }
  copy.release();  // cairo's now
  return Image{std::move(surface), width, height};
}

// --- text -------------------------------------------------------------------

// Length of the UTF-8 sequence starting at `i`, or 0 when it is not valid
// (overlong forms, surrogates and values past U+10FFFF included, as cairo
// refuses them).
std::size_t utf8_sequence(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char c = b(0);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  char32_t cp = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1Fu;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0Fu;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07u;
  } else {
    return 0;
  }
  if (s.size() - i < n) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(k) & 0x3Fu);
  }
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
  return n;
}

bool valid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = utf8_sequence(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// `s` with every invalid sequence replaced by U+FFFD and NULs dropped (cairo
// takes C strings).
std::string clean_utf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = utf8_sequence(s, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      if (!(n == 1 && s[i] == '\0')) out.append(s, i, n);
      i += n;
    }
  }
  return out;
}

bool char_boundary(std::string_view s, std::size_t offset) {
  return offset == s.size() ||
         (offset < s.size() && (static_cast<unsigned char>(s[offset]) & 0xC0) != 0x80);
}

// The glyphs of one run in the form cairo draws them, with the text cut into
// clusters when it can be. One is reused for every run of a page, so that a
// page of words does not allocate for each word.
struct TextRun {
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  cairo_text_cluster_flags_t flags{};
  bool with_text = false;
  // Per glyph of the run: drawn or not, and where its cluster starts.
  std::vector<bool> keep;
  std::vector<std::size_t> starts;
};

// Clusters for glyphs whose character ranges start at `out.starts` (one per
// drawn glyph, in order) over `text`. `out.keep` says which glyphs are drawn.
// Each run of glyphs with one start is a cluster reaching to the next start
// (the last one to the end of the text); leading text joins the first
// cluster, and a cluster whose glyphs were all left out joins the one before
// it. Starts that fall from glyph to glyph are right-to-left text: the same
// in text order, with cairo told the glyphs run backwards. Starts that go
// both ways, or that do not fall on characters, give one cluster for the
// whole run.
void make_clusters(TextRun& out, std::string_view text) {
  const std::vector<std::size_t>& starts = out.starts;
  const std::vector<bool>& keep = out.keep;
  const std::size_t n = starts.size();
  const int kept = static_cast<int>(std::count(keep.begin(), keep.end(), true));
  out.with_text = true;

  bool forward = true;
  bool backward = true;
  bool on_boundaries = true;
  for (std::size_t i = 0; i < n; ++i) {
    on_boundaries = on_boundaries && char_boundary(text, starts[i]);
    if (i > 0) {
      forward = forward && starts[i] >= starts[i - 1];
      backward = backward && starts[i] <= starts[i - 1];
    }
  }
  if (!on_boundaries || (!forward && !backward)) {
    out.clusters.push_back({static_cast<int>(text.size()), kept});
    return;
  }
  // Text order: the glyph order, reversed for right-to-left runs.
  const auto order = [&](std::size_t k) { return forward ? k : n - 1 - k; };
  if (!forward) out.flags = CAIRO_TEXT_CLUSTER_FLAG_BACKWARD;

  std::size_t pending = starts[order(0)];  // text before the first cluster
  for (std::size_t k = 0; k < n;) {
    const std::size_t start = starts[order(k)];
    int glyphs = 0;
    std::size_t j = k;
    for (; j < n && starts[order(j)] == start; ++j) glyphs += keep[order(j)] ? 1 : 0;
    const std::size_t end = j < n ? starts[order(j)] : text.size();
    const int bytes = static_cast<int>(end - start);
    if (glyphs == 0 && !out.clusters.empty()) {
      out.clusters.back().num_bytes += bytes;
    } else if (glyphs == 0) {
      pending += static_cast<std::size_t>(bytes);
    } else {
      out.clusters.push_back({bytes + static_cast<int>(pending), glyphs});
      pending = 0;
    }
    k = j;
  }
}

// Fills `out` with `run` as cairo draws it; nothing in it when no glyph can
// be drawn.
void text_run(TextRun& out, const Placed& run, FT_Long glyph_count) {
  out.glyphs.clear();
  out.clusters.clear();
  out.flags = {};
  out.with_text = false;
  const std::size_t n = drawn_glyphs(run);
  const double x = as_float(run.x);
  const double y = as_float(run.y);
  if (!drawable(x) || !drawable(y)) return;

  out.keep.assign(n, false);
  double pen = x;
  for (std::size_t i = 0; i < n; ++i) {
    out.keep[i] = run.glyphs[i] < glyph_count && drawable(pen);
    if (out.keep[i]) out.glyphs.push_back({run.glyphs[i], pen, y});
    pen += run.advances[i];
  }
  if (out.glyphs.empty()) return;

  const std::string_view text = run.text;
  if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      !valid_utf8(text)) {
    return;  // drawn without text
  }
  out.starts.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    // A start past the end of the text is not a character: the whole run
    // then becomes one cluster.
    out.starts[i] = i < run.clusters.size() ? run.clusters[i] : 0;
    if (out.starts[i] > text.size()) out.starts[i] = text.size() + 1;
  }
  make_clusters(out, text);
}

// Runs that follow one another in one font, at one size and on one baseline,
// gathered to be drawn by one cairo call: a line of words, typically.
//
// Drawing a book one word per call costs far more than its glyphs. cairo's
// PDF surface records every call and replays each page twice: once to learn
// which parts would need a fallback image, merging each call's extents into
// one region whose cost grows with the calls already on the page, and once
// to write the page. A call per line makes a tenth of the calls and a region
// of lines instead of words. The file does not change: cairo writes
// consecutive glyphs of one font into one text array whatever the calls, and
// every glyph keeps its own position and its own cluster. A cluster is a
// count of bytes and glyphs, so the runs' texts and clusters simply follow
// one another; a space between two words that neither run's text holds
// stays out, and readers find it, as before, in the gap between the glyphs.
// Only forward runs with text join: a right-to-left run's clusters count
// from its end, and a run without text needs another cairo call. Links and
// rules are drawn after all text, so they never cut a line.
struct Line {
  const Font* font = nullptr;
  double size = 0;
  double y = 0;
  std::string text;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;

  bool takes(const Font* f, double s, const TextRun& run, std::size_t text_bytes) const {
    constexpr auto most = static_cast<std::size_t>(std::numeric_limits<int>::max());
    return !glyphs.empty() && f == font && s == size && run.glyphs.front().y == y &&
           text_bytes <= most - text.size() && run.glyphs.size() <= most - glyphs.size();
  }
};

// --- numbers ------------------------------------------------------------------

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

// Locale-independent, for cairo's attribute strings.
std::string plain_number(double v) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, end);
}

// A link target safe to write into the file: bytes outside printable ASCII,
// and the characters that PDF strings or cairo's attribute syntax give a
// meaning to, are percent-encoded. Percent signs stay, so targets that are
// already encoded keep their meaning.
std::string link_target(std::string_view href) {
  static constexpr std::string_view special = "()\\'\"<>^`{|}";
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(href.size());
  for (const char ch : href) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7F || special.find(ch) != std::string_view::npos) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0x0F];
    } else {
      out += ch;
    }
  }
  return out;
}

cairo_status_t append_bytes(void* closure,
                            const unsigned char* data,
                            unsigned int length) noexcept {
  try {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
  } catch (...) {
    return CAIRO_STATUS_NO_MEMORY;
  }
}

// A rectangle as a closed path, if its values are usable.
bool rectangle_path(cairo_t* cr, double x, double y, double w, double h) {
  x = as_float(x);
  y = as_float(y);
  w = as_float(w);
  h = as_float(h);
  if (!drawable(x) || !drawable(y) || !drawable(w) || !drawable(h) || w < 0 || h < 0 ||
      !drawable(x + w) || !drawable(y + h)) {
    return false;
  }
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w, y);
  cairo_line_to(cr, x + w, y + h);
  cairo_line_to(cr, x, y + h);
  cairo_close_path(cr);
  return true;
}

// An ornament's path at its place, if every point is usable.
bool art_path(cairo_t* cr, const Art& art) {
  std::vector<double> points;
  auto point = [&](double ox, double oy) {
    points.push_back(as_float(art.x + ox * art.scale));
    points.push_back(as_float(art.y + oy * art.scale));
  };
  for (const ornament::Op& op : art.ops) {
    std::visit(
        [&](const auto& o) {
          using T = std::decay_t<decltype(o)>;
          if constexpr (std::is_same_v<T, ornament::MoveTo> ||
                        std::is_same_v<T, ornament::LineTo>) {
            point(o.x, o.y);
          } else if constexpr (std::is_same_v<T, ornament::CubicTo>) {
            point(o.x1, o.y1);
            point(o.x2, o.y2);
            point(o.x, o.y);
          }
        },
        op);
  }
  if (art.ops.empty() || !std::all_of(points.begin(), points.end(), drawable)) return false;
  cairo_new_path(cr);
  std::size_t i = 0;
  for (const ornament::Op& op : art.ops) {
    std::visit(
        [&](const auto& o) {
          using T = std::decay_t<decltype(o)>;
          if constexpr (std::is_same_v<T, ornament::MoveTo>) {
            cairo_move_to(cr, points[i], points[i + 1]);
            i += 2;
          } else if constexpr (std::is_same_v<T, ornament::LineTo>) {
            cairo_line_to(cr, points[i], points[i + 1]);
            i += 2;
          } else if constexpr (std::is_same_v<T, ornament::CubicTo>) {
            cairo_curve_to(cr, points[i], points[i + 1], points[i + 2], points[i + 3],
                           points[i + 4], points[i + 5]);
            i += 6;
          } else {
            cairo_close_path(cr);
          }
        },
        op);
  }
  return true;
}

}  // namespace

// --- the writer ---------------------------------------------------------------

struct Writer::State {
  std::unordered_map<doc::Style, Font> fonts;
  std::unordered_map<std::string, Image> pictures;
  double width = 0;
  double height = 0;
  doc::Style fallback{};

  const Font* font_for(const doc::Style& style) const {
    if (auto it = fonts.find(style); it != fonts.end()) return &it->second;
    if (auto it = fonts.find(fallback); it != fonts.end()) return &it->second;
    return nullptr;
  }

  void draw_page(cairo_t* cr, const Canvas& canvas) const;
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
  const auto library = std::make_shared<SharedLibrary>();
  for (const auto& [style, bytes] : faces) {
    std::optional<Font> font = load_font(library, bytes);
    if (font) {
      state->fonts.insert_or_assign(style, std::move(*font));
    } else {
      failed.push_back(style);
    }
  }
  constexpr doc::Style roman_body{};
  if (!state->fonts.contains(roman_body) && !state->fonts.empty()) {
    state->fallback = state->fonts.begin()->first;
  }
  return Made{Writer(std::move(state)), std::move(failed)};
}

doc::Style Writer::fallback() const { return state_->fallback; }

bool Writer::add_picture(std::string_view name, std::span<const std::uint8_t> bytes) {
  std::optional<Image> image = png_image(bytes);
  if (!image) image = jpeg_image(bytes);
  if (!image) return false;
  state_->pictures.insert_or_assign(std::string(name), std::move(*image));
  return true;
}

void Writer::State::draw_page(cairo_t* cr, const Canvas& canvas) const {
  if (!canvas.links.empty()) {
    // cairo 1.16 drops the link annotations of a page on which nothing
    // visible was drawn (a page whose text could not be set, for one). A
    // speck of white paper in the sheet's corner, under everything and no
    // ink in print, keeps them.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, 0.01, 0.01);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);

  for (const Picture& picture : canvas.pictures) {
    const auto found = pictures.find(picture.name);
    if (found == pictures.end()) continue;
    const Image& image = found->second;
    const double x = as_float(picture.x);
    const double y = as_float(picture.y);
    const double w = as_float(picture.width);
    const double h = as_float(picture.height);
    if (!drawable(x) || !drawable(y) || !drawable(w) || !drawable(h) || !(w > 0) || !(h > 0)) {
      continue;
    }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / image.width, h / image.height);
    cairo_set_source_surface(cr, image.surface.get(), 0, 0);
    // Pictures are shown as they are, without smoothing (the file's pixels
    // are what the author chose to print).
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_FAST);
    cairo_paint(cr);
    cairo_restore(cr);
  }

  TextRun piece;
  Line line;
  const auto show_line = [&] {
    if (line.glyphs.empty()) return;
    cairo_set_font_face(cr, line.font->face.get());
    cairo_set_font_size(cr, line.size);
    cairo_show_text_glyphs(cr, line.text.data(), static_cast<int>(line.text.size()),
                           line.glyphs.data(), static_cast<int>(line.glyphs.size()),
                           line.clusters.data(), static_cast<int>(line.clusters.size()), {});
    line.text.clear();
    line.glyphs.clear();
    line.clusters.clear();
  };
  for (const Placed& run : canvas.placed) {
    const double size = as_float(run.size);
    if (!std::isfinite(size) || !(size > 0) || size >= max_font_pt) continue;
    const Font* font = font_for(run.style);
    if (font == nullptr) continue;
    text_run(piece, run, font->glyph_count);
    if (piece.glyphs.empty()) continue;
    const bool joins = piece.with_text && piece.flags != CAIRO_TEXT_CLUSTER_FLAG_BACKWARD;
    if (!joins || !line.takes(font, size, piece, run.text.size())) show_line();
    if (joins) {
      if (line.glyphs.empty()) {
        line.font = font;
        line.size = size;
        line.y = piece.glyphs.front().y;
      }
      line.text += run.text;
      line.glyphs.insert(line.glyphs.end(), piece.glyphs.begin(), piece.glyphs.end());
      line.clusters.insert(line.clusters.end(), piece.clusters.begin(), piece.clusters.end());
      continue;
    }
    cairo_set_font_face(cr, font->face.get());
    cairo_set_font_size(cr, size);
    if (piece.with_text) {
      cairo_show_text_glyphs(cr, run.text.data(), static_cast<int>(run.text.size()),
                             piece.glyphs.data(), static_cast<int>(piece.glyphs.size()),
                             piece.clusters.data(), static_cast<int>(piece.clusters.size()),
                             piece.flags);
    } else {
      cairo_show_glyphs(cr, piece.glyphs.data(), static_cast<int>(piece.glyphs.size()));
    }
  }
  show_line();

  for (const Art& art : canvas.art) {
    if (art_path(cr, art)) cairo_fill(cr);
  }

  cairo_set_miter_limit(cr, 10);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  for (const Frame& frame : canvas.frames) {
    const double weight = as_float(frame.weight);
    if (!drawable(weight) || weight < 0) continue;
    if (!rectangle_path(cr, frame.x, frame.y, frame.width, frame.height)) continue;
    cairo_set_line_width(cr, weight);
    cairo_stroke(cr);
  }

  for (const Rule& rule : canvas.rules) {
    if (rectangle_path(cr, rule.x, rule.y, rule.width, rule.height)) cairo_fill(cr);
  }

  // Link annotations last, at the identity transform: cairo 1.16 takes the
  // rectangle in the current user space.
  cairo_identity_matrix(cr);
  for (const Link& link : canvas.links) {
    const double x = as_float(link.x);
    const double y = as_float(link.y);
    const double w = as_float(link.width);
    const double h = as_float(link.height);
    if (!drawable(x) || !drawable(y) || !drawable(w) || !drawable(h) || w < 0 || h < 0) continue;
    const std::string attributes = "rect=[" + plain_number(x) + " " + plain_number(y) + " " +
                                   plain_number(w) + " " + plain_number(h) + "] uri='" +
                                   link_target(link.href) + "'";
    cairo_tag_begin(cr, CAIRO_TAG_LINK, attributes.c_str());
    cairo_tag_end(cr, CAIRO_TAG_LINK);
  }
}

Result<std::vector<std::uint8_t>> Writer::write(std::span<const Canvas> canvases,
                                                std::string_view title,
                                                std::string_view author) const {
  const double width = as_float(state_->width);
  const double height = as_float(state_->height);
  const bool size_ok = std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
  if (!size_ok && !canvases.empty()) {
    return fail("page size (" + debug_number(state_->width) + ", " + debug_number(state_->height) +
                ") is not usable");
  }

  // Declared before the surface, which may still write while it is destroyed.
  std::vector<std::uint8_t> out;
  const CairoSurface surface(cairo_pdf_surface_create_for_stream(
      append_bytes, &out, size_ok ? width : 1, size_ok ? height : 1));
  if (const cairo_status_t status = cairo_surface_status(surface.get());
      status != CAIRO_STATUS_SUCCESS) {
    return fail(cairo_status_to_string(status));
  }

  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);

  for (const Canvas& canvas : canvases) {
    cairo_pdf_surface_set_size(surface.get(), width, height);
    const Cairo cr(cairo_create(surface.get()));
    cairo_set_font_options(cr.get(), options);
    state_->draw_page(cr.get(), canvas);
    cairo_show_page(cr.get());
    cairo_status_t status = cairo_status(cr.get());
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
      cairo_font_options_destroy(options);
      return fail(cairo_status_to_string(status));
    }
  }
  cairo_font_options_destroy(options);

  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                 clean_utf8(title).c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_AUTHOR,
                                 clean_utf8(author).c_str());
  cairo_surface_finish(surface.get());
  if (const cairo_status_t status = cairo_surface_status(surface.get());
      status != CAIRO_STATUS_SUCCESS) {
    return fail(cairo_status_to_string(status));
  }
  return out;
}

}  // namespace typeset::pdf
