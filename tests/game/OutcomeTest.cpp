// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "GameFixture.h"
#include "StageRules.h"

namespace {

using Kind = platform::ScriptedResponder::Shown::Kind;

constexpr const char* kLost = "そこまでぇ～。";

class Outcomes : public GameFixture {
 protected:
  // What stood on the field when the box opened, to see that nothing moved
  // and nothing was tidied away while the player reads it.
  struct Frozen {
    bool timersStopped = false;
    bool startDisabled = false;
    std::int32_t firstLeft = 0;
    std::int32_t markerLeft = 0;
  };

  void watchBoxes() {
    test.responder.whileOpen = [this](const platform::ScriptedResponder::Shown&) {
      frozen = Frozen{timersStopped(), !Form1->Button1->enabled(), letter(1).left(),
                      Form1->Image1->left()};
    };
  }

  void expectParkedAndClosed() const {
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(letter(n).left(), -300) << n;
    EXPECT_EQ(Form1->Image1->left(), -300);
    EXPECT_EQ(TextStream, nullptr);
    EXPECT_TRUE(timersStopped());
    EXPECT_TRUE(Form1->Button1->enabled());
    EXPECT_TRUE(Form1->Button2->enabled());
    EXPECT_TRUE(Form1->ComboBox1->enabled());
  }

  std::optional<Frozen> frozen;
};

TEST_F(Outcomes, LevelZeroEndsAfterExactlySixtyTicksWithTheSpeedFieldOpen) {
  writeAllTexts("abcdefg");
  openWindow();
  selectLevelIndex(1);
  watchBoxes();
  startStage();
  playPerfectly(2999);
  EXPECT_EQ(Form1->Label11->caption(), "59");
  EXPECT_TRUE(shown().empty());
  playPerfectly(1);

  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].kind, Kind::Message);
  EXPECT_EQ(lastMessageUtf8(), "６０秒経過！おめでと～。");
  EXPECT_EQ(lastSound(), "Text\\Clear.wav");
  EXPECT_EQ(Form1->Label11->caption(), "60");
  EXPECT_EQ(Elapsed, 60);
  ASSERT_TRUE(frozen);
  EXPECT_TRUE(frozen->timersStopped);
  EXPECT_TRUE(frozen->startDisabled);
  EXPECT_NE(frozen->markerLeft, -300);
  expectParkedAndClosed();
  EXPECT_TRUE(Form1->Edit1->enabled());
  EXPECT_EQ(Form1->ComboBox1->itemIndex(), 1);
  advance(5000);
  EXPECT_EQ(shown().size(), 1u);
}

struct TimedEnd {
  const char* name;
  int index;
  std::optional<int> answer;  // none: the dialog is closed without a button
  int indexAfter;
  const char* speedAfter;
  int timeLimitAfter;
  const char* estimateAfter;
};

class TimedEnds : public Outcomes, public ::testing::WithParamInterface<TimedEnd> {};

