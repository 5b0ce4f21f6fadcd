// Checks shared by the two reader fuzz targets. A broken check aborts, which
// libFuzzer (and the corpus replay) reports as a crash with the input saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "typeset/result.hpp"

namespace typeset::fuzz {

[[noreturn]] inline void broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz check failed: %s: %s\n", what, detail.c_str());
  std::abort();
}

// Every failure is one message ending in " at line L column C", L >= 1.
inline void check_message(const std::string& m) {
  const auto digits = [&](std::size_t from, std::size_t to) {
    if (from >= to) return false;
    for (std::size_t i = from; i < to; ++i) {
      if (m[i] < '0' || m[i] > '9') return false;
    }
    return true;
  };
  const std::size_t at_line = m.rfind(" at line ");
  const std::size_t column = m.rfind(" column ");
  if (at_line == std::string::npos || at_line == 0 || column == std::string::npos ||
      column < at_line || !digits(at_line + 9, column) || m[at_line + 9] == '0' ||
      !digits(column + 8, m.size())) {
    broken("message shape", m);
  }
}

// The reader is deterministic, every failure has a well-formed message, and
// it accepts only what a full JSON parser accepts too (it may refuse more:
// depth, number range).
template <class T, class Read>
const T* check_reader(Read read, std::string_view text, Result<T>& first) {
  first = read(text);
  const Result<T> second = read(text);
  if (static_cast<bool>(first) != static_cast<bool>(second))
    broken("determinism", std::string(text));
  if (!first) {
    check_message(first.error());
    if (first.error() != second.error()) broken("determinism", first.error());
    return nullptr;
  }
  if (!(first.value() == second.value())) broken("determinism", std::string(text));
  if (!nlohmann::json::accept(text)) broken("read text that is not JSON", std::string(text));
  return &first.value();
}

}  // namespace typeset::fuzz
