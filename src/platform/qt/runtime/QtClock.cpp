// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "QtClock.h"

#include <algorithm>
#include <limits>

#include "Application.h"

namespace platform {
namespace {

constexpr TimerSchedule::Moment kLongestWait = std::numeric_limits<int>::max();

}  // namespace

QtClock::QtClock() : schedule_([this] { return startMoment(); }, [this] { wakeForNextDue(); }) {
  sinceCreated_.start();
  wake_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&wake_, &QTimer::timeout, &wake_, [this] { runPass(); });
}

std::unique_ptr<TimerSource> QtClock::createTimer(std::function<void()> onTick) {
  return schedule_.createTimer(std::move(onTick));
}

TimerSchedule::Moment QtClock::now() const { return sinceCreated_.elapsed(); }

// Timers a handler starts one after the other start at one moment, however
// long the handler takes between them, so that they fall due together; the
// moment holds until the event loop next gets control.
TimerSchedule::Moment QtClock::startMoment() {
  if (!handlerMoment_) {
    handlerMoment_ = now();
    QTimer::singleShot(0, &wake_, [this] { handlerMoment_.reset(); });
  }
  return *handlerMoment_;
}

// One wakeup: every timer due now fires, what they changed is shown, then
// the loop sleeps until the next.
void QtClock::runPass() {
  ++wakeups_;
  {
    const Application::Handling handling(application());
    schedule_.runPass(now());
  }
  wakeForNextDue(AfterPass::Yes);
}

// A precise repeating Qt timer fires on its own grid of one interval, so
// after a pass it is left as it is when the next due moment is the next
// point of that grid.
void QtClock::wakeForNextDue(AfterPass afterPass) {
  const std::optional<TimerSchedule::Moment> due = schedule_.nextDue();
  if (!due) {
    wake_.stop();
    armedFor_.reset();
    return;
  }
  const bool onGrid = afterPass == AfterPass::Yes && wake_.isActive() && armedFor_ &&
                      *due - *armedFor_ == wake_.interval();
  armedFor_ = due;
  if (onGrid) return;
  const TimerSchedule::Moment wait = *due - now();
  wake_.start(static_cast<int>(std::clamp<TimerSchedule::Moment>(wait, 0, kLongestWait)));
}

}  // namespace platform
