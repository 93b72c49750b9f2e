// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "LeftBehind.h"

namespace {

// The system call a thread of this process is in now, by its number.
long systemCallOf(pid_t thread) {
  std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/syscall");
  long number = -1;
  in >> number;
  return number;
}

// A thread left inside a call that then returns touches nothing more: it
// parks until the process ends, never running on to what follows the call.
TEST(LeftBehind, AThreadLeftInsideACallParksWhenTheCallReturns) {
  struct Shared {
    platform::LeftBehind inside;
    std::mutex mutex;
    std::condition_variable changed;
    std::promise<void> release;
    std::atomic<pid_t> thread{0};
    std::atomic<bool> ranOn{false};
  };
  auto shared = std::make_shared<Shared>();
  std::shared_future<void> released = shared->release.get_future().share();
  std::thread([shared, released] {
    shared->thread = static_cast<pid_t>(::syscall(SYS_gettid));
    shared->inside.outside([&] {
      released.wait();
      return 0;
    });
    shared->ranOn = true;
  }).detach();

  {
    std::unique_lock lock(shared->mutex);
    EXPECT_FALSE(shared->inside.endsWithin(
        lock, shared->changed, [] { return false; }, std::chrono::milliseconds(20)));
  }
  shared->release.set_value();
  // Wait for the thread to be either parked in pause() or past the call.
  while (systemCallOf(shared->thread) != SYS_pause && !shared->ranOn)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(shared->ranOn);
}

}  // namespace
