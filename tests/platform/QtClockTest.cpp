// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Application.h"
#include "FixedMeasurer.h"
#include "QtClock.h"
#include "RecordingSound.h"
#include "ScriptedRandom.h"
#include "ScriptedResponder.h"

using platform::QtClock;

namespace {

constexpr int kPatienceMs = 10000;

// The game's own clock on Qt's event loop, in real time; each tick is noted
// with the wakeup of the loop that fired it.
class QtClockTest : public ::testing::Test {
 protected:
  std::unique_ptr<platform::TimerSource> makeTimer(char name) {
    return clock.createTimer([this, name] {
      firedIn[clock.wakeups()] += name;
      if (onTick_) onTick_();
    });
  }

  int ticksOf(char name) const {
    int ticks = 0;
    for (const auto& [wakeup, fired] : firedIn)
      ticks += static_cast<int>(std::ranges::count(fired, name));
    return ticks;
  }

  // Runs the event loop as the game does, with nothing else to wake it,
  // until the timer has ticked that often.
  bool runUntilTicks(char name, int ticks) {
    QEventLoop loop;
    onTick_ = [&] {
      if (ticksOf(name) >= ticks) loop.quit();
    };
    QTimer::singleShot(kPatienceMs, &loop, &QEventLoop::quit);
    loop.exec();
    onTick_ = nullptr;
    return ticksOf(name) >= ticks;
  }

  QtClock clock;
  platform::ScriptedRandom random;
  platform::FixedMeasurer measurer{117};
  platform::ScriptedResponder responder;
  platform::RecordingSound sound;
  platform::Application application{platform::Services{clock, random, measurer, responder, sound}};
  std::map<int, std::string> firedIn;  // what each wakeup fired, in order

 private:
  std::function<void()> onTick_;
};

// The feeding and loss check share every wakeup, the motion step every
// other one, as a stage starts them: no wakeup fires only some of the
// timers due at its moment, however late the loop wakes, and every wakeup
// fires something.
TEST_F(QtClockTest, TimersDueTogetherFireInOnePreciseWakeup) {
  const auto motion = makeTimer('m');
  const auto print = makeTimer('p');
  const auto erase = makeTimer('e');
  motion->start(20);
  print->start(10);
  erase->start(10);
  EXPECT_EQ(clock.timerType(), Qt::PreciseTimer);
  ASSERT_TRUE(runUntilTicks('m', 10));
  motion->stop();
  print->stop();
  erase->stop();

  const int wakeups = clock.wakeups();
  EXPECT_EQ(static_cast<int>(firedIn.size()), wakeups);
  for (const auto& [wakeup, fired] : firedIn) {
    EXPECT_TRUE(fired == "pe" || fired == "mpe") << wakeup << ": " << fired;
  }
  EXPECT_EQ(ticksOf('p'), wakeups);
}

// A handler that takes its time between two starts still starts both at
// one moment, so they go on falling due in the same wakeups.
TEST_F(QtClockTest, TimersStartedInOneHandlerShareTheirStart) {
  const auto first = makeTimer('a');
  const auto second = makeTimer('b');
  QTimer::singleShot(0, [&] {
    first->start(10);
    QElapsedTimer busy;
    busy.start();
    while (busy.elapsed() < 7) {
    }
    second->start(10);
  });
  ASSERT_TRUE(runUntilTicks('b', 10));
  first->stop();
  second->stop();

  for (const auto& [wakeup, fired] : firedIn) EXPECT_EQ(fired, "ab") << wakeup;
}

}  // namespace
