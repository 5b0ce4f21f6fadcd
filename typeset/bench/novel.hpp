// A generated novel for the book benchmarks: the same text on every machine
// and every run, shaped like a real manuscript as the interface compiles it.
//
// Three parts, 40 chapters of equal length, each in four scenes split by
// scene breaks; paragraphs of narration and of dialogue in straight quotes
// (so smart punctuation has work to do), italic runs, apostrophes, a title
// page, a dedication, and the contents page switched on in the print style.
#pragma once

#include <cstddef>
#include <string>

namespace quill_bench {

struct Novel {
  std::string document;     // the book document as JSON text
  std::string print_style;  // the print style as JSON text
  std::size_t words = 0;    // words of running text actually generated
  std::size_t chapters = 0;
  std::size_t parts = 0;
};

// A novel of about `words` words (never fewer) in `chapters` chapters.
Novel novel(std::size_t words = 100'000, std::size_t chapters = 40);

}  // namespace quill_bench
