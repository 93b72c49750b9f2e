// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <climits>
#include <string>

#include "GameFixture.h"

namespace {

using Sounds = std::vector<std::string>;

class Keystrokes : public GameFixture {
 protected:
  void startOn(const std::string& text) {
    writeAllTexts(text);
    openWindow();
    startStage();
  }
};

TEST_F(Keystrokes, KeyBeforeTheFirstLetterMovesIsAMiss) {
  startOn("ab");
  press('a');
  EXPECT_EQ(misses(), 1);
  EXPECT_EQ(soundsPlayed(), Sounds{"Text\\pon.wav"});
  EXPECT_EQ(TargetNo, 1);
  EXPECT_EQ(letter(1).font().color(), platform::clBlack);
}

TEST_F(Keystrokes, HitTurnsTheLetterRedAndMissesCountWithASound) {
  startOn("ab");
  step();
  press('b');
  press('A');
  EXPECT_EQ(misses(), 2);
  EXPECT_EQ(TargetNo, 1);
  press('a');
  EXPECT_EQ(TargetNo, 2);
  EXPECT_EQ(letter(1).font().color(), platform::clRed);
  EXPECT_EQ(misses(), 2);
  EXPECT_EQ(soundsPlayed(), (Sounds{"Text\\pon.wav", "Text\\pon.wav"}));
  // The next letter is not in the field yet, so even its own key misses.
  press('b');
  EXPECT_EQ(misses(), 3);
  EXPECT_EQ(TargetNo, 2);
}

struct KeyCase {
  const char* name;
  std::string text;
  char key;
  bool hits;
};

TEST_F(Keystrokes, KeyMustBeTheLettersExactByte) {
  const KeyCase cases[] = {
      {"lower case", "a", 'a', true},
      {"upper for lower", "a", 'A', false},
      {"lower for upper", "A", 'a', false},
      {"byte 0x80", "\x80", '\x80', true},
      {"byte 0xFF", "\xff", '\xff', true},
      {"lead byte of a double-byte letter", "\x82\xa0", '\x82', true},
      {"trail byte for the lead", "\x82\xa0", '\xa0', false},
      {"line end", "\r\n", '\n', true},
      {"carriage return of a line end", "\r\n", '\r', false},
      {"ampersand", "&", '&', true},
      {"blank", " ", ' ', true},
      {"byte 0", std::string(1, '\0'), '\0', true},
      {"Enter for a letter", "a", '\r', false},
  };
  openWindow();
  for (const KeyCase& key : cases) {
    SCOPED_TRACE(key.name);
    writeAllTexts(key.text + "zz");
    startStage();
    step();
    press(key.key);
    EXPECT_EQ(TargetNo, key.hits ? 2 : 1);
    EXPECT_EQ(misses(), key.hits ? 0 : 1);
    Form1->StopGame("end");
  }
}

struct Position {
  const char* name;
  std::int32_t left;
  std::int32_t width;
  bool typeable;
};

// A letter can be typed from the moment its left edge is in the field until
// its right edge has passed the field's left edge.
TEST_F(Keystrokes, LetterCanBeTypedExactlyWhileItIsInTheField) {
  const Position positions[] = {
      {"left edge on the right border", 641, 117, false},
      {"one pixel in", 640, 117, true},
      {"right edge on the left border", -117, 117, true},
      {"one pixel out", -118, 117, false},
      {"width past 32 bits", 600, INT32_MAX, true},
      {"far left", INT32_MIN, 117, false},
      {"far right", INT32_MAX, 117, false},
  };
  writeAllTexts("ab");
  openWindow();
  for (const Position& position : positions) {
    SCOPED_TRACE(position.name);
    startStage();
    letter(1).setWidth(position.width);
    letter(1).setLeft(position.left);
    press('a');
    EXPECT_EQ(TargetNo, position.typeable ? 2 : 1);
    Form1->StopGame("end");
  }
}

// Having typed everything placed, the player's next letter is the one loaded
// but not yet placed: the bar goes to where that label is, then jumps with it
// to the right edge.
TEST_F(Keystrokes, MarkerFollowsTheNextLetterEvenBeforeItIsPlaced) {
  test.measurer.setWidthForCaption("b", 90);
  startOn("abc");
  EXPECT_EQ(Form1->Image1->left(), 641);
  EXPECT_EQ(Form1->Image1->width(), 117);
  step();
  EXPECT_EQ(Form1->Image1->left(), 636);
  press('a');
  EXPECT_EQ(TargetNo, LoadNo);
  EXPECT_EQ(Form1->Image1->left(), -305);
  EXPECT_EQ(Form1->Image1->width(), 90);
  for (int i = 2; i < 24; ++i) step();
  EXPECT_EQ(PrintNo, 1);
  EXPECT_EQ(Form1->Image1->left(), -305 - 22 * 5);
  step();
  EXPECT_EQ(PrintNo, 2);
  EXPECT_EQ(Form1->Image1->left(), 641);
  EXPECT_EQ(Form1->Image1->width(), 90);
  step();
  EXPECT_EQ(Form1->Image1->left(), letter(2).left());
  press('b');
  EXPECT_EQ(Form1->Image1->left(), letter(3).left());
  EXPECT_EQ(Form1->Image1->width(), 117);
  EXPECT_TRUE(shown().empty());
}

TEST_F(Keystrokes, TypingTheTenthLabelGoesOnWithTheFirst) {
  startOn("0123456789AB");
  int hits = 0;
  for (int i = 0; i < 1000 && hits < 10; ++i) {
    step();
    if (TargetNo == LoadNo || !targetTypeable()) continue;
    typeTarget();
    ++hits;
  }
  EXPECT_EQ(TargetNo, 1);
  EXPECT_EQ(LoadNo, 1);
  EXPECT_EQ(letter(1).caption(), "A");
  EXPECT_EQ(Form1->Image1->left(), letter(1).left());
  for (int i = 0; i < 100 && PrintNo != 1; ++i) step();
  ASSERT_EQ(PrintNo, 1);
  EXPECT_EQ(Form1->Image1->left(), 641);
  step();
  press('A');
  EXPECT_EQ(TargetNo, 2);
  EXPECT_EQ(misses(), 0);
  EXPECT_TRUE(shown().empty());
}

TEST_F(Keystrokes, KeysBetweenStagesMissAndTheNextStartClearsTheCount) {
  startOn("ab");
  Form1->StopGame("end");
  press('a');
  press('L');
  EXPECT_EQ(misses(), 2);
  EXPECT_EQ(Form1->MissCounter->caption(), "2");
  startStage();
  EXPECT_EQ(Form1->MissCounter->caption(), "0");
}

// The miss counter is only its text; it goes on past any number of digits it started with.
TEST_F(Keystrokes, MissCounterCountsOnFromItsText) {
  startOn("ab");
  Form1->MissCounter->setCaption("99");
  press('x');
  EXPECT_EQ(Form1->MissCounter->caption(), "100");
}

// Read back in 64 bits, the count passes the 32-bit limit and stops at its own.
TEST_F(Keystrokes, MissCounterCountsOnPast32BitsAndStopsAt64) {
  const struct {
    const char* before;
    const char* after;
  } counts[] = {{"2147483647", "2147483648"},
                {"4294967295", "4294967296"},
                {"9223372036854775806", "9223372036854775807"},
                {"9223372036854775807", "9223372036854775807"}};
  startOn("ab");
  for (const auto& count : counts) {
    SCOPED_TRACE(count.before);
    Form1->MissCounter->setCaption(count.before);
    press('x');
    EXPECT_EQ(Form1->MissCounter->caption(), count.after);
    EXPECT_TRUE(shown().empty());
  }
}

}  // namespace
