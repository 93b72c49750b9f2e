// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <climits>
#include <string>

#include "GameFixture.h"
#include "StageRules.h"

namespace {

// Runs stages on the fixture's window and checks how the ten labels carry the text from right to
// left. One label is the newest placed (PrintNo), the one behind it is already loaded (LoadNo),
// and both numbers go round from 10 to 1. The tests follow that hand-over through captions,
// positions and the closing box, for ordinary, still and extreme motion. A stage must be running
// before any of these numbers is read, and tests that run several stages end each with StopGame
// before the next start.
class LetterFlow : public GameFixture {
 protected:
  // The letters in the order they are placed at the right edge, the first one included.
  std::string placedLetters(std::size_t count) {
    // The start has already placed label 1, so it is taken here; the loop sees only later changes
    // of PrintNo.
    std::string placed = letter(1).caption();
    int newest = PrintNo;
    // The bound of 2000 ends the loop when nothing more is placed; the caller then sees a string
    // that is too short.
    for (int i = 0; i < 2000 && placed.size() < count; ++i) {
      playPerfectly(1);
      if (PrintNo == newest) continue;
      newest = PrintNo;
      EXPECT_EQ(letter(newest).left(), 641);
      // The cast reduces the tag to one char, so a byte such as 0xFF compares equal whichever sign
      // char has.
      EXPECT_EQ(static_cast<char>(letter(newest).tag()), letter(newest).caption()[0]);
      placed += letter(newest).caption();
    }
    return placed;
  }
};

// One speed with the numbers that follow from a start at 641 and a width of 117. At speed 5, 23
// steps leave the right edge at 643 and 24 bring it to 638, inside 641, with a gap of 3. After 151
// steps the right edge is at 3, and after 152 it is at -2, so the letter is lost with its left at
// -119.
struct Flight {
  int speed;
  int enteredAfter;  // motion steps until the next letter is placed
  int enteredLeft;
  int gap;        // between the letter that entered and the one placed behind it
  int leftAfter;  // motion steps until the letter has left the field
  int leftAt;
};

class LetterFlight : public LetterFlow, public ::testing::WithParamInterface<Flight> {};

TEST_P(LetterFlight, EntersThenLeavesAfterItsNumberOfSteps) {
  const Flight flight = GetParam();
  writeAllTexts("abcdefghij");
  openWindow();
  // Level index 0 has no time limit, so only the lost letter can end this stage.
  selectLevelIndex(0);
  setSpeed(std::to_string(flight.speed));
  startStage();

  for (int i = 1; i < flight.enteredAfter; ++i) step();
  EXPECT_EQ(PrintNo, 1);
  step();
  EXPECT_EQ(letter(1).left(), flight.enteredLeft);
  EXPECT_EQ(PrintNo, 2);
  EXPECT_EQ(LoadNo, 3);
  EXPECT_EQ(letter(2).left(), 641);
  EXPECT_EQ(letter(3).caption(), "c");
  // Letters follow with no gap but what the last step left.
  EXPECT_EQ(letter(2).left() - (letter(1).left() + letter(1).width()), flight.gap);

  std::int32_t frozenAt = 0;
  // The position is taken while the box is open, because ending the stage moves the labels away.
  test.responder.whileOpen = [&](const auto&) { frozenAt = letter(1).left(); };
  // A step takes 20, so this stops half a step before the loss. At speed 5 it adds 127 steps to
  // the 24 already made, 151 in all, and the 10 below completes step 152.
  advance(20 * (flight.leftAfter - flight.enteredAfter - 1) + 10);
  EXPECT_TRUE(shown().empty()) << lastMessageUtf8();
  // Idle labels that have drifted out untyped from the park position do not count.
  EXPECT_LT(RightEdge(letter(10).left(), letter(10).width()), 0);
  EXPECT_EQ(letter(10).font().color(), platform::clBlack);
  advance(10);
  EXPECT_EQ(lastMessageUtf8(), "そこまでぇ～。");
  EXPECT_EQ(frozenAt, flight.leftAt);
}

// Speed 117 equals the letter's width: one step puts the right edge exactly on 641, which is not
// yet inside, so the next letter waits for the second step.
INSTANTIATE_TEST_SUITE_P(Speeds, LetterFlight,
                         ::testing::Values(Flight{5, 24, 521, 3, 152, -119},
                                           Flight{16, 8, 513, 11, 48, -127},
                                           Flight{117, 2, 407, 117, 7, -178}));

// A negative speed moves labels to the right: at -5, three steps take 641 to 656 and -300 to -285.
// At the lowest 32-bit speed the position stops at INT32_MAX instead of wrapping; a label at -300
// reaches 2147483348 on the first step and the limit on the second.
struct StillSpeed {
  const char* speed;
  std::int32_t firstAfterThreeSteps;
  std::int32_t idleAfterThreeSteps;
};

// With no leftward motion the first letter never enters: nothing more is
// placed, nothing is lost and no key can hit.
TEST_F(LetterFlow, SpeedZeroOrNegativeNeverBringsTheFirstLetterIn) {
  const StillSpeed speeds[] = {
      {"0", 641, -300}, {"-5", 656, -285}, {"-2147483648", INT32_MAX, INT32_MAX}};
  writeAllTexts("ab");
  openWindow();
  selectLevelIndex(0);
  for (const StillSpeed& speed : speeds) {
    SCOPED_TRACE(speed.speed);
    setSpeed(speed.speed);
    startStage();
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(letter(1).left(), speed.firstAfterThreeSteps);
    EXPECT_EQ(letter(3).left(), speed.idleAfterThreeSteps);
    EXPECT_EQ(Form1->Image1->left(), speed.firstAfterThreeSteps);
    // That is 500 more steps, enough at -5 to carry the idle labels from -285 right across the
    // field; even so nothing may be placed or lost.
    advance(10000);
    EXPECT_EQ(PrintNo, 1);
    press('a');
    EXPECT_EQ(TargetNo, 1);
    EXPECT_EQ(misses(), 1);
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(timersRunning());
    Form1->StopGame("end");
    // Drops the recorded boxes, so that the next round's check for none covers that round alone.
    test.responder.clear();
  }
}

struct TextCase {
  const char* name;
  std::string bytes;
  std::string placed;
};

// Carriage returns are skipped and byte 0x1A ends the text, so "a\r\nb\x1azz" repeats as a, line
// end, b. A text with no usable byte gives 0xFF each time, and a single byte gives one 0xFF in
// second place before it repeats. Each expected string has 24 letters, which takes the ring of ten
// round more than twice.
TEST_F(LetterFlow, TextComesInFileOrderAndStartsAgainAtItsEnd) {
  const TextCase texts[] = {
      {"two bytes", "ab", "abababababababababababab"},
      {"longer than the ring", "0123456789AB", "0123456789AB0123456789AB"},
      {"line ends and end of text", "a\r\nb\x1azz", "a\nba\nba\nba\nba\nba\nba\nba\nb"},
      {"one byte", "x", "x\xff" + std::string(22, 'x')},
      {"empty", "", std::string(24, '\xff')},
      {"only carriage returns", "\r\r", std::string(24, '\xff')},
  };
  // With width and speed both 20, a new letter is placed on every second step.
  test.measurer.setWidth(20);
  openWindow();
  selectLevelIndex(0);
  setSpeed("20");
  for (const TextCase& text : texts) {
    SCOPED_TRACE(text.name);
    // The text changes while the window stays open, so each start has to read the file again.
    writeAllTexts(text.bytes);
    startStage();
    EXPECT_EQ(placedLetters(text.placed.size()), text.placed);
    EXPECT_TRUE(shown().empty());
    Form1->StopGame("end");
    test.responder.clear();
  }
}

// Narrow letters let a label come round while it is still in the field.
TEST_F(LetterFlow, LabelLoadedWhileStillVisibleChangesItsLetterInPlace) {
  test.measurer.setWidth(20);
  writeAllTexts("0123456789AB");
  openWindow();
  selectLevelIndex(0);
  setSpeed("20");
  startStage();
  std::int32_t before = letter(1).left();
  // Letters follow every second step, so label 10 is placed after 18 steps, when label 1 has only
  // come to 641 - 18 * 20 = 281. The lambda keeps the position from the last check before the
  // reload; a difference of exactly 20 shows that loading changed the caption and only the motion
  // moved the label.
  ASSERT_TRUE(playUntil([&] {
    if (LoadNo == 1) return true;
    before = letter(1).left();
    return false;
  }));
  EXPECT_EQ(PrintNo, 10);
  EXPECT_EQ(letter(1).caption(), "A");
  EXPECT_EQ(letter(1).left(), before - 20);
  EXPECT_GT(letter(1).left(), 0);
  ASSERT_TRUE(playUntil([] { return PrintNo == 1; }));
  EXPECT_EQ(letter(1).left(), 641);
  EXPECT_EQ(letter(1).caption(), "A");
  EXPECT_EQ(letter(2).caption(), "B");
}

struct Newest {
  const char* name;
  std::int32_t left;
  std::int32_t width;
  bool placesNext;
};

// The newest letter's right edge must be below 641: 524 + 117 is 641 and places nothing, 523 + 117
// is 640 and does. With a width of INT32_MAX the sum needs more than 32 bits; wrapped to a
// negative number it would wrongly count as inside.
TEST_F(LetterFlow, NextLetterIsPlacedOnceTheNewestIsFullyIn) {
  const Newest cases[] = {
      {"right edge on the field edge", 524, 117, false},
      {"one pixel inside", 523, 117, true},
      {"width reaching past 32 bits", 600, INT32_MAX, false},
      {"far to the left", INT32_MIN, 117, true},
  };
  writeAllTexts("abc");
  openWindow();
  for (const Newest& newest : cases) {
    SCOPED_TRACE(newest.name);
    startStage();
    // Red beforehand, so that black afterwards proves that placing a letter resets its colour.
    letter(2).font().setColor(platform::clRed);
    letter(1).setWidth(newest.width);
    letter(1).setLeft(newest.left);
    // The handler is called directly, so no motion step shifts the position just set.
    Form1->PrintTimerTimer(Form1);
    EXPECT_EQ(PrintNo, newest.placesNext ? 2 : 1);
    if (newest.placesNext) {
      EXPECT_EQ(letter(2).left(), 641);
      EXPECT_EQ(letter(2).font().color(), platform::clBlack);
      EXPECT_EQ(letter(3).caption(), "c");
      EXPECT_EQ(LoadNo, 3);
    }
    Form1->StopGame("end");
  }
}

}  // namespace
