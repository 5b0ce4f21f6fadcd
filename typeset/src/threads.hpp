// Running one piece of work on several threads of a job.
#pragma once

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "typeset/font.hpp"

namespace typeset {

// Runs `work(fonts)` on `threads` threads at once: on the calling thread
// with `fonts`, on each other thread with a sibling of its own (a thread
// never touches another's faces or caches). Returns when all have finished.
// An exception on any thread is thrown again here, on the calling thread,
// once all have finished, so the job's own handler sees it.
template <class Work>
void run_on_threads(unsigned threads, font::Fonts& fonts, const Work& work) {
  std::mutex mutex;
  std::exception_ptr thrown;
  auto keep = [&] {
    const std::lock_guard lock(mutex);
    if (!thrown) thrown = std::current_exception();
  };
  {
    std::vector<std::jthread> others;
    others.reserve(threads > 1 ? threads - 1 : 0);
    for (unsigned t = 1; t < threads; ++t) {
      others.emplace_back([&] {
        try {
          font::Fonts sibling = fonts.sibling();
          work(sibling);
        } catch (...) {
          keep();
        }
      });
    }
    try {
      work(fonts);
    } catch (...) {
      keep();
    }
  }  // joined here
  if (thrown) std::rethrow_exception(thrown);
}

}  // namespace typeset
