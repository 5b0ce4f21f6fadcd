// Pictures as pixels, and pages drawn as PNG images for the preview.
//
// `decode` turns a PNG or JPEG file into 8-bit RGBA pixels; `picture_size`
// reads only a file's header for the layout, which needs a picture's pixel
// size long before (and often without) its pixels. `page` draws one finished
// page of a book at a chosen resolution, sharing one `Cache` of resampled
// pictures, glyph bitmaps and glyph outlines across every page of a job.
//
// Units: pages in points (1/72 inch), images and glyph bitmaps in pixels;
// pixel (0, 0) is the top-left corner of the sheet, y grows downwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "typeset/doc.hpp"
#include "typeset/result.hpp"

namespace typeset::font {
class Fonts;
}
namespace typeset::pdf {
struct Canvas;
}

namespace typeset::raster {

// A decoded picture: 4 bytes per pixel (red, green, blue, alpha; colour not
// multiplied by alpha), rows from the top, left to right. A decoded picture
// always holds exactly width × height × 4 bytes; `page` leaves out any Art
// whose byte count differs.
struct Art {
  std::vector<std::uint8_t> pixels;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The job's decoded pictures by the name the book uses for each.
using Pictures = std::map<std::string, Art, std::less<>>;

// The most RGBA bytes one decoded picture may take. Headers are checked
// against it before anything is allocated, so a small file claiming an
// enormous image cannot exhaust memory; real book pictures stay far below it.
inline constexpr std::uint64_t max_picture_bytes = std::uint64_t{1} << 30;

// Bytes starting FF D8 are read as JPEG, everything else as PNG; names and
// extensions play no part. None when the bytes are no picture this reads.
std::optional<Art> decode(std::span<const std::uint8_t> bytes);
// Every kind of PNG (palette, grey, grey with alpha, RGB, RGBA; 1 to 16 bits;
// interlaced or not) as 8-bit RGBA; a transparency chunk becomes alpha.
std::optional<Art> decode_png(std::span<const std::uint8_t> bytes);
// Grey, colour and CMYK JPEGs (baseline or progressive) as 8-bit RGBA with
// alpha 255. CMYK (and YCCK) is turned into RGB by the plain formula
// R = (1 − C)(1 − K) and so on, without a colour profile: the previews show
// the picture, the PDF keeps its inks.
std::optional<Art> decode_jpeg(std::span<const std::uint8_t> bytes);

// A JPEG's colours as its users tell them apart. Cmyk stands for CMYK and
// YCCK alike: both decode to CMYK samples.
enum class JpegColours { Grey, Colour, Cmyk };

// What a JPEG's header says, as TurboJPEG, which decodes the file, reads it.
// The decoder and the PDF writer (which passes JPEGs through undecoded) both
// read headers here, so they take and refuse the same files.
struct JpegHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  JpegColours colours = JpegColours::Colour;
  // CMYK samples stored inverted (0 for full ink), as Adobe's programs write
  // them: the file carries Adobe's APP14 marker.
  bool inverted = false;
  bool operator==(const JpegHeader&) const = default;
};

// The header of bytes starting FF D8; none when they do not start so, when
// TurboJPEG cannot read the header, or when it gives a width or height of 0.
// The image data after the header is not looked at.
std::optional<JpegHeader> jpeg_header(std::span<const std::uint8_t> bytes);

// A picture's size in pixels as its file header gives it.
struct Size {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const Size&) const = default;
};

// The size from the header of PNG or JPEG bytes (the same kind rule as
// `decode`); none when the header does not read or gives a width or height
// of 0. Only the header is looked at: the pixel data may still be damaged.
std::optional<Size> picture_size(std::span<const std::uint8_t> bytes);
// The same for a file, reading only as far as the header reaches.
std::optional<Size> picture_size(const std::filesystem::path& path);

// --- page previews ---------------------------------------------------------

// A glyph's coverage: 0 not covered, 255 fully covered, rows from the top.
// (left, top) is where the top-left coverage pixel lies relative to the pixel
// holding the glyph origin, y downwards.
struct Bitmap {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> coverage;
};

// A filled outline in pixels, y downwards. `points` holds x, y pairs: one
// pair per MoveTo and LineTo, three per CubicTo (two controls, then the end).
struct Path {
  enum class Verb : std::uint8_t { MoveTo, LineTo, CubicTo, Close };
  std::vector<Verb> verbs = {};
  std::vector<float> points = {};

  bool empty() const { return verbs.empty(); }
};

// Receives a glyph outline in font units (y up) and builds it as a pixel path
// (y down): a point (px, py) becomes (px × scale + x, y − py × scale).
struct Outline {
  Path builder = {};
  float x = 0;
  float y = 0;
  float scale = 1;

  void move_to(float px, float py);
  void line_to(float px, float py);
  // One control point; drawn as the equal cubic curve.
  void quad_to(float cx, float cy, float px, float py);
  void curve_to(float c1x, float c1y, float c2x, float c2y, float px, float py);
  void close();
};

// A picture resampled to one pixel size, premultiplied, ready to copy.
class Pixmap;

// What one drawing thread of a preview job draws once and reuses on every
// page it draws: pictures by (name, pixel width, pixel height), glyph
// bitmaps by (face key, glyph, pixel size, x phase, y phase) and glyph
// outlines by (face key, glyph, pixels per font unit). Entries are never
// removed or replaced; an absent glyph (no outline, or not in the face) is
// cached as an empty entry. One thread: each drawing thread has its own.
class Cache {
 public:
  Cache();
  Cache(const Cache&) = delete;
  Cache& operator=(const Cache&) = delete;
  Cache(Cache&&) noexcept;
  Cache& operator=(Cache&&) noexcept;
  ~Cache();

  // How many entries each store holds, empty entries included.
  std::size_t picture_count() const { return pictures_.size(); }
  std::size_t bitmap_count() const { return bitmaps_.size(); }
  std::size_t path_count() const { return paths_.size(); }

 private:
  friend struct PageDrawer;

  struct PictureKey {
    std::string name;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    auto operator<=>(const PictureKey&) const = default;
  };

  // Packed keys: the face key, glyph and size bits fit one 64-bit integer.
  std::map<PictureKey, std::shared_ptr<const Pixmap>, std::less<>> pictures_;
  std::unordered_map<std::uint64_t, std::shared_ptr<const Bitmap>> bitmaps_;
  std::unordered_map<std::uint64_t, std::shared_ptr<const Path>> paths_;
};

// Draws one page at `ppi` pixels per inch onto white paper and returns it as
// PNG bytes: max(1, round(width × ppi / 72)) × max(1, round(height × ppi / 72))
// pixels, the sheet size `width` × `height` in points. Pictures come from
// `pictures` by name; a name without a picture is left out silently. Text
// uses the faces of `fonts`. Links are not drawn.
// Errors: "a page of {W}x{H} cannot be drawn" when the image cannot be made;
// "the page could not be encoded: {reason}".
Result<std::vector<std::uint8_t>> page(const pdf::Canvas& canvas,
                                       const font::Fonts& fonts,
                                       const Pictures& pictures,
                                       Cache& cache,
                                       double width,
                                       double height,
                                       double ppi);

}  // namespace typeset::raster
