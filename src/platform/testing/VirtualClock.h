// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

#include "Clock.h"
#include "TimerSchedule.h"

namespace platform {

// Time for tests: nothing happens until advance(), which runs a pass at each
// moment a timer falls due, as a loop that is never late would; the passes
// fire by the schedule's rule, as the game's clock does. Time advanced from
// inside a handler (a modal box held open) passes without a pass, so the
// pass after it comes late.
class VirtualClock final : public Clock {
 public:
  VirtualClock();

  std::unique_ptr<TimerSource> createTimer(std::function<void()> onTick) override;

  void advance(std::int64_t ms);
  std::int64_t now() const { return now_; }

 private:
  std::int64_t now_ = 0;
  TimerSchedule schedule_;
};

}  // namespace platform
