// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <cstdio>
#include <optional>
#include <set>
#include <string>

#include "GameFixture.h"
#include "StageRules.h"

using platform::toAnsi;
using platform::toUtf8;

namespace {

// Covers how a stage starts and stops: drawing a text at random, loading its first two letters
// into the ring of ten labels, refusing to start without a text or a whole-number speed, and
// parking everything on a stop. The StageStart tests write the texts, steer the generator with
// drawNext, call startStage and then read the game's globals and labels. Tests that play several
// stages call StopGame before the next start.
TEST(LabelRing, NextWrapsFromTenToOne) {
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(NextLabelNo(n), n == 10 ? 1 : n + 1);
  }
}

// The numbers on either side of the change in length matter most: 9 is padded to Text09, while 10
// stays Text10.
TEST(TextFileNames, OneDigitNumbersGetALeadingZero) {
  const struct {
    int number;
    const char* name;
  } names[] = {{1, "Text\\Text01.txt"},
               {7, "Text\\Text07.txt"},
               {9, "Text\\Text09.txt"},
               {10, "Text\\Text10.txt"},
               {57, "Text\\Text57.txt"}};
  for (const auto& entry : names) EXPECT_EQ(TextFileName(entry.number), entry.name);
}

class StageStart : public GameFixture {
 protected:
  // Text n holds its own number in two digits, so the letters tell which was read.
  void writeNumberedTexts() const {
    for (int n = 1; n <= TextCount; ++n) {
      char name[32];
      char content[16];
      std::snprintf(name, sizeof name, "Text/Text%02d.txt", n);
      std::snprintf(content, sizeof content, "%02d", n);
      folder.write(name, content);
    }
  }
  // Holds only right after a start, while labels 1 and 2 still carry the first two letters of the
  // text.
  std::string textReadFirst() const { return letter(1).caption() + letter(2).caption(); }
  std::string numberOf(int textNo) const {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", textNo);
    return digits;
  }
  // The speed field is open or shut as the level left it, unless a stop opened it.
  void expectBetweenStages(bool speedOpen) const {
    EXPECT_TRUE(timersStopped());
    const platform::Control* const controls[] = {Form1->Button1, Form1->Button2, Form1->ComboBox1};
    for (const platform::Control* control : controls) {
      EXPECT_TRUE(control->enabled()) << control->name();
    }
    EXPECT_EQ(Form1->Edit1->enabled(), speedOpen);
  }
};

TEST_F(StageStart, FirstLetterWaitsOnTheRightEdgeWithTheFirstTwoLoaded) {
  writeAllTexts("xyz");
  test.measurer.setWidthForCaption("x", 90);
  openWindow();
  selectLevelIndex(1);
  // Left over from a stage before: a typed first letter and counters run up.
  letter(1).font().setColor(platform::clRed);
  Form1->MissCounter->setCaption("7");
  Form1->Label11->setCaption("12");
  Elapsed = 12;
  startStage();

  EXPECT_TRUE(timersRunning());
  EXPECT_EQ(PrintNo, 1);
  EXPECT_EQ(TargetNo, 1);
  EXPECT_EQ(LoadNo, 2);
  EXPECT_EQ(Speed, 5);
  EXPECT_EQ(Elapsed, 0);
  EXPECT_EQ(Form1->Label11->caption(), "0");
  EXPECT_EQ(Form1->MissCounter->caption(), "0");
  // The field is 641 pixels wide, so its columns run from 0 to 640 and a left edge of 641 is just
  // out of sight.
  EXPECT_EQ(letter(1).left(), 641);
  EXPECT_EQ(letter(1).font().color(), platform::clBlack);
  EXPECT_EQ(letter(1).caption(), "x");
  EXPECT_EQ(letter(1).tag(), 'x');
  EXPECT_EQ(letter(2).caption(), "y");
  EXPECT_EQ(letter(2).tag(), 'y');
  EXPECT_EQ(letter(2).left(), -300);
  // Only two letters are loaded at the start, so label 3 keeps its designed caption and tag.
  EXPECT_EQ(letter(3).caption(), "L");
  EXPECT_EQ(letter(3).tag(), 332);
  EXPECT_EQ(Form1->Image1->left(), 641);
  // The marker takes the width measured for "x", the letter it stands under, instead of its
  // designed 113.
  EXPECT_EQ(Form1->Image1->width(), 90);
  EXPECT_FALSE(Form1->Button1->enabled());
  EXPECT_FALSE(Form1->Button2->enabled());
  EXPECT_FALSE(Form1->ComboBox1->enabled());
  EXPECT_FALSE(Form1->Edit1->enabled());
  EXPECT_TRUE(Form1->windowHasFocus());
  EXPECT_TRUE(shown().empty());
}

