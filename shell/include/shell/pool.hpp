// A pool of worker threads for blocking work: file reads and writes, and
// typesetting jobs that run for seconds.
//
// A job that blocks must not hold up a short one behind it, so the pool
// starts another thread whenever a job arrives and no worker is idle, up to
// a fixed ceiling; workers then stay for the life of the pool. Every job
// runs inside a catch-all: an escaping exception is written to standard
// error and the worker goes on.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace shell {

class Pool {
 public:
  explicit Pool(std::size_t max_threads = 32);
  // Runs the jobs already queued, then joins the workers.
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // The program's pool, created on first use and never destroyed, so a job
  // still running when the program exits is not waited for.
  static Pool& shared();

  void submit(std::function<void()> job);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> workers_;
  std::size_t idle_ = 0;
  std::size_t max_threads_;
  bool stopping_ = false;
};

}  // namespace shell
