// The blocking-work pool. Threads are added on demand (a job finds no idle
// worker) up to the ceiling, and are kept until the pool is destroyed.
#include "shell/pool.hpp"

#include <cstdio>
#include <exception>

namespace shell {

Pool::Pool(std::size_t max_threads) : max_threads_(max_threads == 0 ? 1 : max_threads) {}

Pool::~Pool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (auto& t : workers_) t.join();
}

Pool& Pool::shared() {
  // Deliberately leaked: joining at exit would wait for a long typesetting
  // job that nobody will read.
  static Pool* pool = new Pool();
  return *pool;
}

void Pool::submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // Jobs already queued will each take an idle worker; start one more
    // when they outnumber the idle ones.
    if (idle_ < jobs_.size() && workers_.size() < max_threads_) {
      workers_.emplace_back([this] { work(); });
    }
  }
  ready_.notify_one();
}

void Pool::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    --idle_;
    if (jobs_.empty()) return;  // stopping, and nothing left to run
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "quillmere: a background job failed: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "quillmere: a background job failed\n");
    }
    job = nullptr;  // destroy the job's captures outside the lock too
    lock.lock();
  }
}

}  // namespace shell