// The tag is the byte read as a signed 8-bit number, so 0x80 gives 128 - 256 = -128 and 0xa0 gives
// 160 - 256 = -96. 0x7f is the highest that stays positive.
TEST_F(StageStart, BytesAboveSevenBitsGiveNegativeTags) {
  const struct {
    const char* bytes;
    int first, second;
  } texts[] = {{"\x80\xff", -128, -1}, {"\x7f\x81", 127, -127}, {"\x82\xa0", -126, -96}};
  openWindow();
  for (const auto& text : texts) {
    SCOPED_TRACE(text.bytes);
    folder.write("Text/Text01.txt", text.bytes);
    // No text has number 0, so drawing text 1 again on each pass is not turned down as a repeat.
    LastTextNo = 0;
    drawNext(1);
    startStage();
    EXPECT_EQ(letter(1).tag(), text.first);
    EXPECT_EQ(letter(2).tag(), text.second);
    EXPECT_EQ(letter(1).caption(), std::string(1, text.bytes[0]));
    EXPECT_EQ(letter(2).caption(), std::string(1, text.bytes[1]));
    Form1->StopGame("end");
  }
}

TEST_F(StageStart, OpensTheTextItDrewUnderItsNumberedName) {
  writeNumberedTexts();
  openWindow();
  for (const int textNo : {1, 9, 10, 57}) {
    SCOPED_TRACE(textNo);
    LastTextNo = 0;
    drawNext(textNo);
    startStage();
    EXPECT_EQ(LastTextNo, textNo);
    EXPECT_EQ(textReadFirst(), numberOf(textNo));
    Form1->StopGame("end");
  }
}

TEST_F(StageStart, NeverDrawsTheTextOfThePreviousStage) {
  writeNumberedTexts();
  openWindow();
  // The generator's first draw is the text used last time, so it must draw again.
  drawNext(23);
  LastTextNo = 23;
  startStage();
  EXPECT_NE(LastTextNo, 23);
  EXPECT_EQ(textReadFirst(), numberOf(LastTextNo));
  Form1->StopGame("end");

  // A fixed seed keeps the 300 draws the same from run to run, so a failure can be repeated.
  std::srand(4321);
  std::set<int> drawn;
  for (int stage = 0; stage < 300; ++stage) {
    // Kept before the start, which overwrites LastTextNo with the new draw.
    const int previous = LastTextNo;
    startStage();
    ASSERT_NE(LastTextNo, previous) << "stage " << stage;
    ASSERT_EQ(textReadFirst(), numberOf(LastTextNo));
    drawn.insert(LastTextNo);
    Form1->StopGame("end");
  }
  // The set is sorted, so its first and last elements are the smallest and largest numbers drawn.
  EXPECT_GE(*drawn.begin(), 1);
  EXPECT_LE(*drawn.rbegin(), TextCount);
}

TEST_F(StageStart, GeneratorIsSeededOnceAtShowAndRedrawsARepeat) {
  writeNumberedTexts();
  createWindow();
  EXPECT_EQ(test.random.seedings(), 0);
  Form1->Show();
  EXPECT_EQ(test.random.seedings(), 1);

  // With 23 as the last text, both draws of 23 are passed over and the third, 6, is used.
  LastTextNo = 23;
  drawNext(23);
  drawNext(23);
  drawNext(6);
  startStage();
  EXPECT_EQ(LastTextNo, 6);
  EXPECT_EQ(textReadFirst(), numberOf(6));
  Form1->StopGame("end");
  startStage();
  Form1->StopGame("end");
  EXPECT_EQ(test.random.seedings(), 1);
}

