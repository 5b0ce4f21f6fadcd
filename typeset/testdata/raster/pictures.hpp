// Makes small picture files in memory for tests: PNGs of any colour type,
// bit depth and interlacing through libpng, JPEGs through TurboJPEG.
#pragma once

#include <png.h>
#include <turbojpeg.h>

#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <vector>

namespace test_pictures {

struct PngSpec {
  std::uint32_t width = 1;
  std::uint32_t height = 1;
  int color_type = PNG_COLOR_TYPE_RGB;
  int bit_depth = 8;
  bool interlaced = false;
  // Rows packed exactly as the file stores them (16-bit samples big-endian),
  // one after the other.
  std::vector<std::uint8_t> rows = {};
  std::vector<png_color> palette = {};
  // Palette alpha, or (for grey and RGB) the one transparent colour.
  std::vector<std::uint8_t> trns_alpha = {};
  std::optional<png_color_16> trns_color = std::nullopt;
};

inline std::size_t png_row_bytes(const PngSpec& s) {
  int channels = 1;
  if (s.color_type == PNG_COLOR_TYPE_RGB) channels = 3;
  if (s.color_type == PNG_COLOR_TYPE_RGB_ALPHA) channels = 4;
  if (s.color_type == PNG_COLOR_TYPE_GRAY_ALPHA) channels = 2;
  return (std::size_t{s.width} * static_cast<std::size_t>(channels) *
              static_cast<std::size_t>(s.bit_depth) +
          7) /
         8;
}

namespace detail {
inline void append(png_structp png, png_bytep data, std::size_t n) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}
inline void flush(png_structp) {}
inline void error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
inline void warning(png_structp, png_const_charp) {}
}  // namespace detail

// Throws when libpng refuses the spec (a mistake in the test itself).
inline std::vector<std::uint8_t> make_png(const PngSpec& s) {
  std::vector<std::uint8_t> out;
  std::vector<png_bytep> rows(s.height);
  const std::size_t stride = png_row_bytes(s);
  if (s.rows.size() != stride * s.height) throw std::logic_error("rows do not match the size");
  std::vector<std::uint8_t> data = s.rows;
  for (std::uint32_t y = 0; y < s.height; ++y) rows[y] = data.data() + y * stride;

  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, detail::error, detail::warning);
  png_infop info = png_create_info_struct(png);
  // Everything with a destructor is made before setjmp, so the jump skips none.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::logic_error("libpng refused the test picture");
  }
  png_set_write_fn(png, &out, detail::append, detail::flush);
  png_set_IHDR(png, info, s.width, s.height, s.bit_depth, s.color_type,
               s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!s.palette.empty()) {
    png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
  }
  if (!s.trns_alpha.empty() || s.trns_color) {
    png_color_16 color = s.trns_color.value_or(png_color_16{});
    png_set_tRNS(png, info, s.trns_alpha.empty() ? nullptr : s.trns_alpha.data(),
                 static_cast<int>(s.trns_alpha.size()), s.trns_color ? &color : nullptr);
  }
  png_write_info(png, info);
  if (s.interlaced) png_set_interlace_handling(png);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// An 8-bit RGBA picture; `rgba` holds width × height × 4 bytes.
inline std::vector<std::uint8_t> make_rgba_png(std::uint32_t width,
                                               std::uint32_t height,
                                               const std::vector<std::uint8_t>& rgba) {
  return make_png(PngSpec{.width = width,
                          .height = height,
                          .color_type = PNG_COLOR_TYPE_RGB_ALPHA,
                          .bit_depth = 8,
                          .rows = rgba});
}

// A JPEG of `channels` 1 (grey) or 3 (RGB) samples per pixel.
inline std::vector<std::uint8_t> make_jpeg(int width,
                                           int height,
                                           int channels,
                                           const std::vector<std::uint8_t>& samples,
                                           bool progressive = false) {
  tjhandle tj = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  const int format = channels == 1 ? TJPF_GRAY : TJPF_RGB;
  const int subsampling = channels == 1 ? TJSAMP_GRAY : TJSAMP_444;
  const int flags = progressive ? TJFLAG_PROGRESSIVE : 0;
  if (tjCompress2(tj, samples.data(), width, 0, height, format, &jpeg, &size, subsampling, 100,
                  flags) != 0) {
    tjDestroy(tj);
    throw std::logic_error("TurboJPEG refused the test picture");
  }
  std::vector<std::uint8_t> out(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(tj);
  return out;
}

// The kinds of four-colour JPEG print pictures come in.
enum class Cmyk {
  Ycck,   // YCCK with Adobe's marker, as TurboJPEG writes CMYK
  Adobe,  // plain CMYK with Adobe's marker: samples stored inverted
  Plain,  // plain CMYK without the marker: samples are ink
};

// A four-colour JPEG of `width` × `height` pixels, each (c, m, y, k) as
// TurboJPEG takes CMYK samples (255 for no ink, as Adobe stores them). For
// Adobe and Plain the YCCK file's marker is rewritten to say no colour
// transform, or taken out: its components, the luma and chroma of c, m and
// y, then stand as C, M and Y. With c = m = y = v those are (v, 128, 128):
// pixels of that kind have known samples in all three files.
inline std::vector<std::uint8_t> make_cmyk_jpeg(int width,
                                                int height,
                                                const std::vector<std::uint8_t>& pixel,
                                                Cmyk kind) {
  std::vector<std::uint8_t> samples;
  for (int i = 0; i < width * height; ++i)
    samples.insert(samples.end(), pixel.begin(), pixel.end());
  tjhandle tj = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  if (tjCompress2(tj, samples.data(), width, 0, height, TJPF_CMYK, &jpeg, &size, TJSAMP_444, 100,
                  0) != 0) {
    tjDestroy(tj);
    throw std::logic_error("TurboJPEG refused the test picture");
  }
  std::vector<std::uint8_t> out(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(tj);
  if (kind == Cmyk::Ycck) return out;
  // The segments after FF D8 up to Adobe's APP14: FF EE, length, "Adobe",
  // version, two flag words, then the transform.
  for (std::size_t at = 2; at + 16 <= out.size() && out[at] == 0xFF;) {
    const std::size_t length = (std::size_t{out[at + 2]} << 8) | out[at + 3];
    if (out[at + 1] == 0xEE) {
      if (kind == Cmyk::Adobe) {
        out[at + 15] = 0;
      } else {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(at),
                  out.begin() + static_cast<std::ptrdiff_t>(at + 2 + length));
      }
      return out;
    }
    at += 2 + length;
  }
  throw std::logic_error("TurboJPEG wrote no Adobe marker");
}

// A picture of `width` × `height` pixels all of one colour.
inline std::vector<std::uint8_t> solid(int width, int height, std::vector<std::uint8_t> pixel) {
  std::vector<std::uint8_t> out;
  for (int i = 0; i < width * height; ++i) out.insert(out.end(), pixel.begin(), pixel.end());
  return out;
}

}  // namespace test_pictures
