// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TimerSchedule.h"

using platform::TimerSchedule;
using Moment = TimerSchedule::Moment;

namespace {

enum class Act { Stop, Restart, Destroy };

// What a timer's handler does to a timer (maybe itself) at the pass of `at`.
struct Reaction {
  char on;
  Moment at;
  Act act;
  char target;
  int interval = 0;
};

struct Start {
  char timer;
  int interval;
};

struct PassCase {
  const char* name;
  const char* created;  // the timers, in the order they are made
  std::vector<Start> started;
  std::vector<Reaction> reactions;
  std::vector<Moment> passes;
  const char* fired;  // "timer@pass" for each tick
  std::optional<Moment> nextDue;
};

// Runs the passes of one case on a schedule whose clock reads a little later
// than the pass's moment while the handlers run, as a real one would.
class PassScript {
 public:
  explicit PassScript(const PassCase& script) : script_(script) {
    for (const char* name = script.created; *name; ++name) {
      const char timer = *name;
      timers_[timer] = schedule_.createTimer([this, timer] { tick(timer); });
    }
    for (const Start& start : script.started) timers_.at(start.timer)->start(start.interval);
  }

  std::string run() {
    for (const Moment pass : script_.passes) {
      pass_ = pass;
      reading_ = pass + 3;
      schedule_.runPass(pass);
    }
    return fired_;
  }

  std::optional<Moment> nextDue() const { return schedule_.nextDue(); }

 private:
  void tick(char timer) {
    if (!fired_.empty()) fired_ += ' ';
    fired_ += timer + ("@" + std::to_string(pass_));
    for (const Reaction& reaction : script_.reactions) {
      if (reaction.on == timer && reaction.at == pass_) react(reaction);
    }
  }

  void react(const Reaction& reaction) {
    std::unique_ptr<platform::TimerSource>& target = timers_.at(reaction.target);
    switch (reaction.act) {
      case Act::Stop:
        target->stop();
        break;
      case Act::Restart:
        target->start(reaction.interval);
        break;
      case Act::Destroy:
        target.reset();
        break;
    }
  }

