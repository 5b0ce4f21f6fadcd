/*
 * Drives real worker threads through a throwing job, a job blocked on a later one, and destruction
 * with jobs still queued.
 */
#include "shell/pool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>

namespace shell {
namespace {

TEST(Pool, AJobThatThrowsDoesNotStopTheWorker) {
  // With one worker, the third job can run only on the thread that met both exceptions; 42 is no
  // std::exception, so it takes the catch-all branch.
  Pool pool(1);
  std::promise<int> after;
  pool.submit([] { throw std::runtime_error("job failed"); });
  pool.submit([] { throw 42; });
  pool.submit([&] { after.set_value(7); });
  auto f = after.get_future();
  ASSERT_EQ(f.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_EQ(f.get(), 7);
}

TEST(Pool, ABlockedJobDoesNotHoldUpTheNext) {
  Pool pool(4);
  std::promise<void> second_ran;
  std::promise<void> first_done;
  // The first job waits for the second: with a single worker this would
  // never finish.
  pool.submit([&] {
    second_ran.get_future().wait();
    first_done.set_value();
  });
  pool.submit([&] { second_ran.set_value(); });
  auto f = first_done.get_future();
  ASSERT_EQ(f.wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

TEST(Pool, DestructionRunsTheQueuedJobs) {
  std::atomic<int> ran{0};
  {
    // Leaving this scope joins the workers, which return only once the queue is empty.
    Pool pool(2);
    for (int i = 0; i < 50; ++i) pool.submit([&] { ++ran; });
  }
  EXPECT_EQ(ran.load(), 50);
}

}  // namespace
}  // namespace shell