TEST_P(TimedEnds, ClearTheStageAndKeepTheSpeedFieldShut) {
  const TimedEnd end = GetParam();
  writeAllTexts("The quick brown fox. ");
  openWindow();
  selectLevelIndex(end.index);
  const int seconds = TimeLimit;
  if (end.answer) test.responder.queueModalResult(*end.answer);
  watchBoxes();
  startStage();
  playPerfectly(seconds * 50 - 1);
  EXPECT_TRUE(shown().empty()) << lastMessageUtf8();
  playPerfectly(1);

  ASSERT_EQ(shown().size(), 1u);
  if (end.index == 41) {
    EXPECT_EQ(shown()[0].kind, Kind::Message);
    EXPECT_EQ(lastMessageUtf8(), "オールクリアー！おめでと～。");
  } else {
    EXPECT_EQ(shown()[0].kind, Kind::Modal);
    EXPECT_EQ(shown()[0].text, "Form2");
  }
  EXPECT_EQ(lastSound(), "Text\\Clear.wav");
  ASSERT_TRUE(frozen);
  EXPECT_TRUE(frozen->timersStopped);
  EXPECT_TRUE(frozen->startDisabled);
  EXPECT_NE(frozen->markerLeft, -300);
  expectParkedAndClosed();
  EXPECT_FALSE(Form1->Edit1->enabled());
  EXPECT_EQ(Form1->ComboBox1->itemIndex(), end.indexAfter);
  EXPECT_EQ(Form1->Edit1->text(), end.speedAfter);
  EXPECT_EQ(TimeLimit, end.timeLimitAfter);
  EXPECT_EQ(Form1->WordPM->caption(), end.estimateAfter);
  EXPECT_EQ(Form1->Label11->caption(), std::to_string(seconds));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TimedEnds,
    ::testing::Values(TimedEnd{"AllClearAtLevel40", 41, std::nullopt, 41, "16", 30, "406"},
                      TimedEnd{"NextLevelAfterLevel39", 40, 1, 41, "16", 30, "406"},
                      TimedEnd{"SameLevelAfterLevel39", 40, 2, 40, "14", 80, "355"},
                      TimedEnd{"NextLevelAfterLevel1", 2, 1, 3, "6", 30, "152"},
                      TimedEnd{"ClosedDialogKeepsLevel1", 2, std::nullopt, 2, "5", 30, "126"},
                      TimedEnd{"OtherResultKeepsLevel20", 21, 0, 21, "14", 15, "355"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Outcomes, UntypedLetterLeavingLosesEvenWhileThePlayerTypesOn) {
  writeAllTexts("abc");
  openWindow();
  watchBoxes();
  startStage();
  step();
  press('a');
  // Label2 is placed after 24 steps and leaves 152 steps later.
  for (int i = 2; i < 176; ++i) {
    step();
    press('x');
  }
  EXPECT_TRUE(shown().empty());
  step();

  EXPECT_EQ(lastMessageUtf8(), kLost);
  EXPECT_EQ(lastSound(), "Text\\Clear.wav");
  ASSERT_TRUE(frozen);
  EXPECT_TRUE(frozen->timersStopped);
  EXPECT_EQ(frozen->firstLeft, 641 - 176 * 5);
  expectParkedAndClosed();
  // A lost stage opens the speed field even at a level with a speed of its own.
  EXPECT_TRUE(Form1->Edit1->enabled());
  EXPECT_EQ(Form1->ComboBox1->itemIndex(), 2);
}

// The loop may wake late for any pass: a busy machine, a suspend. The pass
// most at risk is the one due 10 ms before the motion step that carries the
// untyped target out of the field: woken late, it also holds that step, and
// at level 0's last second the clock's sixtieth tick as well.
struct LatePass {
  const char* name;
  int levelIndex;
  int speed;
  int letterWidth;  // so that the first letter leaves with motion step `leavingStep`
  int leavingStep;
  std::int64_t lateMs;
};

class LatePasses : public Outcomes, public ::testing::WithParamInterface<LatePass> {};

// Whenever the pass comes, the loss check of the pass that made the motion
// step sees the target gone, before any later step and before the clock.
TEST_P(LatePasses, LossCheckFollowsTheMotionStepItBelongsTo) {
  const LatePass late = GetParam();
  test.measurer.setWidth(late.letterWidth);
  writeAllTexts("ab");
  openWindow();
  selectLevelIndex(late.levelIndex);
  setSpeed(std::to_string(late.speed));
  int motionSteps = 0;
  std::int64_t lastStepAt = -1;
  const platform::NotifyEvent motion = Form1->Timer1->OnTimer;
  Form1->Timer1->OnTimer = [&](platform::Object* sender) {
    motion(sender);
    ++motionSteps;
    lastStepAt = test.clock.now();
  };
  int stepsAtBox = 0;
  std::int64_t boxAt = 0;
  std::int32_t leftAtBox = 0;
  test.responder.whileOpen = [&](const auto&) {
    stepsAtBox = motionSteps;
    boxAt = test.clock.now();
    leftAtBox = letter(1).left();
  };
  startStage();
  const std::int64_t stepDue = test.clock.now() + 20 * std::int64_t{late.leavingStep};
  advance(stepDue - 10 - 1 - test.clock.now());
  ASSERT_TRUE(shown().empty()) << lastMessageUtf8();
  test.clock.stall(late.lateMs + 1);
  for (int i = 0; i < 10 && shown().empty(); ++i) advance(10);

  EXPECT_EQ(lastMessageUtf8(), kLost);
  EXPECT_EQ(stepsAtBox, late.leavingStep);
  EXPECT_EQ(boxAt, lastStepAt);
  EXPECT_EQ(boxAt, std::max(stepDue, stepDue - 10 + late.lateMs));
  EXPECT_EQ(leftAtBox, 641 - late.leavingStep * late.speed);
  EXPECT_LT(Elapsed, 60);
}

// Level -1: the letter (355 wide) leaves with step 100 at speed 10. Level 0:
// the letter (2358 wide) leaves at speed 1 with step 3000, which falls due
// with the sixtieth second.
INSTANTIATE_TEST_SUITE_P(Moments, LatePasses,
                         ::testing::Values(LatePass{"MidStageLate5", 0, 10, 355, 100, 5},
                                           LatePass{"MidStageLate10", 0, 10, 355, 100, 10},
                                           LatePass{"MidStageLate15", 0, 10, 355, 100, 15},
                                           LatePass{"MidStageLate25", 0, 10, 355, 100, 25},
                                           LatePass{"MidStageAfterASuspend", 0, 10, 355, 100, 4000},
                                           LatePass{"LastSecondLate5", 1, 1, 2358, 3000, 5},
                                           LatePass{"LastSecondLate10", 1, 1, 2358, 3000, 10},
                                           LatePass{"LastSecondLate15", 1, 1, 2358, 3000, 15},
                                           LatePass{"LastSecondLate25", 1, 1, 2358, 3000, 25},
                                           LatePass{"LastSecondAfterASuspend", 1, 1, 2358, 3000,
                                                    4000}),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct FastFlight {
  const char* speed;
  int stepsToLose;
  std::int32_t leftWhenLost;
  std::int32_t idleLeftWhenLost;
};

// One step may carry the letter from inside the field, or from beyond its
// right edge, to far past the park position: the stage is lost all the same,
// and no position runs past the 32-bit range.
TEST_F(Outcomes, FastLetterIsLostHoweverFarOneStepCarriesIt) {
  const FastFlight flights[] = {
      {"600", 2, 641 - 1200, -300 - 1200},
      {"1000", 1, -359, -1300},
      {"2147483647", 1, 641 - INT32_MAX, INT32_MIN},
  };
  writeAllTexts("ab");
  openWindow();
  selectLevelIndex(0);
  std::int32_t leftWhenLost = 0;
  std::int32_t idleLeftWhenLost = 0;
  test.responder.whileOpen = [&](const auto&) {
    leftWhenLost = letter(1).left();
    idleLeftWhenLost = letter(5).left();
  };
  for (const FastFlight& flight : flights) {
    SCOPED_TRACE(flight.speed);
    setSpeed(flight.speed);
    test.responder.clear();
    startStage();
    for (int i = 1; i < flight.stepsToLose; ++i) step();
    EXPECT_TRUE(shown().empty());
    step();
    EXPECT_EQ(lastMessageUtf8(), kLost);
    EXPECT_EQ(leftWhenLost, flight.leftWhenLost);
    EXPECT_EQ(idleLeftWhenLost, flight.idleLeftWhenLost);
    expectParkedAndClosed();
  }
}

struct Target {
  const char* name;
  std::int32_t left;
  std::int32_t width;
  platform::Color color;
  bool loadedNotPlaced;
  bool loses;
};

// The label before the target stays at the right edge in every case: a
// placed untyped letter that has left is lost whatever its neighbour does.
TEST_F(Outcomes, OnlyAPlacedUntypedTargetThatHasLeftLosesTheStage) {
  const Target targets[] = {
      {"just left", -118, 117, platform::clBlack, false, true},
      {"right edge on the left border", -117, 117, platform::clBlack, false, false},
      {"at the park position", -300, 117, platform::clBlack, false, true},
      {"far past the park position", INT32_MIN, 117, platform::clBlack, false, true},
      {"width past 32 bits", -5, INT32_MAX, platform::clBlack, false, false},
      {"typed", -118, 117, platform::clRed, false, false},
      {"loaded, not placed, just left", -124, 117, platform::clBlack, true, false},
      {"loaded, not placed, far left", INT32_MIN, 117, platform::clBlack, true, false},
  };
  writeAllTexts("abcdef");
  openWindow();
  for (const Target& state : targets) {
    SCOPED_TRACE(state.name);
    test.responder.clear();
    startStage();
    TargetNo = 2;
    PrintNo = state.loadedNotPlaced ? 1 : 2;
    LoadNo = NextLabelNo(PrintNo);
    letter(1).setLeft(600);
    // A new colour measures the letter again, so the width comes after it.
    letter(2).font().setColor(state.color);
    letter(2).setWidth(state.width);
    letter(2).setLeft(state.left);
    Form1->EraseTimerTimer(Form1);
    EXPECT_EQ(lastMessageUtf8(), state.loses ? kLost : "");
    if (!state.loses) Form1->StopGame("end");
  }
}

struct Player {
  int letterWidth;
  bool meetsLeftOverTarget;
};

// Typing every letter as it comes never loses, also while the next letter to
// type is a label left over from its last turn, out of the field on the left.
TEST_F(Outcomes, PlayerWhoTypesEveryLetterNeverLoses) {
  const Player players[] = {{117, false}, {80, true}, {20, false}};
  writeAllTexts("Brellik 0123456789");
  openWindow();
  selectLevelIndex(0);
  for (const Player& player : players) {
    SCOPED_TRACE(player.letterWidth);
    test.measurer.setWidth(player.letterWidth);
    startStage();
    bool metLeftOver = false;
    for (int i = 0; i < 3000; ++i) {
      playPerfectly(1);
      metLeftOver = metLeftOver || (TargetNo == LoadNo && target().left() > -300 &&
                                    RightEdge(target().left(), target().width()) < 0);
    }
    EXPECT_TRUE(shown().empty()) << lastMessageUtf8();
    EXPECT_EQ(misses(), 0);
    if (player.meetsLeftOverTarget) {
      EXPECT_TRUE(metLeftOver);
    }
    Form1->StopGame("end");
    test.responder.clear();
  }
}

}  // namespace
