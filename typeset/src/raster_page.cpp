// Page previews: one finished page drawn into pixels and encoded as PNG.
//
// The page is a premultiplied ARGB image of cairo's, painted white. Pictures,
// rules, frames, ornaments and large glyphs are drawn by cairo; small glyphs
// are not, because cairo's image backend snaps glyph positions to whole
// pixels, which makes the spacing of body text at preview sizes visibly
// uneven. Instead each small glyph is rasterised by FreeType at one of four
// quarter-pixel phases in x and in y, cached, and blended into the image by
// hand:
//
//   A position v splits into the whole pixel floor(v) and the phase
//   round(4 × fraction), a phase of 4 carrying into the next pixel. The glyph
//   outline is moved by phase / 4 pixel before it is rasterised, so a cached
//   bitmap stands for every position that rounds to the same quarter. The
//   baseline is split once per run, the pen once per glyph.
//
//   Blending puts black over the page at the coverage a: every colour byte C
//   becomes d(C × (255 − a)) and the alpha byte A becomes
//   min(255, a + d(A × (255 − a))), with d(v) = floor((v + 127) / 255), v / 255
//   rounded to the nearest integer. On the opaque white page that is
//   ordinary anti-aliased black text.
//
// Glyphs above 100 pixels are filled from their cached outlines instead, so
// display type does not fill the cache with large bitmaps.
//
// Arithmetic: a canvas length L becomes the 32-bit float L times s, the
// pixels per point as a 32-bit float, so that positions round the same way
// on every page of the job. Every value is checked before cairo sees it:
// a non-finite number can put a cairo context into its sticky error state,
// and coordinates beyond cairo's 24.8 fixed-point range wrap around.
#include <cairo.h>

#include "typeset/handles.hpp"
#include FT_OUTLINE_H

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <variant>

#include "raster_png.h"
#include "typeset/font.hpp"
#include "typeset/handles.hpp"
#include "typeset/numeric.hpp"
#include "typeset/pdf.hpp"
#include "typeset/raster.hpp"

namespace typeset::raster {

class Pixmap {
 public:
  explicit Pixmap(CairoSurface surface) : surface_(std::move(surface)) {}
  cairo_surface_t* surface() const { return surface_.get(); }

