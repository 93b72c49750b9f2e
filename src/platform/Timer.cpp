// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Timer.h"

#include "Application.h"

namespace platform {

// Fires OnTimer from a source made by the application's clock, which runs while the interval is
// positive.
Timer::Timer(AnsiString name)
    : Component(std::move(name)),
      source_(application().services().clock.createTimer([this] { fire(OnTimer, this); })) {}

void Timer::setInterval(int intervalMs) {
  // Setting the same interval again does not restart the source.
  if (intervalMs == interval_) return;
  interval_ = intervalMs;
  if (interval_ > 0) {
    source_->start(interval_);
  } else {
    source_->stop();
  }
}

}  // namespace platform
