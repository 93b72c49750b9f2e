// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <filesystem>
#include <string>

#include "GameFixture.h"
#include "RegularFile.h"

using platform::toUtf8;

namespace {

// Covers the round trip of the level index and speed between the window and Text/datafile.dat. A
// test puts content into the file, opens the window and checks what the level list and speed field
// show, or changes them, closes the window and reads the file back. The two parameterised suites
// share this fixture's helpers: one feeds contents to a single opening, the other closes and opens
// again. Content has to be written before openWindow, since opening is when it is read.
class Settings : public GameFixture {
 protected:
  std::string stored() const { return folder.read("Text/datafile.dat"); }
  // The index is the position in the level list, one more than the level's number: index 8 is
  // level 7 and index 2 is level 1.
  void expectLevel(int index, const char* speed, bool speedOpen) const {
    EXPECT_EQ(Form1->ComboBox1->itemIndex(), index);
    EXPECT_EQ(Form1->Edit1->text(), speed);
    EXPECT_EQ(Form1->Edit1->enabled(), speedOpen);
  }
};

TEST_F(Settings, FreshFolderStartsAtLevelOneWithSpeedFive) {
  openWindow();
  expectLevel(2, "5", false);
  EXPECT_EQ(Form1->WordPM->caption(), "126");
  EXPECT_EQ(TimeLimit, 30);
  // Opening only reads; the file first appears when the window is closed.
  EXPECT_FALSE(folder.exists("Text/datafile.dat"));
  EXPECT_TRUE(shown().empty());
}

struct Stored {
  const char* name;
  std::string content;
  int index;
  const char* speed;
};

class StoredSettings : public Settings, public ::testing::WithParamInterface<Stored> {};

// Any content opens the window: what does not read as a level index 0..41
// gives level 1, and a speed that does not read gives speed 5.
TEST_P(StoredSettings, OpenAtTheStoredLevel) {
  const Stored settings = GetParam();
  writeSettings(settings.content);
  openWindow();
  // Only indexes 0 and 1 leave the speed to the player. From 2 on the level sets it, so "8 3"
  // shows 9 and the stored 3 is dropped.
  expectLevel(settings.index, settings.speed, settings.index < 2);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(TextStream, nullptr);
}

// 4294967296 is 2 to the 32nd, which would wrap to the valid index 0 in 32 bits; expecting 2 shows
// it is refused instead. A bad speed costs only the speed: "0 99999999999" keeps index 0 and shows
// 5.
INSTANTIATE_TEST_SUITE_P(
    Contents, StoredSettings,
    ::testing::Values(
        Stored{"FreeLevelKeepsItsSpeed", "0 12", 0, "12"},
        Stored{"LevelZeroNegativeSpeed", "1 -7", 1, "-7"},
        Stored{"FixedLevelTakesItsOwnSpeed", "8 3", 8, "9"}, Stored{"LastLevel", "41 3", 41, "16"},
        Stored{"AnyBlanksBetween", "  1\r\n\t-3  ", 1, "-3"}, Stored{"LevelOnly", "1", 1, "5"},
        Stored{"FixedLevelOnly", "6", 6, "9"}, Stored{"SpeedNotANumber", "0 abc", 0, "5"},
        Stored{"SpeedPast32Bits", "0 99999999999", 0, "5"}, Stored{"Empty", "", 2, "5"},
        Stored{"NotANumber", "abc 12", 2, "5"}, Stored{"IndexPastTheList", "42 12", 2, "5"},
        Stored{"NegativeIndex", "-1 12", 2, "5"},
        Stored{"IndexPast32Bits", "4294967296 12", 2, "5"},
        // Too big for a settings file: not read at all.
        Stored{"PastTheSizeLimit", std::string(platform::ReadLimit::kTextFile, ' ') + "0 12", 2,
               "5"}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct RoundTrip {
  const char* name;
  int index;
  const char* speed;
  // What is written and what the next run shows can differ: at index 8 a speed of 30 is saved as
  // "8 30", yet the level shows 9 again. " $1F" is read as hexadecimal and saved in decimal as 31.
  const char* written;
  const char* speedNextTime;
};

class SettingsRoundTrip : public Settings, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(SettingsRoundTrip, CloseWritesTheLevelAndSpeedTheNextRunShows) {
  const RoundTrip trip = GetParam();
  // Longer than anything written below, so a save that did not cut the old content off would leave
  // a tail.
  writeSettings("41 16 and a longer tail than the new content");
  openWindow();
  selectLevelIndex(trip.index);
  setSpeed(trip.speed);
  ASSERT_TRUE(closeWindow());
  EXPECT_EQ(stored(), trip.written);
  EXPECT_TRUE(shown().empty());

  openWindow();
  expectLevel(trip.index, trip.speedNextTime, trip.index < 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, SettingsRoundTrip,
                         ::testing::Values(RoundTrip{"LevelMinusOne", 0, "12", "0 12", "12"},
                                           RoundTrip{"LevelZeroNegative", 1, "-4", "1 -4", "-4"},
                                           RoundTrip{"LevelSeven", 8, "9", "8 9", "9"},
                                           RoundTrip{"LevelSevenOtherSpeed", 8, "30", "8 30", "9"},
                                           RoundTrip{"LeadingBlankAndHex", 0, " $1F", "0 31",
                                                     "31"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Settings, SpeedThatIsNoIntegerKeepsTheWindowOpenAndTheFileAsItWas) {
  writeSettings("0 12");
  openWindow();
  setSpeed("");
  EXPECT_FALSE(closeWindow());
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].kind, platform::ScriptedResponder::Shown::Kind::Error);
  EXPECT_EQ(toUtf8(shown()[0].text), "'' は整数ではありません.");
  EXPECT_TRUE(Form1->visible());
  EXPECT_EQ(TextStream, nullptr);
  // The old content survives, so the speed has to be converted before the file is emptied for
  // writing.
  EXPECT_EQ(stored(), "0 12");

  setSpeed("8");
  EXPECT_TRUE(closeWindow());
  EXPECT_EQ(stored(), "0 8");
}

TEST_F(Settings, ClosingDuringAStageEndsItAndSavesAsUsual) {
  writeAllTexts("abc");
  openWindow();
  selectLevelIndex(5);
  startStage();
  for (int i = 0; i < 10; ++i) step();
  EXPECT_TRUE(closeWindow());
  ASSERT_TRUE(timersStopped());
  EXPECT_EQ(TextStream, nullptr);
  EXPECT_EQ(stored(), "5 8");
  // Taken after the close: a timer still running would move the letter while the clock advances.
  const std::int32_t left = letter(1).left();
  advance(5000);
  EXPECT_EQ(letter(1).left(), left);
  EXPECT_TRUE(shown().empty());
}

TEST_F(Settings, ClosingAfterAStageSavesTheSpeedTypedSince) {
  writeAllTexts("abc");
  openWindow();
  startStage();
  Form1->StopGame("end");
  // Level 1 normally fixes the speed at 5, but a stopped stage opens the field, and closing saves
  // what it holds.
  setSpeed("11");
  EXPECT_TRUE(closeWindow());
  EXPECT_EQ(stored(), "2 11");
}

// With no data folder there is nowhere to write; the window closes anyway.
TEST_F(Settings, MissingDataFolderWritesNothingAndClosesAnyway) {
  std::filesystem::remove_all(folder.path() / "Text");
  openWindow();
  expectLevel(2, "5", false);
  EXPECT_TRUE(closeWindow());
  EXPECT_FALSE(folder.exists("Text"));
  // Nowhere to keep the level and speed: the player hears so once.
  ASSERT_EQ(shown().size(), 1U);
  EXPECT_EQ(platform::toUtf8(shown().front().text),
            "設定ファイルに書き込めなかったので、今のレベルとスピードは次に始めるときには残っていま"
            "せん。");
}

TEST_F(Settings, DataFolderNamedInAnyCaseIsTheOne) {
  std::filesystem::remove_all(folder.path() / "Text");
  folder.write("TEXT/DataFile.DAT", "0 21");
  openWindow();
  expectLevel(0, "21", true);
  setSpeed("22");
  EXPECT_TRUE(closeWindow());
  // The save has to go to the file found under its own spelling, or this one would still hold 21.
  EXPECT_EQ(folder.read("TEXT/DataFile.DAT"), "0 22");
}

}  // namespace
