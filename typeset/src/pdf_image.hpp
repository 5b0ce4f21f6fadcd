// The pictures of a PDF: each read once when it is added, written once
// however many pages show it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pdf_syntax.hpp"

namespace typeset::pdf::images {

struct Image {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool jpeg = false;  // `samples` are the JPEG file itself
  bool grey = false;
  bool cmyk = false;                    // a CMYK or YCCK JPEG
  bool inverted = false;                // its samples stored inverted, as Adobe writes them
  std::vector<std::uint8_t> samples{};  // else Flate-compressed, 8 bits a sample
  std::vector<std::uint8_t> alpha{};    // Flate-compressed; empty when opaque
};

// A PNG re-encoded losslessly (grey when every pixel is, with its alpha as a
// soft mask when any pixel is not opaque), else a grey, colour or CMYK JPEG
// passed through; none for anything else.
std::optional<Image> read(std::span<const std::uint8_t> bytes, syntax::Deflater& deflater);

// The image's objects: the image, numbered `first`, then its soft mask when
// it has one.
std::vector<std::string> embed(const Image& image, int first);

}  // namespace typeset::pdf::images
