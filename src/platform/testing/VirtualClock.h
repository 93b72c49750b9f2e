// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

#include "Clock.h"
#include "TimerSchedule.h"

namespace platform {

// Time for tests: nothing happens until advance(), which runs a pass at each
// moment a timer falls due, as a loop that is never late would. Such a pass
// fires just the timers due at that moment, so tests that only advance see
// each timer at each of its own ticks. The passes fire by the schedule's
// rule, as the game's clock does.
//
// A late pass is made by time that passes without one: stall(), or time
// advanced from inside a handler (a modal box held open). The next pass then
// runs at the moment the loop got back, firing once whatever fell due meanwhile.
class VirtualClock final : public Clock {
 public:
  VirtualClock();

  std::unique_ptr<TimerSource> createTimer(std::function<void()> onTick) override;

  void advance(std::int64_t ms);
  // The loop is held for `ms` (a busy machine, a suspend): no pass runs, and
  // the next advance(), advance(0) too, begins with the late one.
  void stall(std::int64_t ms) { now_ += ms; }
  std::int64_t now() const { return now_; }

 private:
  std::int64_t now_ = 0;
  TimerSchedule schedule_;
};

}  // namespace platform
