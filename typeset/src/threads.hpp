// Running one piece of work on several threads of a job.
#pragma once

#include <sched.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "typeset/font.hpp"

namespace typeset {

// The cores this process may run on (taskset, a container's CPU set), not
// every core of the machine, and at most 8: a job's default thread count.
inline unsigned usable_cores() {
  constexpr unsigned most = 8;
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    return std::clamp(static_cast<unsigned>(CPU_COUNT(&allowed)), 1u, most);
  }
  return std::clamp(std::thread::hardware_concurrency(), 1u, most);
}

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
