// Fuzz target: the print style reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_checks.hpp"
#include "typeset/doc.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace typeset::doc;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  typeset::Result<PrintStyle> read = typeset::fail("");
  const PrintStyle* style = typeset::fuzz::check_reader<PrintStyle>(read_print_style, text, read);
  // A null pointer stands for no overrides, so the result must equal the style in every field.
  // Refused input gives a null `style` and skips the check.
  if (style != nullptr && !(style->resolved(nullptr) == *style)) {
    typeset::fuzz::broken("copy differs", std::string(text));
  }
  return 0;
}
