// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Form.h"
#include "TestPlatform.h"
#include "Timer.h"

using platform::Timer;

namespace {

class TimerTest : public ::testing::Test {
 protected:
  Timer& makeTimer(const char* name) {
    Timer& timer = *form.make<Timer>(name);
    timer.OnTimer = [this, name](platform::Object*) {
      ticks.push_back(std::string(name) + "@" + std::to_string(test.clock.now()));
    };
    return timer;
  }

  TestPlatform test;
  platform::Form form{"Form1"};
  std::vector<std::string> ticks;
};

// Whatever order they start in, and whether the loop wakes on time or late,
// the timers due in a pass fire in the order they were made, each once.
TEST_F(TimerTest, DueTimersFireInCreationOrderOnTimeAndLate) {
  Timer& motion = makeTimer("motion");
  Timer& print = makeTimer("print");
  Timer& erase = makeTimer("erase");
  erase.setInterval(10);
  print.setInterval(10);
  motion.setInterval(20);

  test.clock.advance(25);
  test.clock.advance(15);
  EXPECT_EQ(ticks, (std::vector<std::string>{"print@10", "erase@10", "motion@20", "print@20",
                                             "erase@20", "print@30", "erase@30", "motion@40",
                                             "print@40", "erase@40"}));
  EXPECT_EQ(test.clock.now(), 40);

  ticks.clear();
  test.clock.advance(9);
  test.clock.stall(16);
  test.clock.advance(5);
  EXPECT_EQ(ticks, (std::vector<std::string>{"motion@65", "print@65", "erase@65", "print@70",
                                             "erase@70"}));
}

TEST_F(TimerTest, ZeroStopsAndANewIntervalCountsFromNow) {
  Timer& clock = makeTimer("clock");
  clock.setInterval(1000);
  EXPECT_TRUE(clock.running());
  test.clock.advance(1500);
  clock.setInterval(0);
  EXPECT_FALSE(clock.running());
  test.clock.advance(5000);
  clock.setInterval(100);
  test.clock.advance(250);
  EXPECT_EQ(ticks, (std::vector<std::string>{"clock@1000", "clock@6600", "clock@6700"}));
}

// Ending a stage stops every timer from inside one of them; the others, due
// at the same moment, must not run after that.
TEST_F(TimerTest, TimerStoppedByAnEarlierHandlerDoesNotFire) {
  Timer& erase = makeTimer("erase");
  Timer& motion = makeTimer("motion");
  erase.setInterval(10);
  motion.setInterval(10);
  erase.OnTimer = [&](platform::Object*) {
    ticks.push_back("stop");
    erase.setInterval(0);
    motion.setInterval(0);
  };
  test.clock.advance(100);
  EXPECT_EQ(ticks, std::vector<std::string>{"stop"});
}

// A handler that holds the loop (a modal box open for 45 ms) delays the
// other timers: what was due in its pass fires when it returns, then one
// late pass stands for the four ticks missed, then the ticks come at their
// own moments again.
TEST_F(TimerTest, TimeAHandlerHoldsTheLoopIsSkippedNotMadeUp) {
  Timer& box = makeTimer("box");
  Timer& motion = makeTimer("motion");
  box.setInterval(10);
  motion.setInterval(10);
  box.OnTimer = [&](platform::Object*) {
    ticks.push_back("box@" + std::to_string(test.clock.now()));
    box.setInterval(0);
    test.clock.advance(45);
  };
  test.clock.advance(70);
  EXPECT_EQ(ticks, (std::vector<std::string>{"box@10", "motion@55", "motion@55", "motion@60",
                                             "motion@70"}));
  EXPECT_EQ(test.clock.now(), 70);
}

TEST_F(TimerTest, ErrorInAHandlerIsShownAndTheTimerGoesOn) {
  Timer& clock = makeTimer("clock");
  clock.OnTimer = [&](platform::Object*) {
    ticks.push_back("tick");
    throw platform::Exception("bad");
  };
  clock.setInterval(10);
  test.clock.advance(20);
  EXPECT_EQ(ticks.size(), 2u);
  ASSERT_EQ(test.responder.shown().size(), 2u);
  EXPECT_EQ(test.responder.shown().back().text, "bad.");
}

}  // namespace
