// Reads a test fixture through the engine's own file reader. A file that
// cannot be read comes back empty, so the test's own check of the bytes
// fails with its message instead of the suite stopping.
#pragma once

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "typeset/files.hpp"

inline std::vector<std::uint8_t> read_fixture(const std::filesystem::path& path) {
  typeset::Result<std::vector<std::uint8_t>> bytes = typeset::files::read_bytes(path);
  return bytes ? std::move(bytes.value()) : std::vector<std::uint8_t>{};
}
