/*
 * Builds small pictures in memory with the test_pictures helpers and checks what decode,
 * jpeg_header and picture_size make of them. Cases that share a check sit in tables run by one
 * loop, with SCOPED_TRACE naming the row that failed. PNG pixels are compared byte for byte, while
 * JPEG pixels get a tolerance because the format is lossy. picture_size is asked about each case
 * twice, from memory and from a file in a temporary folder, and both answers must match the table.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../testdata/raster/pictures.hpp"
#include "typeset/raster.hpp"

namespace typeset::raster {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test_pictures::make_jpeg;
using test_pictures::make_png;
using test_pictures::PngSpec;

png_color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return png_color{r, g, b}; }

// Every kind of PNG decodes to 8-bit RGBA, exactly width × height × 4 bytes.
TEST(DecodePng, EveryKindBecomesEightBitRgba) {
  struct Case {
    const char* name;
    PngSpec spec;
    // Alpha is straight, so the colour bytes are expected unchanged even where the alpha is low or
    // 0.
    Bytes rgba;
  };
  // Short samples widen to the full range: 2-bit grey 0, 1, 2, 3 times 85 gives 0, 85, 170, 255,
  // and the 4-bit byte 0x8F holds 8 and 15, which times 17 give 136 and 255. Packed pixels start
  // at the high bits, so the 4-bit palette bytes 0x21, 0x00 are the indices 2, 1, 0. A palette
  // entry past the end of trns_alpha stays opaque, like the second one in "palette 8 with alpha".
  const Case cases[] = {
      {"rgb 8",
       {.width = 2, .color_type = PNG_COLOR_TYPE_RGB, .rows = {10, 20, 30, 40, 50, 60}},
       {10, 20, 30, 255, 40, 50, 60, 255}},
      {"grey 8", {.color_type = PNG_COLOR_TYPE_GRAY, .rows = {7}}, {7, 7, 7, 255}},
      {"rgba 8",
       {.color_type = PNG_COLOR_TYPE_RGB_ALPHA, .rows = {200, 0, 0, 128}},
       {200, 0, 0, 128}},
      {"grey 1",
       {.width = 3, .color_type = PNG_COLOR_TYPE_GRAY, .bit_depth = 1, .rows = {0b1010'0000}},
       {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
      {"grey 2",
       {.width = 4, .color_type = PNG_COLOR_TYPE_GRAY, .bit_depth = 2, .rows = {0b00'01'10'11}},
       {0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 255, 255, 255, 255, 255}},
      {"grey 4",
       {.width = 2, .color_type = PNG_COLOR_TYPE_GRAY, .bit_depth = 4, .rows = {0x8F}},
       {136, 136, 136, 255, 255, 255, 255, 255}},
      {"grey 16",
       {.width = 2,
        .color_type = PNG_COLOR_TYPE_GRAY,
        .bit_depth = 16,
        .rows = {0x80, 0x80, 0xFF, 0xFF}},
       {128, 128, 128, 255, 255, 255, 255, 255}},
      {"rgb 16",
       {.color_type = PNG_COLOR_TYPE_RGB, .bit_depth = 16, .rows = {0xFF, 0xFF, 0, 0, 0x80, 0x80}},
       {255, 0, 128, 255}},
      {"rgba 16",
       {.color_type = PNG_COLOR_TYPE_RGB_ALPHA,
        .bit_depth = 16,
        .rows = {0, 0, 0xFF, 0xFF, 0, 0, 0x80, 0x80}},
       {0, 255, 0, 128}},
      {"grey with alpha 8",
       {.color_type = PNG_COLOR_TYPE_GRAY_ALPHA, .rows = {50, 100}},
       {50, 50, 50, 100}},
      {"grey with alpha 16",
       {.color_type = PNG_COLOR_TYPE_GRAY_ALPHA, .bit_depth = 16, .rows = {0x80, 0x80, 0, 0}},
       {128, 128, 128, 0}},
      {"palette 8 with alpha",
       {.width = 2,
        .color_type = PNG_COLOR_TYPE_PALETTE,
        .rows = {0, 1},
        .palette = {rgb(255, 0, 0), rgb(0, 0, 255)},
        .trns_alpha = {128}},
       {255, 0, 0, 128, 0, 0, 255, 255}},
      {"palette 4",
       {.width = 3,
        .color_type = PNG_COLOR_TYPE_PALETTE,
        .bit_depth = 4,
        .rows = {0x21, 0x00},
        .palette = {rgb(1, 2, 3), rgb(4, 5, 6), rgb(7, 8, 9)}},
       {7, 8, 9, 255, 4, 5, 6, 255, 1, 2, 3, 255}},
      {"palette 1",
       {.width = 2,
        .color_type = PNG_COLOR_TYPE_PALETTE,
        .bit_depth = 1,
        .rows = {0b0100'0000},
        .palette = {rgb(9, 9, 9), rgb(250, 250, 250)}},
       {9, 9, 9, 255, 250, 250, 250, 255}},
      {"rgb with a transparent colour",
       {.width = 2,
        .color_type = PNG_COLOR_TYPE_RGB,
        .rows = {10, 20, 30, 40, 50, 60},
        .trns_color = png_color_16{0, 10, 20, 30, 0}},
       {10, 20, 30, 0, 40, 50, 60, 255}},
      {"grey with a transparent grey",
       {.width = 2,
        .color_type = PNG_COLOR_TYPE_GRAY,
        .rows = {7, 8},
        .trns_color = png_color_16{0, 0, 0, 0, 7}},
       {7, 7, 7, 0, 8, 8, 8, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Art> art = decode(make_png(c.spec));
    // This must stop the test, because the lines below dereference the optional.
    ASSERT_TRUE(art);
    EXPECT_EQ(art->width, c.spec.width);
    EXPECT_EQ(art->height, c.spec.height);
    // Comparing whole vectors checks the byte count as well as the values.
    EXPECT_EQ(art->pixels, c.rgba);
  }
}

TEST(DecodePng, InterlacedGivesTheSamePixels) {
  // 9 × 9 reaches every Adam7 pass, with partial blocks at the edges.
  Bytes rgba;
  // The last i is 80, so i × 3 peaks at 240 and nothing wraps. Red numbers the pixel, so one that
  // lands in the wrong place shows up.
  for (std::uint8_t i = 0; i < 81; ++i) {
    rgba.insert(rgba.end(),
                {i, static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 3), 255});
  }
  // One buffer is both input and expectation, since 8-bit RGBA needs no conversion.
  PngSpec spec{.width = 9, .height = 9, .color_type = PNG_COLOR_TYPE_RGB_ALPHA, .rows = rgba};
  spec.interlaced = true;
  const std::optional<Art> art = decode(make_png(spec));
  ASSERT_TRUE(art);
  EXPECT_EQ(art->pixels, rgba);
}

TEST(Decode, BytesThatAreNoPictureGiveNone) {
  const Bytes png = test_pictures::make_rgba_png(4, 4, test_pictures::solid(4, 4, {1, 2, 3, 4}));
  const Bytes jpeg = make_jpeg(8, 8, 3, test_pictures::solid(8, 8, {9, 9, 9}));

  Bytes bad_crc = png;
  // The last byte of the IDAT chunk's CRC, just before the 12-byte IEND.
  bad_crc[bad_crc.size() - 13] ^= 0xFF;
  // 8 signature bytes plus a 25-byte chunk: length 4, type 4, data 13, CRC 4.
  Bytes huge = Bytes(png.begin(), png.begin() + 33);  // signature and IHDR only
  // 100000 × 100000: a header that would need 40 GB.
  huge[16] = 0, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
  // The height follows the width, at offset 20, also big-endian: 0x000186A0 is 100000.
  huge[20] = 0, huge[21] = 0x01, huge[22] = 0x86, huge[23] = 0xA0;
  // The leading FF D8 is kept, so decode still sends these bytes to decode_jpeg and the refusal
  // has to come from there.
  Bytes jpeg_head_only(jpeg.begin(), jpeg.begin() + 20);

  struct Case {
    const char* name;
    Bytes bytes;
  };
  // Taking off the 12-byte IEND leaves all the image data in place, yet the PNG is refused. A JPEG
  // that is cut short inside its image data is treated differently and still decodes.
  const Case cases[] = {
      {"empty", {}},
      {"one byte", {0x89}},
      {"FF D8 and then no JPEG", {0xFF, 0xD8, 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
      {"PNG cut inside its image data", Bytes(png.begin(), png.begin() + 45)},
      {"PNG without its end chunk", Bytes(png.begin(), png.end() - 12)},
      {"PNG with a damaged checksum", bad_crc},
      {"PNG header claiming an enormous image", huge},
      {"JPEG cut inside its header", jpeg_head_only},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(decode(c.bytes));
  }
}

TEST(DecodeJpeg, GreyAndColourBecomeOpaqueRgba) {
  struct Case {
    const char* name;
    int channels;
    // One pixel, a byte per channel, repeated over the whole picture.
    Bytes sample;
    bool progressive;
  };
  const Case cases[] = {
      {"colour", 3, {50, 100, 150}, false},
      {"grey", 1, {77}, false},
      {"progressive colour", 3, {200, 30, 90}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes jpeg =
        make_jpeg(16, 8, c.channels, test_pictures::solid(16, 8, c.sample), c.progressive);
    const std::optional<Art> art = decode(jpeg);
    ASSERT_TRUE(art);
    EXPECT_EQ(art->width, 16u);
    EXPECT_EQ(art->height, 8u);
    // The loop below indexes by this size, so a wrong size has to end the test first.
    ASSERT_EQ(art->pixels.size(), 16u * 8 * 4);
    for (std::size_t i = 0; i < art->pixels.size(); i += 4) {
      for (std::size_t k = 0; k < 3; ++k) {
        // Lossy, but a flat colour at quality 100 comes back within a step.
        const int want = c.sample[c.channels == 1 ? 0 : k];
        ASSERT_NEAR(art->pixels[i + k], want, 2) << "pixel " << i / 4;
      }
      // JPEG carries no alpha, so decode_jpeg writes 255 for every pixel.
      ASSERT_EQ(art->pixels[i + 3], 255);
    }
  }
}

// Print pictures often come in CMYK. The previews show them by their inks:
// a sample's share of white is 1 − ink, inverted where Adobe's marker says
// the samples are stored inverted, and each of R, G and B is the white its
// own ink and the black leave.
TEST(DecodeJpeg, CmykAndYcckBecomeRgbByTheirInks) {
  using test_pictures::Cmyk;
  using test_pictures::make_cmyk_jpeg;
  struct Case {
    const char* name;
    Bytes jpeg;
    // Kept as int so that the products in the table, such as 200 * 200, are written as plain
    // arithmetic.
    std::array<int, 3> rgb;
  };
  // Stored as TurboJPEG takes them, 255 for no ink: no cyan, full magenta,
  // a fifth of yellow, no black.
  const Bytes magenta = make_cmyk_jpeg(16, 8, {255, 0, 204, 255}, Cmyk::Ycck);
  // c = m = y = 55 and k = 200: the other two files then hold (200, 128,
  // 128, 200), stored inverted with the marker and as ink without it.
  const Bytes adobe = make_cmyk_jpeg(16, 8, {55, 55, 55, 200}, Cmyk::Adobe);
  const Bytes plain = make_cmyk_jpeg(16, 8, {55, 55, 55, 200}, Cmyk::Plain);
  // Each expected value is white × black's white / 255. With the marker the samples are already
  // shares of white: 200 × 200 / 255 is 156 and 128 × 200 / 255 is 100. Without it they are ink,
  // so 200 leaves 55 and 128 leaves 127, which gives 11 and 27. The YCCK row has no black, so its
  // white passes through unchanged.
  const Case cases[] = {
      {"YCCK", magenta, {255, 0, 204}},
      {"CMYK with Adobe's marker", adobe, {200 * 200 / 255, 128 * 200 / 255, 128 * 200 / 255}},
      {"CMYK without it", plain, {55 * 55 / 255, 127 * 55 / 255, 127 * 55 / 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<JpegHeader> header = jpeg_header(c.jpeg);
    ASSERT_TRUE(header);
    // Shows that the pixels below come from the CMYK branch of decode_jpeg.
    EXPECT_EQ(header->colours, JpegColours::Cmyk);
    const std::optional<Art> art = decode(c.jpeg);
    ASSERT_TRUE(art);
    EXPECT_EQ(art->width, 16u);
    EXPECT_EQ(art->height, 8u);
    ASSERT_EQ(art->pixels.size(), 16u * 8 * 4);
    for (std::size_t i = 0; i < art->pixels.size(); i += 4) {
      for (std::size_t k = 0; k < 3; ++k) {
        // The margin covers the lossy coding and one step of rounding: the table truncates 40000 /
        // 255 to 156, while decode_jpeg rounds it to 157.
        ASSERT_NEAR(art->pixels[i + k], c.rgb[k], 3) << "pixel " << i / 4 << " sample " << k;
      }
      ASSERT_EQ(art->pixels[i + 3], 255);
    }
  }
}

TEST(DecodeJpeg, AFileCutShortStillGivesTheWholeImage) {
  // The decoder fills what is missing, as JPEG viewers (and so the PDF) do.
  Bytes samples;
  // The cast wraps modulo 256 and gives a varied picture. A flat one would compress so far that
  // cutting 200 bytes could reach into the headers.
  for (int i = 0; i < 64 * 64 * 3; ++i) samples.push_back(static_cast<std::uint8_t>(i * 7));
  const Bytes jpeg = make_jpeg(64, 64, 3, samples);
  // TurboJPEG reports the early end as a warning, which decode_jpeg accepts, keeping the buffer it
  // has.
  const std::optional<Art> art = decode(Bytes(jpeg.begin(), jpeg.end() - 200));
  ASSERT_TRUE(art);
  // Only the size is checked, because the filled-in pixels are the decoder's choice.
  EXPECT_EQ(art->pixels.size(), 64u * 64 * 4);
}

// Splices an APPn segment of `length` payload bytes in after the FF D8.
Bytes with_app_segment(const Bytes& jpeg, std::uint16_t payload) {
  Bytes out(jpeg.begin(), jpeg.begin() + 2);
  // A JPEG segment length counts its own two bytes: a payload of 65000 is stored as 65002, or FD
  // EA. The payload may be at most 65533 for the length to fit 16 bits.
  const int length = payload + 2;
  out.insert(out.end(), {0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8),
                         static_cast<std::uint8_t>(length & 0xFF)});
  out.insert(out.end(), payload, 0xAB);
  out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}

TEST(PictureSize, ReadsTheHeaderOfEachKind) {
  // The sides differ so that a swap would show: a JPEG frame header stores the height first, a PNG
  // header the width.
  const Bytes jpeg = make_jpeg(33, 21, 3, test_pictures::solid(33, 21, {1, 2, 3}));
  // Each segment adds 65004 bytes, so the frame header lies more than 130008 bytes in, and the
  // walk needs offsets wider than 16 bits.
  Bytes big_app = with_app_segment(with_app_segment(jpeg, 65000), 65000);
  // Fill bytes before a marker are allowed.
  Bytes filled(jpeg.begin(), jpeg.begin() + 2);
  // With the marker's own FF this makes three in a row before the marker code.
  filled.insert(filled.end(), {0xFF, 0xFF});
  filled.insert(filled.end(), jpeg.begin() + 2, jpeg.end());

  struct Case {
    const char* name;
    Bytes bytes;
    // None where the header cannot be measured.
    std::optional<Size> size;
  };
  const Case cases[] = {
      {"png",
       make_png({.width = 5, .height = 3, .color_type = PNG_COLOR_TYPE_GRAY, .rows = Bytes(15, 0)}),
       Size{5, 3}},
      {"jpeg", jpeg, Size{33, 21}},
      {"jpeg with large metadata first", big_app, Size{33, 21}},
      {"jpeg with fill bytes", filled, Size{33, 21}},
      {"jpeg without a frame header", Bytes(jpeg.begin(), jpeg.begin() + 22), std::nullopt},
      {"png signature only", Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, std::nullopt},
      {"text", Bytes{'<', 's', 'v', 'g', '>'}, std::nullopt},
      {"empty", Bytes{}, std::nullopt},
  };
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("raster-size-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(picture_size(c.bytes), c.size);
    const std::filesystem::path file = dir / "picture";
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // picture_size opens it. Opening also truncates what the previous case left.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()),
               static_cast<std::streamsize>(c.bytes.size()));
    // This overload picks the format from the first two bytes of the file. The empty file has
    // none, so it is read as PNG and fails there.
    EXPECT_EQ(picture_size(file), c.size);
  }
  EXPECT_FALSE(picture_size(dir / "missing"));
  // Reached even after a failed case, since the checks above are EXPECTs and do not leave the
  // test.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace typeset::raster