 private:
  CairoSurface surface_;
};

Cache::Cache() = default;
Cache::Cache(Cache&&) noexcept = default;
Cache& Cache::operator=(Cache&&) noexcept = default;
Cache::~Cache() = default;

// --- outlines ---------------------------------------------------------------

void Outline::move_to(float px, float py) {
  if (!builder.empty() && builder.verbs.back() != Path::Verb::Close) close();
  builder.verbs.push_back(Path::Verb::MoveTo);
  builder.points.insert(builder.points.end(), {px * scale + x, y - py * scale});
}

void Outline::line_to(float px, float py) {
  builder.verbs.push_back(Path::Verb::LineTo);
  builder.points.insert(builder.points.end(), {px * scale + x, y - py * scale});
}

void Outline::quad_to(float cx, float cy, float px, float py) {
  // The current point is the last one appended; a quadratic never opens a
  // contour, so there is one.
  const std::size_t count = builder.points.size();
  const float sx = count >= 2 ? builder.points[count - 2] : x;
  const float sy = count >= 2 ? builder.points[count - 1] : y;
  // The cubic with the same curve: controls two thirds of the way from each
  // end point to the quadratic's control point.
  const float qx = cx * scale + x;
  const float qy = y - cy * scale;
  const float ex = px * scale + x;
  const float ey = y - py * scale;
  constexpr float two_thirds = 2.0f / 3.0f;
  builder.verbs.push_back(Path::Verb::CubicTo);
  builder.points.insert(builder.points.end(),
                        {sx + two_thirds * (qx - sx), sy + two_thirds * (qy - sy),
                         ex + two_thirds * (qx - ex), ey + two_thirds * (qy - ey), ex, ey});
}

void Outline::curve_to(float c1x, float c1y, float c2x, float c2y, float px, float py) {
  builder.verbs.push_back(Path::Verb::CubicTo);
  builder.points.insert(builder.points.end(), {c1x * scale + x, y - c1y * scale, c2x * scale + x,
                                               y - c2y * scale, px * scale + x, y - py * scale});
}

void Outline::close() { builder.verbs.push_back(Path::Verb::Close); }

namespace {

// --- small helpers ----------------------------------------------------------

void free_c(void* p) noexcept { std::free(p); }

// cairo keeps coordinates in 24.8 fixed point; beyond about ±8 million pixels
// they wrap. Nothing the engine draws on purpose comes near this bound.
constexpr double coordinate_limit = 4'000'000;

bool drawable(double v) { return std::isfinite(v) && std::fabs(v) < coordinate_limit; }

float to_px(double length, float s) { return static_cast<float>(length) * s; }

std::uint64_t style_bits(const doc::Style& style) {
  return (style.bold ? 1u : 0u) | (style.italic ? 2u : 0u) |
         (static_cast<std::uint64_t>(style.role) << 2);
}

// Face key (5 bits), glyph (16), size bits (32), x and y phase (2 each).
std::uint64_t bitmap_key(
    const doc::Style& style, std::uint16_t glyph, float size_px, int x_phase, int y_phase) {
  return style_bits(style) | (std::uint64_t{glyph} << 5) |
         (std::uint64_t{std::bit_cast<std::uint32_t>(size_px)} << 21) |
         (static_cast<std::uint64_t>(x_phase) << 53) | (static_cast<std::uint64_t>(y_phase) << 55);
}

// Face key (5 bits), glyph (16), scale bits (32).
std::uint64_t path_key(const doc::Style& style, std::uint16_t glyph, float scale) {
  return style_bits(style) | (std::uint64_t{glyph} << 5) |
         (std::uint64_t{std::bit_cast<std::uint32_t>(scale)} << 21);
}

// A position split into its whole pixel and its quarter-pixel phase.
struct Split {
  std::int32_t pixel = 0;
  int phase = 0;
};

Split split(float v) {
  float f = std::floor(v);
  int phase = round_to<int>(static_cast<double>((v - f) * 4.0f));
  if (phase == 4) {
    f += 1.0f;
    phase = 0;
  }
  return {saturate<std::int32_t>(static_cast<double>(f)), phase};
}

// Fills a rectangle with the current source, clipped to the image first (the
// same pixels, within cairo's coordinate range). Non-finite values are
// skipped.
void fill_rect(cairo_t* cr, float x, float y, float w, float h, int image_w, int image_h) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) return;
  const double x0 = std::max(static_cast<double>(x), -1.0);
  const double y0 = std::max(static_cast<double>(y), -1.0);
  const double x1 = std::min(static_cast<double>(x) + static_cast<double>(w), image_w + 1.0);
  const double y1 = std::min(static_cast<double>(y) + static_cast<double>(h), image_h + 1.0);
  if (!(x1 > x0) || !(y1 > y0)) return;
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  cairo_fill(cr);
}

// Appends `path` to cairo's current path, moved by (dx, dy). False, with
// nothing appended, when a point would leave cairo's coordinate range.
bool append_path(cairo_t* cr, const Path& path, double dx, double dy) {
  for (const float v : path.points) {
    if (!drawable(static_cast<double>(v))) return false;
  }
  if (!drawable(dx) || !drawable(dy)) return false;
  std::size_t i = 0;
  auto px = [&](std::size_t k) { return static_cast<double>(path.points[i + k]) + dx; };
  auto py = [&](std::size_t k) { return static_cast<double>(path.points[i + k]) + dy; };
  for (const Path::Verb verb : path.verbs) {
    switch (verb) {
      case Path::Verb::MoveTo:
        cairo_move_to(cr, px(0), py(1));
        i += 2;
        break;
      case Path::Verb::LineTo:
        cairo_line_to(cr, px(0), py(1));
        i += 2;
        break;
      case Path::Verb::CubicTo:
        cairo_curve_to(cr, px(0), py(1), px(2), py(3), px(4), py(5));
        i += 6;
        break;
      case Path::Verb::Close:
        cairo_close_path(cr);
        break;
    }
  }
  return true;
}

// --- FreeType ---------------------------------------------------------------

int outline_move(const FT_Vector* to, void* user) noexcept {
  try {
    static_cast<Outline*>(user)->move_to(static_cast<float>(to->x), static_cast<float>(to->y));
    return 0;
  } catch (...) {
    return 1;
  }
}

