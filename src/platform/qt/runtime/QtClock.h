// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <optional>

#include "Clock.h"
#include "TimerSchedule.h"

namespace platform {

// All the game's timers on one precise Qt timer, armed for the earliest due
// moment: one wakeup of the event loop fires every timer due then, by the
// same rule as the tests' clock. While the passes come at a steady pace the
// Qt timer keeps repeating at it, rather than being set up afresh each time.
class QtClock final : public Clock {
 public:
  QtClock();

  std::unique_ptr<TimerSource> createTimer(std::function<void()> onTick) override;

  // What the loop is seen to do, for the tests: how the Qt timer keeps time,
  // and how many times it has woken the loop for a pass.
  Qt::TimerType timerType() const { return wake_.timerType(); }
  int wakeups() const { return wakeups_; }

 private:
  TimerSchedule::Moment now() const;
  TimerSchedule::Moment startMoment();
  void runPass();
  enum class AfterPass { No, Yes };
  void wakeForNextDue(AfterPass afterPass = AfterPass::No);

  QElapsedTimer sinceCreated_;
  QTimer wake_;
  std::optional<TimerSchedule::Moment> armedFor_;  // the due moment wake_ fires for next
  std::optional<TimerSchedule::Moment> handlerMoment_;
  int wakeups_ = 0;
  TimerSchedule schedule_;
};

}  // namespace platform
