// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <vector>

#include "Clock.h"

namespace platform {

// Time for tests: nothing happens until advance(), which fires every timer
// that falls due, in the order they fall due; timers due at the same moment
// fire in the order they were created.
class VirtualClock final : public Clock {
 public:
  std::unique_ptr<TimerSource> createTimer(std::function<void()> onTick) override;

  void advance(std::int64_t ms);
  std::int64_t now() const { return now_; }

  struct Entry {
    std::function<void()> onTick;
    int interval = 0;
    std::int64_t due = 0;
    bool running = false;
  };

 private:
  friend class VirtualTimerSource;
  Entry* nextDue(std::int64_t until) const;

  std::int64_t now_ = 0;
  std::vector<Entry*> entries_;
};

}  // namespace platform