int outline_line(const FT_Vector* to, void* user) noexcept {
  try {
    static_cast<Outline*>(user)->line_to(static_cast<float>(to->x), static_cast<float>(to->y));
    return 0;
  } catch (...) {
    return 1;
  }
}

int outline_conic(const FT_Vector* control, const FT_Vector* to, void* user) noexcept {
  try {
    static_cast<Outline*>(user)->quad_to(static_cast<float>(control->x),
                                         static_cast<float>(control->y), static_cast<float>(to->x),
                                         static_cast<float>(to->y));
    return 0;
  } catch (...) {
    return 1;
  }
}

int outline_cubic(const FT_Vector* c1,
                  const FT_Vector* c2,
                  const FT_Vector* to,
                  void* user) noexcept {
  try {
    static_cast<Outline*>(user)->curve_to(static_cast<float>(c1->x), static_cast<float>(c1->y),
                                          static_cast<float>(c2->x), static_cast<float>(c2->y),
                                          static_cast<float>(to->x), static_cast<float>(to->y));
    return 0;
  } catch (...) {
    return 1;
  }
}

// The glyph's outline in pixels with its origin at (0, 0); empty when the
// glyph has none or the face does not have the glyph.
Path glyph_path(FT_Face face, std::uint16_t glyph, float scale) {
  Outline outline{.scale = scale};
  // Unscaled: the outline comes in font units and the scale is applied here,
  // exactly as the cache key says.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) return {};
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points <= 0) return {};
  static const FT_Outline_Funcs funcs = {
      outline_move, outline_line, outline_conic, outline_cubic, 0, 0};
  if (FT_Outline_Decompose(&slot->outline, &funcs, &outline) != 0) return {};
  if (!outline.builder.empty()) outline.close();
  return std::move(outline.builder);
}

// The glyph's coverage at `size_px` pixels, its origin moved right by
// x_phase / 4 and down by y_phase / 4 pixel; none when the glyph has no
// outline or the face does not have it.
std::shared_ptr<const Bitmap> glyph_bitmap(
    FT_Face face, std::uint16_t glyph, float size_px, int x_phase, int y_phase) {
  const auto size_26_6 = round_to<FT_F26Dot6>(static_cast<double>(size_px) * 64.0);
  if (size_26_6 <= 0) return nullptr;
  // 72 dots per inch make one point one pixel. Setting the size on the job's
  // face is safe: the font set reads only unscaled metrics from it.
  if (FT_Set_Char_Size(face, 0, size_26_6, 72, 72) != 0) return nullptr;
  // Unhinted: hinting would pull stems to whole pixels and undo the phases.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return nullptr;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points <= 0) return nullptr;
  // 26.6 units: a quarter pixel is 16. FreeType's y axis points up.
  FT_Outline_Translate(&slot->outline, x_phase * 16, -y_phase * 16);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
  const FT_Bitmap& source = slot->bitmap;
  if (source.pixel_mode != FT_PIXEL_MODE_GRAY || source.num_grays != 256) return nullptr;

  auto bitmap = std::make_shared<Bitmap>();
  bitmap->left = slot->bitmap_left;
  bitmap->top = -slot->bitmap_top;
  bitmap->width = source.width;
  bitmap->height = source.rows;
  bitmap->coverage.resize(std::size_t{source.width} * source.rows);
  for (unsigned row = 0; row < source.rows; ++row) {
    // The pitch is negative for bitmaps stored bottom row first.
    const std::ptrdiff_t offset =
        source.pitch >= 0 ? static_cast<std::ptrdiff_t>(row) * source.pitch
                          : static_cast<std::ptrdiff_t>(source.rows - 1 - row) * -source.pitch;
    std::copy_n(source.buffer + offset, source.width,
                bitmap->coverage.begin() + static_cast<std::ptrdiff_t>(row * source.width));
  }
  return bitmap;
}

// --- pictures ---------------------------------------------------------------

