// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "QtClock.h"

#include <QTimer>

namespace platform {
namespace {

// Wraps a QTimer as a TimerSource. Ticks are delivered by the event loop of the timer's thread, so
// none arrive while that loop is not running, and destroying the source ends them.
class QtTimerSource final : public TimerSource {
 public:
  explicit QtTimerSource(std::function<void()> onTick) {
    // Qt's default coarse timers may be off by 5 percent, so a 100 ms tick could come after 95 or
    // 105.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(onTick));
  }
  void start(int intervalMs) override { timer_.start(intervalMs); }
  void stop() override { timer_.stop(); }

 private:
  QTimer timer_;
};

}  // namespace

std::unique_ptr<TimerSource> QtClock::createTimer(std::function<void()> onTick) {
  return std::make_unique<QtTimerSource>(std::move(onTick));
}

}  // namespace platform
