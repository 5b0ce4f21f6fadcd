// Picture decoding and the header-only size reader.
//
// PNG goes through libpng in raster_png.c (see there for why it is C).
// JPEG goes through TurboJPEG, whose functions return errors instead of
// calling exit() as libjpeg's default error manager does. Every decoded
// picture is 8-bit RGBA with straight alpha, exactly width × height × 4
// bytes, and no picture larger than max_picture_bytes is ever allocated.
#include <turbojpeg.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

#include "raster_png.h"
#include "typeset/handles.hpp"
#include "typeset/raster.hpp"

namespace typeset::raster {

namespace {

using TjHandle = std::unique_ptr<void, Releaser<tjDestroy>>;

void free_c(void* p) noexcept { std::free(p); }

bool is_jpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

// width × height × channels, or none when it overflows or passes the cap.
std::optional<std::uint64_t> image_bytes(std::uint64_t width,
                                         std::uint64_t height,
                                         std::uint64_t channels) {
  std::uint64_t pixels = 0;
  std::uint64_t bytes = 0;
  if (__builtin_mul_overflow(width, height, &pixels) ||
      __builtin_mul_overflow(pixels, channels, &bytes)) {
    return std::nullopt;
  }
  if (bytes > max_picture_bytes) return std::nullopt;
  return bytes;
}

std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

std::uint16_t be16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

// Random access to the start of a picture, from memory or from a file, so
// that one header parser serves both.
class Source {
 public:
  virtual ~Source() = default;
  // Reads exactly out.size() bytes at `offset`; false when the source ends
  // first or cannot be read.
  virtual bool read(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
};

class MemorySource final : public Source {
 public:
  explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool read(std::uint64_t offset, std::span<std::uint8_t> out) override {
    if (offset > bytes_.size() || out.size() > bytes_.size() - offset) return false;
    std::memcpy(out.data(), bytes_.data() + offset, out.size());
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

class FileSource final : public Source {
 public:
  explicit FileSource(const std::filesystem::path& path) : in_(path, std::ios::binary) {}
  bool open() const { return in_.is_open(); }
  bool read(std::uint64_t offset, std::span<std::uint8_t> out) override {
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<std::streamoff>::max())) {
      return false;
    }
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(offset));
    in_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return in_.gcount() == static_cast<std::streamsize>(out.size());
  }

 private:
  std::ifstream in_;
};

// PNG: the signature, then the IHDR chunk, which a PNG must begin with.
std::optional<Size> png_size(Source& in) {
  static constexpr std::array<std::uint8_t, 8> signature = {0x89, 'P',  'N',  'G',
                                                            0x0D, 0x0A, 0x1A, 0x0A};
  std::array<std::uint8_t, 24> head{};
  if (!in.read(0, head)) return std::nullopt;
  if (std::memcmp(head.data(), signature.data(), signature.size()) != 0) return std::nullopt;
  if (be32(head.data() + 8) != 13 || std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
    return std::nullopt;
  }
  const Size size{be32(head.data() + 16), be32(head.data() + 20)};
  // The format caps both at 2^31 - 1.
  constexpr std::uint32_t limit = 0x7FFFFFFF;
  if (size.width == 0 || size.height == 0 || size.width > limit || size.height > limit) {
    return std::nullopt;
  }
  return size;
}

// JPEG: walk the marker segments from the start of the file to the first
// start-of-frame, which holds the size. Segments carry their own length, so
// only their two-byte headers are read.
std::optional<Size> jpeg_size(Source& in) {
  std::uint64_t pos = 2;  // past FF D8
  for (;;) {
    std::array<std::uint8_t, 1> byte{};
    if (!in.read(pos, byte)) return std::nullopt;
    if (byte[0] != 0xFF) return std::nullopt;
    // Any number of FF fill bytes may stand before a marker code.
    std::uint8_t marker = 0xFF;
    while (marker == 0xFF) {
      ++pos;
      if (!in.read(pos, byte)) return std::nullopt;
      marker = byte[0];
    }
    ++pos;
    // Markers without a segment: TEM and the restart markers. Start of
    // image again, end of image or a stray 00 mean the file is not sound.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0x00 || marker == 0xD8 || marker == 0xD9) return std::nullopt;

    std::array<std::uint8_t, 2> length_bytes{};
    if (!in.read(pos, length_bytes)) return std::nullopt;
    const std::uint16_t length = be16(length_bytes.data());
    if (length < 2) return std::nullopt;

    // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC).
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // length, precision, height, width.
      std::array<std::uint8_t, 5> sof{};
      if (length < 7 || !in.read(pos + 2, sof)) return std::nullopt;
      const Size size{be16(sof.data() + 3), be16(sof.data() + 1)};
      if (size.width == 0 || size.height == 0) return std::nullopt;
      return size;
    }
    // Image data before any frame header: not a file this can measure.
    if (marker == 0xDA) return std::nullopt;
    pos += length;
  }
}

std::optional<Size> size_of(Source& in, bool jpeg) { return jpeg ? jpeg_size(in) : png_size(in); }

// Whether the marker segments before the image data include Adobe's APP14
// segment, which says that CMYK samples are stored inverted.
bool adobe_marker(std::span<const std::uint8_t> bytes) {
  static constexpr std::array<std::uint8_t, 5> adobe = {'A', 'd', 'o', 'b', 'e'};
  std::size_t pos = 2;  // past FF D8
  while (bytes.size() - pos >= 4 && bytes[pos] == 0xFF) {
    const std::uint8_t marker = bytes[pos + 1];
    if (marker == 0xFF) {  // a fill byte
      ++pos;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return false;  // the image data, or the end
    const std::uint16_t length = be16(bytes.data() + pos + 2);
    if (length < 2 || bytes.size() - pos - 2 < length) return false;
    if (marker == 0xEE && length >= 2 + adobe.size() &&
        std::equal(adobe.begin(), adobe.end(),
                   bytes.begin() + static_cast<std::ptrdiff_t>(pos + 4))) {
      return true;
    }
    pos += 2 + std::size_t{length};
  }
  return false;
}

}  // namespace

std::optional<Art> decode(std::span<const std::uint8_t> bytes) {
  return is_jpeg(bytes) ? decode_jpeg(bytes) : decode_png(bytes);
}

std::optional<Art> decode_png(std::span<const std::uint8_t> bytes) {
  unsigned char* pixels = nullptr;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  if (quill_png_decode(bytes.data(), bytes.size(), max_picture_bytes, &pixels, &width, &height) ==
      0) {
    return std::nullopt;
  }
  // The C side allocated with malloc; hand it back to free whatever happens.
  const std::unique_ptr<unsigned char, Releaser<free_c>> owned(pixels);
  const std::size_t count = std::size_t{width} * height * 4;  // checked by the decoder
  Art art;
  art.pixels.assign(pixels, pixels + count);
  art.width = width;
  art.height = height;
  return art;
}

std::optional<JpegHeader> jpeg_header(std::span<const std::uint8_t> bytes) {
  if (!is_jpeg(bytes) || bytes.size() > std::numeric_limits<unsigned long>::max()) {
    return std::nullopt;
  }
  const TjHandle tj(tjInitDecompress());
  if (!tj) return std::nullopt;
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  if (tjDecompressHeader3(tj.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), &width,
                          &height, &subsampling, &colorspace) != 0) {
    return std::nullopt;
  }
  if (width <= 0 || height <= 0) return std::nullopt;
  JpegColours colours = JpegColours::Colour;  // RGB and YCbCr
  if (colorspace == TJCS_GRAY) colours = JpegColours::Grey;
  if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK) colours = JpegColours::Cmyk;
  return JpegHeader{.width = static_cast<std::uint32_t>(width),
                    .height = static_cast<std::uint32_t>(height),
                    .colours = colours,
                    .inverted = colours == JpegColours::Cmyk && adobe_marker(bytes)};
}

