/*
 * Turns picture bytes into PDF image objects in two stages. Reading tries the bytes as a PNG, then
 * as a JPEG, and keeps the samples with flags saying how they are stored. Embedding decodes
 * nothing again: it picks the colour space and filter from those flags, so they must match the
 * samples.
 */
#include "pdf_image.hpp"

#include <algorithm>

#include "typeset/raster.hpp"

namespace typeset::pdf::images {

namespace {

// The largest side taken from a JPEG, whose pixels are never decoded here:
// as large as any picture a book page can show at print resolution.
constexpr std::uint32_t max_jpeg_side = 32767;

std::optional<Image> png(std::span<const std::uint8_t> bytes, syntax::Deflater& deflater) {
  const std::optional<raster::Art> art = raster::decode_png(bytes);
  if (!art || art->width == 0 || art->height == 0) return std::nullopt;
  const std::size_t pixels = std::size_t{art->width} * art->height;
  const std::vector<std::uint8_t>& rgba = art->pixels;
  bool grey = true;
  bool opaque = true;
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint8_t* p = &rgba[i * 4];
    // Both flags can only fall from true to false, so a single coloured pixel, even a fully
    // transparent one, makes the whole picture RGB.
    grey = grey && p[0] == p[1] && p[1] == p[2];
    opaque = opaque && p[3] == 255;
  }
  Image image{.width = art->width, .height = art->height, .grey = grey};
  const std::size_t channels = grey ? 1 : 3;
  std::vector<std::uint8_t> samples(pixels * channels);
  for (std::size_t i = 0; i < pixels; ++i) {
    // Grey keeps just the first byte, equal to the next two; a 2 by 2 RGB picture keeps 12 of its
    // 16 bytes.
    std::copy_n(&rgba[i * 4], channels, &samples[i * channels]);
  }
  image.samples = deflater.deflate(samples);
  if (!opaque) {
    // The colour samples are already compressed, so their buffer can be reused for one alpha byte
    // a pixel.
    samples.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i) samples[i] = rgba[i * 4 + 3];
    image.alpha = deflater.deflate(samples);
  }
  return image;
}

std::optional<Image> jpeg(std::span<const std::uint8_t> bytes) {
  const std::optional<raster::JpegHeader> header = raster::jpeg_header(bytes);
  if (!header) return std::nullopt;
  if (header->width > max_jpeg_side || header->height > max_jpeg_side) return std::nullopt;
  // The reader undoes a YCCK file's colour transform itself, as the file's
  // Adobe marker tells it; only the inversion must be said.
  return Image{.width = header->width,
               .height = header->height,
               .jpeg = true,
               .grey = header->colours == raster::JpegColours::Grey,
               .cmyk = header->colours == raster::JpegColours::Cmyk,
               .inverted = header->inverted,
               .samples = {bytes.begin(), bytes.end()}};
}

std::string entries(const Image& image, bool grey, const char* filter) {
  std::string out = "/Type /XObject /Subtype /Image /Width ";
  syntax::number(out, image.width, 0);
  out += " /Height ";
  syntax::number(out, image.height, 0);
  // The parameter decides, not the image's own flag, because the mask of an RGB picture must still
  // be DeviceGray.
  if (grey) {
    out += " /ColorSpace /DeviceGray";
  } else if (image.cmyk) {
    out += " /ColorSpace /DeviceCMYK";
    // Each pair maps one channel from 1 down to 0, so a stored 255 reads as no ink.
    if (image.inverted) out += " /Decode [ 1 0 1 0 1 0 1 0 ]";
  } else {
    out += " /ColorSpace /DeviceRGB";
  }
  out += " /BitsPerComponent 8 /Filter ";
  out += filter;
  return out;
}

}  // namespace

std::optional<Image> read(std::span<const std::uint8_t> bytes, syntax::Deflater& deflater) {
  if (std::optional<Image> image = png(bytes, deflater)) return image;
  return jpeg(bytes);
}

std::vector<std::string> embed(const Image& image, int first) {
  std::string main = entries(image, image.grey, image.jpeg ? "/DCTDecode" : "/FlateDecode");
  if (!image.alpha.empty()) {
    main += " /SMask ";
    // The mask is pushed second below, so with `first` 12 this refers to object 13.
    syntax::number(main, first + 1, 0);
    main += " 0 R";
  }
  std::vector<std::string> objects{syntax::stream(main, image.samples)};
  if (!image.alpha.empty()) {
    objects.push_back(syntax::stream(entries(image, true, "/FlateDecode"), image.alpha));
  }
  return objects;
}

}  // namespace typeset::pdf::images
