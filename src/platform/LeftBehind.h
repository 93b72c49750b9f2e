// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <type_traits>

namespace platform {

// For a thread of its own that calls into something that may hold it as long
// as it likes (a sound server, a file another program keeps locked). Each
// such call goes through `outside`; the side that closes waits a bounded time
// and then may leave the thread behind, but only while it is inside such a
// call. A thread that comes back out after that touches nothing more and
// waits for the process to end, so nothing it owns is freed under it.
class LeftBehind {
 public:
  template <typename Call>
  std::invoke_result_t<Call> outside(Call call) {
    where_.store(Where::kOutside);
    auto result = call();
    Where expected = Where::kOutside;
    if (!where_.compare_exchange_strong(expected, Where::kOwnCode)) waitForTheProcessToEnd();
    return result;
  }

  // With `lock` held on the mutex `ended` is told under: true once `hasEnded`
  // holds, false when, past `bound`, the thread was left inside a call.
  template <typename Ended>
  bool endsWithin(std::unique_lock<std::mutex>& lock, std::condition_variable& ended,
                  Ended hasEnded, std::chrono::milliseconds bound) {
    if (ended.wait_for(lock, bound, hasEnded)) return true;
    for (;;) {
      Where expected = Where::kOutside;
      if (where_.compare_exchange_strong(expected, Where::kLeftBehind)) return false;
      if (ended.wait_for(lock, kRecheck, hasEnded)) return true;
    }
  }

 private:
  enum class Where { kOwnCode, kOutside, kLeftBehind };
  static_assert(std::atomic<Where>::is_always_lock_free);
  static constexpr std::chrono::milliseconds kRecheck{1};

  [[noreturn]] static void waitForTheProcessToEnd();

  std::atomic<Where> where_{Where::kOwnCode};
};

}  // namespace platform
