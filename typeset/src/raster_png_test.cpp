// Page encoding: every image comes back from a PNG reader with the pixels it
// was given, in the smallest colour type that holds them.
#include "raster_png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "typeset/raster.hpp"

namespace typeset::raster {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Native-endian premultiplied ARGB words, as cairo keeps them.
std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

struct Encoded {
  Bytes png;
  std::string message;
};

// Encodes `words` (width per row, rows `pad` words longer than the image, as
// cairo's strides may be).
Encoded encode(const std::vector<std::uint32_t>& words,
               std::uint32_t width,
               std::uint32_t height,
               std::uint32_t pad = 0) {
  std::vector<std::uint32_t> padded;
  for (std::uint32_t y = 0; y < height; ++y) {
    padded.insert(padded.end(), words.begin() + y * width, words.begin() + (y + 1) * width);
    padded.insert(padded.end(), pad, 0xDEADBEEFu);
  }
  unsigned char* png = nullptr;
  std::size_t size = 0;
  char message[256] = "unset";
  const int ok =
      quill_png_encode_argb32(reinterpret_cast<const unsigned char*>(padded.data()), width, height,
                              (width + pad) * 4, &png, &size, message, sizeof message);
  const std::unique_ptr<unsigned char, decltype(&std::free)> owned(png, &std::free);
  if (ok == 0) return {{}, message};
  return {Bytes(png, png + size), message};
}

TEST(PageEncoding, DecodesToTheSamePixelsInTheSmallestColourType) {
  enum ColourType : std::uint8_t { grey = 0, rgb = 2, rgba = 6 };
  struct Case {
    const char* name;
    std::vector<std::uint32_t> pixels;  // premultiplied ARGB
    std::uint32_t width;
    std::vector<std::uint8_t> straight;  // RGBA as a reader gives it back
    ColourType colour;
  };
  const Case cases[] = {
      {"paper with antialiased black text is grey",
       {argb(255, 255, 255, 255), argb(255, 0, 0, 0), argb(255, 128, 128, 128),
        argb(255, 255, 255, 255)},
       2,
       {255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255},
       grey},
      {"one coloured pixel makes the page RGB",
       {argb(255, 255, 255, 255), argb(255, 10, 20, 30), argb(255, 7, 7, 7),
        argb(255, 255, 255, 254)},
       2,
       {255, 255, 255, 255, 10, 20, 30, 255, 7, 7, 7, 255, 255, 255, 254, 255},
       rgb},
      {"a pixel that is not opaque keeps alpha, colour straightened",
       {argb(255, 40, 40, 40), argb(128, 64, 0, 128), argb(0, 0, 0, 0), argb(255, 1, 2, 3)},
       2,
       {40, 40, 40, 255, 128, 0, 255, 128, 0, 0, 0, 0, 1, 2, 3, 255},
       rgba},
      {"grey until the last row",
       {argb(255, 9, 9, 9), argb(255, 9, 9, 9), argb(255, 9, 9, 8)},
       1,
       {9, 9, 9, 255, 9, 9, 9, 255, 9, 9, 8, 255},
       rgb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto height = static_cast<std::uint32_t>(c.pixels.size()) / c.width;
    for (const std::uint32_t pad : {0u, 3u}) {
      const Encoded encoded = encode(c.pixels, c.width, height, pad);
      ASSERT_FALSE(encoded.png.empty()) << encoded.message;
      // The colour type is the IHDR's tenth byte: signature 8, length 4,
      // type 4, width 4, height 4, depth 1.
      ASSERT_GT(encoded.png.size(), 25u);
      EXPECT_EQ(encoded.png[25], c.colour);
      const std::optional<Art> art = decode_png(encoded.png);
      ASSERT_TRUE(art);
      EXPECT_EQ(art->width, c.width);
      EXPECT_EQ(art->height, height);
      EXPECT_EQ(art->pixels, c.straight);
    }
  }
}

TEST(PageEncoding, ABookSizedPageRoundTripsAndTheSamePixelsGiveTheSameBytes) {
  // A 96-ppi 6 × 9 page: paper, with a band of every grey level.
  constexpr std::uint32_t width = 576;
  constexpr std::uint32_t height = 864;
  std::vector<std::uint32_t> pixels(std::size_t{width} * height, argb(255, 255, 255, 255));
  for (std::uint32_t x = 0; x < width; ++x) {
    const std::uint32_t v = x % 256;
    for (std::uint32_t y = 400; y < 420; ++y) pixels[y * width + x] = argb(255, v, v, v);
  }
  const Encoded first = encode(pixels, width, height);
  ASSERT_FALSE(first.png.empty()) << first.message;
  EXPECT_EQ(encode(pixels, width, height).png, first.png);
  // Mostly paper: far smaller than its half megabyte of grey samples.
  EXPECT_LT(first.png.size(), 50'000u);
  const std::optional<Art> art = decode_png(first.png);
  ASSERT_TRUE(art);
  ASSERT_EQ(art->pixels.size(), pixels.size() * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint8_t v = pixels[i] & 0xFF;
    ASSERT_EQ(art->pixels[i * 4], v) << i;
    ASSERT_EQ(art->pixels[i * 4 + 1], v) << i;
    ASSERT_EQ(art->pixels[i * 4 + 2], v) << i;
    ASSERT_EQ(art->pixels[i * 4 + 3], 255) << i;
  }
}

TEST(PageEncoding, AnEmptyImageIsRefusedWithAReason) {
  const Encoded encoded = encode({}, 0, 0);
  EXPECT_TRUE(encoded.png.empty());
  EXPECT_FALSE(encoded.message.empty());
}

}  // namespace
}  // namespace typeset::raster
