// Fuzz target: the book document reader, and resolution of every chapter's
// overrides against the default print style.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_checks.hpp"
#include "typeset/doc.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace typeset::doc;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  typeset::Result<Document> read = typeset::fail("");
  // The pointer leads into `read`, which must therefore outlive it; null means the text was
  // refused, a normal outcome.
  const Document* doc = typeset::fuzz::check_reader<Document>(read_document, text, read);
  if (doc == nullptr) return 0;
  const PrintStyle book;
  for (const Block& b : doc->blocks) {
    if (const auto* chapter = std::get_if<Block::ChapterBreak>(&b.kind)) {
      // Runs for chapters with overrides too, though their result is not compared: there the call
      // only has to finish without a crash.
      const PrintStyle resolved = book.resolved(chapter->overrides);
      if (!chapter->overrides && !(resolved == book)) {
        typeset::fuzz::broken("resolution without overrides", std::string(text));
      }
    }
  }
  return 0;
}