std::optional<Art> decode_jpeg(std::span<const std::uint8_t> bytes) {
  const std::optional<JpegHeader> header = jpeg_header(bytes);
  if (!header) return std::nullopt;
  const TjHandle tj(tjInitDecompress());
  if (!tj) return std::nullopt;
  const bool grey = header->colours == JpegColours::Grey;
  const bool cmyk = header->colours == JpegColours::Cmyk;
  const int channels = grey ? 1 : cmyk ? 4 : 3;
  const int format = grey ? TJPF_GRAY : cmyk ? TJPF_CMYK : TJPF_RGB;
  const std::uint32_t w = header->width;
  const std::uint32_t h = header->height;
  // Check the RGBA size, the larger of the two buffers.
  if (!image_bytes(w, h, 4)) return std::nullopt;

  std::vector<std::uint8_t> decoded(std::size_t{w} * h * static_cast<std::size_t>(channels));
  // w and h came from TurboJPEG's own ints, so they convert back unchanged.
  if (tjDecompress2(tj.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                    decoded.data(), static_cast<int>(w), 0, static_cast<int>(h), format, 0) != 0) {
    // A warning (a file cut short, a damaged stretch) still leaves a whole
    // image, as every JPEG viewer shows it; only real errors give none.
    if (tjGetErrorCode(tj.get()) != TJERR_WARNING) return std::nullopt;
  }

  Art art;
  art.width = w;
  art.height = h;
  art.pixels.resize(std::size_t{w} * h * 4);
  std::uint8_t* out = art.pixels.data();
  const std::uint8_t* in = decoded.data();
  const std::size_t count = std::size_t{w} * h;
  // The share of white each CMYK sample leaves, 0 to 255.
  const auto white = [inverted = header->inverted](std::uint8_t v) -> unsigned {
    return inverted ? v : 255u - v;
  };
  for (std::size_t i = 0; i < count; ++i) {
    if (grey) {
      out[0] = out[1] = out[2] = in[0];
      in += 1;
    } else if (cmyk) {
      const unsigned k = white(in[3]);
      for (int c = 0; c < 3; ++c) {
        out[c] = static_cast<std::uint8_t>((white(in[c]) * k + 127) / 255);
      }
      in += 4;
    } else {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
      in += 3;
    }
    out[3] = 255;
    out += 4;
  }
  return art;
}

std::optional<Size> picture_size(std::span<const std::uint8_t> bytes) {
  MemorySource in(bytes);
  return size_of(in, is_jpeg(bytes));
}

std::optional<Size> picture_size(const std::filesystem::path& path) {
  FileSource in(path);
  if (!in.open()) return std::nullopt;
  std::array<std::uint8_t, 2> start{};
  // Shorter than two bytes: read as PNG, which then fails its signature.
  const bool jpeg = in.read(0, start) && is_jpeg(start);
  return size_of(in, jpeg);
}

}  // namespace typeset::raster