  const PassCase& script_;
  Moment reading_ = 0;
  Moment pass_ = 0;
  std::string fired_;
  TimerSchedule schedule_{[this] { return reading_; }};
  std::map<char, std::unique_ptr<platform::TimerSource>> timers_;
};

class Passes : public ::testing::TestWithParam<PassCase> {};

TEST_P(Passes, FireByTheRule) {
  PassScript script(GetParam());
  EXPECT_EQ(script.run(), GetParam().fired);
  EXPECT_EQ(script.nextDue(), GetParam().nextDue);
}

const PassCase kPassCases[] = {
    {"TiesGoByCreationNotByStart",
     "abc",
     {{'c', 10}, {'b', 20}, {'a', 10}},
     {},
     {10, 20, 30, 40},
     "a@10 c@10 a@20 b@20 c@20 a@30 c@30 a@40 b@40 c@40",
     50},
    {"NothingDueNothingFires", "a", {{'a', 10}}, {}, {9}, "", 10},
    {"SlightlyLatePassDoesNotPushLaterTicksBack",
     "a",
     {{'a', 10}},
     {},
     {13, 20, 38, 40},
     "a@13 a@20 a@38 a@40",
     50},
    {"LatePassFiresEachTimerOnceAndKeepsItsTicks",
     "ab",
     {{'a', 10}, {'b', 25}},
     {},
     {37, 40, 50},
     "a@37 b@37 a@40 a@50 b@50",
     60},
    {"PassAfterASuspendIsNoFlood",
     "a",
     {{'a', 10}},
     {},
     {100005, 100010},
     "a@100005 a@100010",
     100020},
    {"InALatePassTimersFireInCreationOrderNotByDueMoment",
     "ab",
     {{'a', 30}, {'b', 10}},
     {},
     {35},
     "a@35 b@35",
     40},
    // Motion, feeding, loss check and clock as a stage starts them, with the
    // pass due at 990 woken 15 ms late: the motion step due at 1000 still
    // comes before the checks, and the clock after them.
    {"GameTimersKeepTheirOrderInALatePass",
     "mpec",
     {{'m', 20}, {'c', 1000}, {'p', 10}, {'e', 10}},
     {},
     {980, 1005, 1010},
     "m@980 p@980 e@980 m@1005 p@1005 e@1005 c@1005 p@1010 e@1010",
     1020},
    {"StoppedBeforeItsTurnInThePassDoesNotFire",
     "ab",
     {{'a', 10}, {'b', 10}},
     {{'a', 10, Act::Stop, 'b'}},
     {10, 20},
     "a@10 a@20",
     30},
    {"StoppingOneThatFiredAlreadyStopsItsLaterTicks",
     "ab",
     {{'a', 10}, {'b', 10}},
     {{'b', 10, Act::Stop, 'a'}},
     {10, 20},
     "a@10 b@10 b@20",
     30},
    {"StoppingItselfEndsItsTicks",
     "a",
     {{'a', 10}},
     {{'a', 10, Act::Stop, 'a'}},
     {10, 20},
     "a@10",
     std::nullopt},
    {"RestartInAPassCountsFromThePassNotTheClock",
     "ab",
     {{'a', 10}, {'b', 10}},
     {{'a', 10, Act::Restart, 'b', 10}},
     {10, 20},
     "a@10 a@20 b@20",
     30},
    {"RestartingItselfTakesTheNewInterval",
     "a",
     {{'a', 10}},
     {{'a', 10, Act::Restart, 'a', 25}},
     {10, 20, 35},
     "a@10 a@35",
     60},
    {"StartedTogetherInALatePassFallDueTogether",
     "abc",
     {{'a', 100}},
     {{'a', 103, Act::Restart, 'b', 20}, {'a', 103, Act::Restart, 'c', 10}},
     {103, 113, 123},
     "a@103 c@113 b@123 c@123",
     133},
    {"DestroyedBeforeItsTurnInThePassDoesNotFire",
     "ab",
     {{'a', 10}, {'b', 10}},
     {{'a', 10, Act::Destroy, 'b'}},
     {10, 20},
     "a@10 a@20",
     30},
    {"DestroyingItselfLeavesTheOthersToFire",
     "ab",
     {{'a', 10}, {'b', 10}},
     {{'a', 10, Act::Destroy, 'a'}},
     {10, 20},
     "a@10 b@10 b@20",
     30},
};

INSTANTIATE_TEST_SUITE_P(Schedule, Passes, ::testing::ValuesIn(kPassCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(TimerSchedule, StartOutsideAPassCountsFromTheClockReading) {
  Moment reading = 1234;
  TimerSchedule schedule([&] { return reading; });
  const auto timer = schedule.createTimer([] {});
  timer->start(10);
  reading = 5000;
  EXPECT_EQ(schedule.nextDue(), 1244);
}

// A modal box inside a handler runs the event loop, which may ask for a pass.
TEST(TimerSchedule, PassAskedForInsideAPassFiresNothing) {
  std::vector<std::string> fired;
  TimerSchedule schedule([] { return Moment{0}; });
  std::unique_ptr<platform::TimerSource> other;
  const auto boxOpener = schedule.createTimer([&] {
    fired.push_back("box");
    schedule.runPass(50);
    fired.push_back("box closed");
  });
  other = schedule.createTimer([&] { fired.push_back("other"); });
  boxOpener->start(10);
  other->start(10);
  schedule.runPass(10);
  EXPECT_EQ(fired, (std::vector<std::string>{"box", "box closed", "other"}));
}

TEST(TimerSchedule, HandlerThatThrowsEndsThePassButNotTheSchedule) {
  int ticks = 0;
  TimerSchedule schedule([] { return Moment{0}; });
  const auto timer = schedule.createTimer([&] {
    ++ticks;
    throw std::runtime_error("bad");
  });
  timer->start(10);
  EXPECT_THROW(schedule.runPass(10), std::runtime_error);
  EXPECT_FALSE(schedule.inPass());
  EXPECT_THROW(schedule.runPass(20), std::runtime_error);
  EXPECT_EQ(ticks, 2);
}

// The game's clock waits for the earliest due moment; it must hear of every
// change made outside a pass, and of none made while a pass runs, after
// which it asks anyway.
TEST(TimerSchedule, ClockHearsOfChangesOutsideAPassOnly) {
  int changes = 0;
  TimerSchedule schedule([] { return Moment{0}; }, [&] { ++changes; });
  std::unique_ptr<platform::TimerSource> stopped = schedule.createTimer([] {});
  const auto stopper = schedule.createTimer([&] {
    stopped->stop();
    stopped.reset();
  });
  stopped->start(10);
  stopper->start(5);
  EXPECT_EQ(changes, 2);
  schedule.runPass(5);
  EXPECT_EQ(changes, 2);
  stopper->stop();
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(schedule.nextDue(), std::nullopt);
}

TEST(TimerSchedule, TimerOutlivingItsScheduleIsInert) {
  auto schedule = std::make_unique<TimerSchedule>([] { return Moment{0}; });
  const auto timer = schedule->createTimer([] {});
  schedule.reset();
  timer->start(10);
  timer->stop();
}

}  // namespace