// The picture resampled to tw × th pixels, premultiplied; none when cairo
// refuses a size or the pixel data does not match the picture's size.
std::shared_ptr<const Pixmap> resample(const Art& art, std::uint32_t tw, std::uint32_t th) {
  std::uint64_t count = 0;
  if (__builtin_mul_overflow(std::uint64_t{art.width}, std::uint64_t{art.height}, &count) ||
      __builtin_mul_overflow(count, std::uint64_t{4}, &count) || art.pixels.size() != count) {
    return nullptr;
  }
  constexpr std::uint32_t side_limit = 32767;  // cairo's largest image side
  if (art.width > side_limit || art.height > side_limit || tw > side_limit || th > side_limit) {
    return nullptr;
  }

  CairoSurface source(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(art.width),
                                                 static_cast<int>(art.height)));
  if (cairo_surface_status(source.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(source.get());
  unsigned char* data = cairo_image_surface_get_data(source.get());
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(source.get()));
  const std::uint8_t* in = art.pixels.data();
  for (std::uint32_t y = 0; y < art.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (std::uint32_t x = 0; x < art.width; ++x, in += 4) {
      const std::uint32_t a = in[3];
      // Premultiplied: each colour byte times alpha / 255, rounded.
      auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      row[x] = (a << 24) | (pre(in[0]) << 16) | (pre(in[1]) << 8) | pre(in[2]);
    }
  }
  cairo_surface_mark_dirty(source.get());

  CairoSurface target(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(tw), static_cast<int>(th)));
  if (cairo_surface_status(target.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  const Cairo cr(cairo_create(target.get()));
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source.get());
  cairo_matrix_t matrix;
  // The pattern matrix maps the target's pixels to the picture's.
  cairo_matrix_init_scale(&matrix, art.width / static_cast<double>(tw),
                          art.height / static_cast<double>(th));
  cairo_pattern_set_matrix(pattern, &matrix);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_set_source(cr.get(), pattern);
  cairo_pattern_destroy(pattern);
  cairo_rectangle(cr.get(), 0, 0, tw, th);
  cairo_fill(cr.get());
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(target.get());
  return std::make_shared<const Pixmap>(std::move(target));
}

}  // namespace

// --- the page -----------------------------------------------------------------

// Draws one page; a friend of Cache, so the stores stay private to drawing.
struct PageDrawer {
  const font::Fonts& fonts;
  const Pictures& pictures;
  Cache& cache;
  float s;
  int image_w;
  int image_h;
  cairo_t* cr;
  cairo_surface_t* surface;

  void draw_pictures(const pdf::Canvas& canvas);
  void draw_glyphs(const pdf::Canvas& canvas);
  void blend(const Bitmap& bitmap,
             std::int64_t fx,
             std::int64_t fy,
             unsigned char* data,
             std::size_t stride) const;
  void draw_rules_and_frames(const pdf::Canvas& canvas);
  void draw_art(const pdf::Canvas& canvas);
};

