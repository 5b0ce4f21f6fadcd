// The PDF writer: a book's finished pages as the bytes of one PDF file.
//
// Each face is embedded once as a subset of the glyphs drawn, with a map
// from glyphs to text for copying and searching; each picture once however
// many pages show it (PNG re-encoded losslessly, JPEG passed through
// unchanged); ornaments, frames and rules as vector paths, links as link
// annotations, and the title and author in the document information.
//
// Usage, once per PDF job: `make` with the job's faces and the sheet size,
// `add_picture` for every picture file that could be read, then `write`.
// A Writer belongs to one job and one thread; `write` may use helper
// threads of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "typeset/doc.hpp"
#include "typeset/pdf.hpp"
#include "typeset/result.hpp"

namespace typeset::pdf {

// A face key and the bytes of its font file, as the job reads them.
using FaceFile = std::pair<doc::Style, std::vector<std::uint8_t>>;

class Writer {
 public:
  struct Made;

  // Loads each face from a copy of its bytes (face index 0 of the file), in
  // order; a later face with the same key replaces an earlier one. `failed`
  // lists the keys whose bytes did not load as a font, in order; the same
  // key may both be embedded and listed. `width` and `height` are the sheet
  // size in points, checked only when the first page is written.
  static Made make(std::span<const FaceFile> faces, double width, double height);

  Writer(Writer&&) noexcept;
  Writer& operator=(Writer&&) noexcept;
  ~Writer();

  // Stores the picture under `name`, replacing one of the same name: as a
  // PNG if the bytes read as one, else as a JPEG (grey, colour or CMYK).
  // False, with nothing stored, when they are neither.
  bool add_picture(std::string_view name, std::span<const std::uint8_t> bytes);

  // Writes every canvas as one page of the sheet size, in order, with the
  // title and author in the document information. All or nothing: the whole
  // file, or one error text: "page size (W, H) is not usable" when the sheet
  // size is not finite and positive, "out of memory" when memory ran out.
  // Glyph runs in a face without a font use the fallback face; runs,
  // pictures, paths and links that cannot be drawn as given are left out.
  // No canvases at all give one blank page. Pages are drawn on `threads`
  // threads (0: one per usable core, at most 8); every count gives the same
  // bytes, apart from the creation date.
  Result<std::vector<std::uint8_t>> write(std::span<const Canvas> canvases,
                                          std::string_view title,
                                          std::string_view author,
                                          unsigned threads = 0) const;

  // The face used for runs whose own face has no font: the roman body face
  // if it loaded, else any face that did, else the roman body key.
  doc::Style fallback() const;

  // The trimmed page's size, for a sheet with bleed. Every page then gets a
  // trim box of this size and a bleed box of the whole sheet; the bleed
  // lies on the outer edge (right of a recto, left of a verso, the first
  // page being a recto) and evenly above and below. A size that is not
  // smaller than the sheet, or not usable, sets no boxes.
  void set_trim(double width, double height);

 private:
  struct State;
  explicit Writer(std::unique_ptr<State> state);
  std::optional<std::array<double, 4>> trim_box(std::size_t page,
                                                double width,
                                                double height) const;
  std::unique_ptr<State> state_;
};

struct Writer::Made {
  Writer writer;
  std::vector<doc::Style> failed;
};

}  // namespace typeset::pdf