TEST_F(StageStart, MissingTextSaysSoAndStartsNothing) {
  writeAllTexts("ab");
  std::filesystem::remove(folder.path() / "Text/Text07.txt");
  openWindow();
  drawNext(7);
  startStage();

  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].kind, platform::ScriptedResponder::Shown::Kind::Message);
  EXPECT_EQ(shown()[0].title, "Brellik");
  EXPECT_EQ(shown()[0].text, "Text\\Text07.txt" + toAnsi("が見つかりません"));
  // The number is recorded even though the text could not be opened, which keeps the next start
  // from drawing it again.
  EXPECT_EQ(LastTextNo, 7);
  EXPECT_EQ(TextStream, nullptr);
  EXPECT_EQ(letter(1).left(), -300);
  EXPECT_EQ(letter(1).caption(), "L");
  expectBetweenStages(false);
  // No timer may be left running by the failed start; one that was could bring up a second
  // message.
  advance(5000);
  EXPECT_EQ(shown().size(), 1u);

  // The next start draws again and, text 7 being the last, finds another.
  startStage();
  EXPECT_NE(LastTextNo, 7);
  EXPECT_TRUE(timersRunning());
}

TEST_F(StageStart, SpeedThatIsNoIntegerStartsNothingAndClosesTheText) {
  writeAllTexts("ab");
  openWindow();
  selectLevelIndex(1);
  // A blank after the number is refused, although one before it is accepted when the settings are
  // saved.
  for (const char* text : {"abc", "", "5 "}) {
    SCOPED_TRACE(text);
    setSpeed(text);
    test.responder.clear();
    // A value the start would reset to 0, so finding 3 afterwards shows that the speed is checked
    // before the counters are touched.
    Form1->MissCounter->setCaption("3");
    startStage();

    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].kind, platform::ScriptedResponder::Shown::Kind::Error);
    EXPECT_EQ(shown()[0].title, "Brellik");
    EXPECT_EQ(toUtf8(shown()[0].text), "'" + std::string(text) + "' は整数ではありません.");
    EXPECT_EQ(TextStream, nullptr);
    EXPECT_EQ(Form1->MissCounter->caption(), "3");
    EXPECT_EQ(letter(1).left(), -300);
    expectBetweenStages(true);
  }
  setSpeed("5");
  startStage();
  EXPECT_TRUE(timersRunning());
  EXPECT_EQ(Speed, 5);
}

TEST_F(StageStart, StoppingParksEverythingAndEnablesAllFourControlsAtEveryLevel) {
  writeAllTexts("abcdefgh");
  openWindow();
  // Both levels with a free speed, the first fixed one, one from the middle and the last in the
  // list.
  for (const int index : {0, 1, 2, 21, 41}) {
    SCOPED_TRACE(index);
    selectLevelIndex(index);
    if (index < 2) setSpeed("7");
    startStage();
    playPerfectly(61);
    std::optional<std::int32_t> frozenAt;
    // Runs while the message is open. The timers must have stopped by then, but the letters still
    // stand where they were, as they are parked only after the message closes.
    test.responder.whileOpen = [&](const auto&) {
      EXPECT_TRUE(timersStopped());
      frozenAt = letter(1).left();
    };
    Form1->StopGame(toAnsi("おわり"));
    // The hook refers to this pass's local variables, so it must not outlive them.
    test.responder.whileOpen = nullptr;

    EXPECT_EQ(lastMessageUtf8(), "おわり");
    // Each step moves the letter left by Speed: at speed 7 it stands at 641 - 427 = 214. The
    // optional stays empty if the hook never ran, and the comparison then fails.
    EXPECT_EQ(frozenAt, 641 - 61 * Speed);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(letter(n).left(), -300) << n;
    EXPECT_EQ(Form1->Image1->left(), -300);
    EXPECT_EQ(TextStream, nullptr);
    expectBetweenStages(true);
  }
}

}  // namespace