void PageDrawer::draw_pictures(const pdf::Canvas& canvas) {
  for (const pdf::Picture& picture : canvas.pictures) {
    const auto found = pictures.find(picture.name);
    if (found == pictures.end()) continue;
    const Art& art = found->second;
    const float w = to_px(picture.width, s);
    const float h = to_px(picture.height, s);
    if (!(w > 0) || !(h > 0) || art.width == 0 || art.height == 0) continue;
    const std::uint32_t tw =
        std::max<std::uint32_t>(saturate<std::uint32_t>(std::ceil(double{w})), 1);
    const std::uint32_t th =
        std::max<std::uint32_t>(saturate<std::uint32_t>(std::ceil(double{h})), 1);

    const Cache::PictureKey key{picture.name, tw, th};
    auto cached = cache.pictures_.find(key);
    if (cached == cache.pictures_.end()) {
      std::shared_ptr<const Pixmap> pixmap = resample(art, tw, th);
      if (!pixmap) continue;  // nothing is cached for a picture that cannot be made
      cached = cache.pictures_.emplace(key, std::move(pixmap)).first;
    }

    const std::int32_t ix = round_to<std::int32_t>(static_cast<double>(to_px(picture.x, s)));
    const std::int32_t iy = round_to<std::int32_t>(static_cast<double>(to_px(picture.y, s)));
    // Wholly off the image: nothing to copy (and no offsets beyond cairo's range).
    if (ix >= image_w || iy >= image_h || std::int64_t{ix} + tw <= 0 ||
        std::int64_t{iy} + th <= 0) {
      continue;
    }
    cairo_set_source_surface(cr, cached->second->surface(), ix, iy);
    cairo_paint(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
}

void PageDrawer::blend(const Bitmap& bitmap,
                       std::int64_t fx,
                       std::int64_t fy,
                       unsigned char* data,
                       std::size_t stride) const {
  auto d = [](std::uint32_t v) { return (v + 127) / 255; };
  for (std::uint32_t r = 0; r < bitmap.height; ++r) {
    const std::int64_t row = fy + bitmap.top + r;
    if (row < 0 || row >= image_h) continue;
    auto* pixels = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(row) * stride);
    const std::uint8_t* coverage = bitmap.coverage.data() + std::size_t{r} * bitmap.width;
    for (std::uint32_t c = 0; c < bitmap.width; ++c) {
      const std::uint32_t a = coverage[c];
      if (a == 0) continue;
      const std::int64_t column = fx + bitmap.left + c;
      if (column < 0 || column >= image_w) continue;
      std::uint32_t& pixel = pixels[column];
      const std::uint32_t keep = 255 - a;
      const std::uint32_t alpha = std::min<std::uint32_t>(255, a + d((pixel >> 24) * keep));
      const std::uint32_t red = d(((pixel >> 16) & 0xFF) * keep);
      const std::uint32_t green = d(((pixel >> 8) & 0xFF) * keep);
      const std::uint32_t blue = d((pixel & 0xFF) * keep);
      pixel = (alpha << 24) | (red << 16) | (green << 8) | blue;
    }
  }
}

void PageDrawer::draw_glyphs(const pdf::Canvas& canvas) {
  struct Fill {
    const Path* path;
    float x;
    float y;
  };
  std::vector<Fill> fills;

  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface));

  for (const pdf::Placed& run : canvas.placed) {
    const std::size_t n = pdf::drawn_glyphs(run);
    if (n == 0) continue;
    FT_Face face = fonts.ft_face(run.style);
    if (face == nullptr) continue;
    const float size_px = to_px(run.size, s);
    // A size that is not a positive number draws nothing.
    if (!(size_px > 0) || !std::isfinite(size_px)) continue;

    float pen = to_px(run.x, s);
    const float baseline = to_px(run.y, s);

    if (size_px > 100) {
      if (face->units_per_EM == 0) continue;
      const float scale = size_px / static_cast<float>(face->units_per_EM);
      for (std::size_t i = 0; i < n; ++i) {
        const std::uint16_t glyph = run.glyphs[i];
        const std::uint64_t key = path_key(run.style, glyph, scale);
        auto found = cache.paths_.find(key);
        if (found == cache.paths_.end()) {
          Path path = glyph_path(face, glyph, scale);
          std::shared_ptr<const Path> entry =
              path.empty() ? nullptr : std::make_shared<const Path>(std::move(path));
          found = cache.paths_.emplace(key, std::move(entry)).first;
        }
        if (found->second) fills.push_back({found->second.get(), pen, baseline});
        pen += static_cast<float>(run.advances[i]) * s;
      }
      continue;
    }

    const bool baseline_ok = drawable(static_cast<double>(baseline));
    const Split row = split(baseline);
    for (std::size_t i = 0; i < n; ++i) {
      const float at = pen;
      pen += static_cast<float>(run.advances[i]) * s;
      if (!baseline_ok || !drawable(static_cast<double>(at))) continue;
      const Split column = split(at);
      const std::uint16_t glyph = run.glyphs[i];
      const std::uint64_t key = bitmap_key(run.style, glyph, size_px, column.phase, row.phase);
      auto found = cache.bitmaps_.find(key);
      if (found == cache.bitmaps_.end()) {
        found =
            cache.bitmaps_.emplace(key, glyph_bitmap(face, glyph, size_px, column.phase, row.phase))
                .first;
      }
      if (found->second) blend(*found->second, column.pixel, row.pixel, data, stride);
    }
  }
  cairo_surface_mark_dirty(surface);

  // Black over the page commutes, so the outline fills may follow the blends.
  // The cached paths stay alive in the cache while they are drawn.
  for (const Fill& fill : fills) {
    cairo_new_path(cr);
    if (append_path(cr, *fill.path, static_cast<double>(fill.x), static_cast<double>(fill.y))) {
      cairo_fill(cr);
    }
    cairo_new_path(cr);
  }
}

