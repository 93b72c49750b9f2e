// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Clock.h"

namespace platform {

// The one rule by which timers fire, whatever clock drives them. A clock
// asks for the earliest due moment, waits for it, and runs a pass at the
// moment it woke; the schedule decides what the pass fires.
//
// A timer falls due at its start + k * interval, exactly: how late a pass
// runs never moves its later ticks. A pass fires every timer that is due, in
// the order the timers were made, each once, however many of its ticks the
// pass came too late for; its next tick is the first one after the pass.
// The order is the same in a pass on time and in a late one, so a handler
// that checks what an earlier one did (a loss check after the motion step)
// always runs after it, never before. Time the loop lost (a busy machine, a
// suspend, a modal box) is skipped rather than replayed in a burst, and
// timers started together keep falling due together. A timer started inside
// a pass starts at the pass's moment and so is not due in it; one stopped,
// restarted or destroyed inside a pass is so at once.
//
// Moments are milliseconds on the clock's own scale.
class TimerSchedule {
 public:
  using Moment = std::int64_t;

  // `now` is the clock's reading, asked when a timer starts outside a pass;
  // `changed` is told when, outside a pass, the earliest due moment may have
  // moved, so that the clock can wait for the new one.
  explicit TimerSchedule(std::function<Moment()> now, std::function<void()> changed = {});
  ~TimerSchedule();
  TimerSchedule(const TimerSchedule&) = delete;
  TimerSchedule& operator=(const TimerSchedule&) = delete;

  std::unique_ptr<TimerSource> createTimer(std::function<void()> onTick);

  std::optional<Moment> nextDue() const;
  bool inPass() const { return passMoment_.has_value(); }

  // Fires what is due at `now`. A pass asked for while one runs (a handler
  // that holds the loop in a modal box) fires nothing: the outer pass goes on
  // when the handler returns.
  void runPass(Moment now);

 private:
  struct Entry;
  friend class ScheduledTimer;

  void start(Entry& entry, int intervalMs);
  void stop(Entry& entry);
  void remove(const Entry& entry);
  Entry* nextToFire(Moment now) const;
  void tellChanged() const;

  std::function<Moment()> now_;
  std::function<void()> changed_;
  std::vector<Entry*> entries_;  // in creation order
  std::optional<Moment> passMoment_;
};

}  // namespace platform
