// The real print faces for tests that set text as a book would: the eight
// faces a book uses, each read from the "garamond" file of the built print
// resources (QUILL_RESOURCES).
#pragma once

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "typeset/doc.hpp"
#include "typeset/font.hpp"
#include "../read_fixture.hpp"

namespace print_faces {

namespace doc = typeset::doc;

// Each face key with its file's bytes; a file that cannot be read comes back
// empty, so the test's Fonts::add of it fails instead of the suite crashing.
inline std::vector<std::pair<doc::Style, std::vector<std::uint8_t>>> garamond() {
  const std::filesystem::path dir = std::filesystem::path(QUILL_RESOURCES) / "fonts";
  const doc::Style keys[] = {{},
                             {.italic = true},
                             {.bold = true},
                             {.bold = true, .italic = true},
                             {.role = doc::Role::Initial},
                             {.role = doc::Role::Chapter},
                             {.role = doc::Role::Part},
                             {.role = doc::Role::Title}};
  std::vector<std::pair<doc::Style, std::vector<std::uint8_t>>> faces;
  for (const doc::Style& key : keys) {
    faces.emplace_back(key, read_fixture(dir / typeset::font::font_file("garamond", key)));
  }
  return faces;
}

}  // namespace print_faces