void PageDrawer::draw_rules_and_frames(const pdf::Canvas& canvas) {
  for (const pdf::Rule& rule : canvas.rules) {
    fill_rect(cr, to_px(rule.x, s), to_px(rule.y, s), std::max(to_px(rule.width, s), 0.5f),
              std::max(to_px(rule.height, s), 1.0f), image_w, image_h);
  }
  // Frames are drawn inside their rectangle as four bands at least a pixel
  // thick, so a hairline frame still shows.
  for (const pdf::Frame& frame : canvas.frames) {
    const float x = to_px(frame.x, s);
    const float y = to_px(frame.y, s);
    const float w = to_px(frame.width, s);
    const float h = to_px(frame.height, s);
    const float t = std::max(to_px(frame.weight, s), 1.0f);
    fill_rect(cr, x, y, std::max(w, 0.5f), t, image_w, image_h);
    fill_rect(cr, x, y + h - t, std::max(w, 0.5f), t, image_w, image_h);
    fill_rect(cr, x, y, t, std::max(h, 0.5f), image_w, image_h);
    fill_rect(cr, x + w - t, y, t, std::max(h, 0.5f), image_w, image_h);
  }
}

void PageDrawer::draw_art(const pdf::Canvas& canvas) {
  for (const pdf::Art& art : canvas.art) {
    Path path;
    auto point = [&](double ox, double oy) {
      path.points.push_back(static_cast<float>(art.x + ox * art.scale) * s);
      path.points.push_back(static_cast<float>(art.y + oy * art.scale) * s);
    };
    for (const ornament::Op& op : art.ops) {
      std::visit(
          [&](const auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, ornament::MoveTo>) {
              path.verbs.push_back(Path::Verb::MoveTo);
              point(o.x, o.y);
            } else if constexpr (std::is_same_v<T, ornament::LineTo>) {
              path.verbs.push_back(Path::Verb::LineTo);
              point(o.x, o.y);
            } else if constexpr (std::is_same_v<T, ornament::CubicTo>) {
              path.verbs.push_back(Path::Verb::CubicTo);
              point(o.x1, o.y1);
              point(o.x2, o.y2);
              point(o.x, o.y);
            } else {
              path.verbs.push_back(Path::Verb::Close);
            }
          },
          op);
    }
    if (path.empty()) continue;
    cairo_new_path(cr);
    if (append_path(cr, path, 0, 0)) cairo_fill(cr);
    cairo_new_path(cr);
  }
}

Result<std::vector<std::uint8_t>> page(const pdf::Canvas& canvas,
                                       const font::Fonts& fonts,
                                       const Pictures& pictures,
                                       Cache& cache,
                                       double width,
                                       double height,
                                       double ppi) {
  const auto s = static_cast<float>(ppi / 72.0);
  const std::uint32_t w = round_to<std::uint32_t>(width * static_cast<double>(s));
  const std::uint32_t h = round_to<std::uint32_t>(height * static_cast<double>(s));
  const std::string too_large =
      "a page of " + std::to_string(w) + "x" + std::to_string(h) + " cannot be drawn";
  constexpr std::uint32_t int_max = 0x7FFFFFFF;
  if (w > int_max || h > int_max) return fail(too_large);
  const int image_w = std::max(static_cast<int>(w), 1);
  const int image_h = std::max(static_cast<int>(h), 1);

  const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image_w, image_h));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return fail(too_large);
  const Cairo cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_WINDING);
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);

  PageDrawer drawer{fonts, pictures, cache, s, image_w, image_h, cr.get(), surface.get()};
  drawer.draw_pictures(canvas);
  drawer.draw_glyphs(canvas);
  drawer.draw_rules_and_frames(canvas);
  drawer.draw_art(canvas);

  // Only memory can fail here; a page drawn in part is never handed out.
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return fail(too_large);
  cairo_surface_flush(surface.get());

  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface.get()));
  unsigned char* png = nullptr;
  std::size_t png_size = 0;
  char message[256];
  if (quill_png_encode_argb32(data, static_cast<std::uint32_t>(image_w),
                              static_cast<std::uint32_t>(image_h), stride, &png, &png_size, message,
                              sizeof message) == 0) {
    return fail(std::string("the page could not be encoded: ") + message);
  }
  const std::unique_ptr<unsigned char, Releaser<free_c>> owned(png);
  return std::vector<std::uint8_t>(png, png + png_size);
}

}  // namespace typeset::raster
