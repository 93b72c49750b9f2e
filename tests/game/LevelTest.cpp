// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <QTest>
#include <string>

#include "GameFixture.h"
#include "StageRules.h"
#include "Widgets.h"

using platform::toUtf8;

namespace {

// Compares the level list, the speed and time each level sets, and the words-per-minute estimate
// with expected values written out here. Picking an item fills or opens the speed field and sets
// TimeLimit, and a change of the speed text recomputes the estimate. The first two items are free
// levels that leave the speed to the player, so level n stands at item n + 1 and its row in
// LevelTable at item index minus 2. Tests that type their own speeds select a free level first.
struct Level {
  const char* item;
  int speed;  // 0 for the two free levels, which have no row
  int seconds;
};

// Blanks as the player sees them: an ASCII and a full-width blank before the
// one-digit levels, one ASCII blank before the two-digit ones.
const Level kLevels[] = {
    {"レベル－１ ：　好きなスピードで永遠に", 0, 0},
    {"レベル 　０ ：　好きなスピードで６０秒", 0, 0},
    {"レベル 　１ ：　スピード「５」で３０秒", 5, 30},
    {"レベル 　２ ：　スピード「６」で３０秒", 6, 30},
    {"レベル 　３ ：　スピード「７」で４０秒", 7, 40},
    {"レベル 　４ ：　スピード「８」で４０秒", 8, 40},
    {"レベル 　５ ：　スピード「９」で３０秒", 9, 30},
    {"レベル 　６ ：　スピード「１０」で３０秒", 10, 30},
    {"レベル 　７ ：　スピード「９」で６０秒", 9, 60},
    {"レベル 　８ ：　スピード「１１」で２０秒", 11, 20},
    {"レベル 　９ ：　スピード「１０」で４５秒", 10, 45},
    {"レベル １０ ：　スピード「１１」で４０秒", 11, 40},
    {"レベル １１ ：　スピード「１０」で６０秒", 10, 60},
    {"レベル １２ ：　スピード「１２」で２０秒", 12, 20},
    {"レベル １３ ：　スピード「１０」で８０秒", 10, 80},
    {"レベル １４ ：　スピード「１１」で６０秒", 11, 60},
    {"レベル １５ ：　スピード「１２」で４０秒", 12, 40},
    {"レベル １６ ：　スピード「１３」で２０秒", 13, 20},
    {"レベル １７ ：　スピード「１１」で８０秒", 11, 80},
    {"レベル １８ ：　スピード「１３」で３０秒", 13, 30},
    {"レベル １９ ：　スピード「１２」で５０秒", 12, 50},
    {"レベル ２０ ：　スピード「１４」で１５秒", 14, 15},
    {"レベル ２１ ：　スピード「１３」で４０秒", 13, 40},
    {"レベル ２２ ：　スピード「１２」で６０秒", 12, 60},
    {"レベル ２３ ：　スピード「１４」で３０秒", 14, 30},
    {"レベル ２４ ：　スピード「１２」で８０秒", 12, 80},
    {"レベル ２５ ：　スピード「１３」で６０秒", 13, 60},
    {"レベル ２６ ：　スピード「１５」で１０秒", 15, 10},
    {"レベル ２７ ：　スピード「１４」で４０秒", 14, 40},
    {"レベル ２８ ：　スピード「１１」で１００秒", 11, 100},
    {"レベル ２９ ：　スピード「１５」で２０秒", 15, 20},
    {"レベル ３０ ：　スピード「１３」で８０秒", 13, 80},
    {"レベル ３１ ：　スピード「１４」で５０秒", 14, 50},
    {"レベル ３２ ：　スピード「１５」で３０秒", 15, 30},
    {"レベル ３３ ：　スピード「１２」で１００秒", 12, 100},
    {"レベル ３４ ：　スピード「１６」で１０秒", 16, 10},
    {"レベル ３５ ：　スピード「１４」で６０秒", 14, 60},
    {"レベル ３６ ：　スピード「１５」で４０秒", 15, 40},
    {"レベル ３７ ：　スピード「１３」で１００秒", 13, 100},
    {"レベル ３８ ：　スピード「１６」で２０秒", 16, 20},
    {"レベル ３９ ：　スピード「１４」で８０秒", 14, 80},
    {"レベル ４０ ：　スピード「１６」で３０秒", 16, 30},
};

class Levels : public GameFixture {
 protected:
  void SetUp() override { openWindow(); }
};

TEST_F(Levels, ListHoldsTheFortyTwoLevelsAndEachSetsItsSpeedAndTime) {
  const std::vector<platform::AnsiString>& items = Form1->ComboBox1->items();
  // A fatal check, because the loop indexes kLevels by the list's own size.
  ASSERT_EQ(items.size(), std::size(kLevels));
  for (int index = 0; index < static_cast<int>(items.size()); ++index) {
    SCOPED_TRACE(index);
    const Level& level = kLevels[index];
    EXPECT_EQ(toUtf8(items[index]), level.item);
    if (index < 2) continue;
    EXPECT_EQ(LevelTable[index - 2].speed, level.speed);
    EXPECT_EQ(LevelTable[index - 2].seconds, level.seconds);
    // No level has speed 99, so the text checked below can only come from the pick.
    setSpeed("99");
    selectLevelIndex(index);
    EXPECT_EQ(Form1->Edit1->text(), std::to_string(level.speed));
    EXPECT_FALSE(Form1->Edit1->enabled());
    EXPECT_EQ(TimeLimit, level.seconds);
  }
}

// Typing 12 on a free level first shows that the pick replaces the player's speed. The estimate is
// 5 * 3300 / 130 = 126.9, cut to 126.
TEST_F(Levels, LevelOneSetsSpeedFiveAndShutsTheField) {
  selectLevelIndex(0);
  setSpeed("12");
  selectLevelIndex(2);
  EXPECT_EQ(Form1->Edit1->text(), "5");
  EXPECT_FALSE(Form1->Edit1->enabled());
  EXPECT_EQ(Form1->WordPM->caption(), "126");
  EXPECT_EQ(TimeLimit, 30);
}

// The free levels open the field and keep whatever speed it holds.
TEST_F(Levels, FreeLevelsKeepTheSpeedOfTheLevelBefore) {
  // Item 14 is level 13, with speed 10 and 80 seconds: going to item 1 keeps the 10 but sets the
  // limit to 60. Item 41 is level 40, whose 16 stays while the limit drops to 0.
  const struct {
    int before;
    int index;
    const char* speed;
    const char* estimate;
    int timeLimit;
  } changes[] = {{14, 1, "10", "253", 60}, {41, 0, "16", "406", 0}, {8, 1, "9", "228", 60}};
  for (const auto& change : changes) {
    SCOPED_TRACE(change.index);
    selectLevelIndex(change.before);
    selectLevelIndex(change.index);
    EXPECT_EQ(Form1->Edit1->text(), change.speed);
    EXPECT_TRUE(Form1->Edit1->enabled());
    EXPECT_EQ(Form1->WordPM->caption(), change.estimate);
    EXPECT_EQ(TimeLimit, change.timeLimit);
  }
}

TEST_F(Levels, NoSelectionChangesNothing) {
  // One level with the speed field open and one with it shut, so a handler that forced either
  // state would show up in one of the rounds.
  for (const int index : {0, 2}) {
    SCOPED_TRACE(index);
    selectLevelIndex(index);
    // Differs from the 5 of item 2, so applying that level again would be noticed.
    setSpeed("7");
    const bool enabled = Form1->Edit1->enabled();
    const int timeLimit = TimeLimit;
    // Valid indexes are 0 to 41; one past the end leaves nothing selected.
    Form1->ComboBox1->setItemIndex(42);
    ASSERT_EQ(Form1->ComboBox1->itemIndex(), -1);
    // Called by hand, so the handler surely runs with no selection.
    Form1->ComboBox1Change(Form1);
    EXPECT_EQ(Form1->Edit1->text(), "7");
    EXPECT_EQ(Form1->Edit1->enabled(), enabled);
    EXPECT_EQ(TimeLimit, timeLimit);
    EXPECT_TRUE(shown().empty());
  }
}

// A real key press goes through the combo box, so the control's own change event has to apply the
// level. One Down leads to item 3, which is level 2.
TEST_F(Levels, PlayersPickAppliesTheLevel) {
  QTest::keyClick(platform::widgetOf(*Form1->ComboBox1), Qt::Key_Down);
  EXPECT_EQ(Form1->ComboBox1->itemIndex(), 3);
  EXPECT_EQ(Form1->Edit1->text(), "6");
  EXPECT_EQ(TimeLimit, 30);
}

TEST_F(Levels, EstimateIsSpeedTimesThirtyThreeHundredOverOneThirty) {
  const struct {
    const char* speed;
    const char* estimate;
  } estimates[] = {
      {"5", "126"},
      {"10", "253"},
      {"16", "406"},
      {"0", "0"},
      {"-1", "-25"},
      {"-4", "-101"},
      {"", "???"},
      {" 7", "177"},
      {"$10", "406"},
      {"2147483647", "54513046423"},
      {"-2147483648", "-54513046449"},
  };
  selectLevelIndex(0);
  for (const auto& estimate : estimates) {
    SCOPED_TRACE(estimate.speed);
    setSpeed(estimate.speed);
    EXPECT_EQ(Form1->WordPM->caption(), estimate.estimate);
  }
  EXPECT_TRUE(shown().empty());
}

// A trailing blank is refused although a leading one is accepted, and so are full-width digits and
// 2147483648, one past the 32-bit limit.
TEST_F(Levels, SpeedThatIsNoIntegerIsReportedAndTheEstimateStays) {
  selectLevelIndex(0);
  for (const char* speed : {"-", "+", "abc", "5 ", "1.5", "2147483648", "１２"}) {
    SCOPED_TRACE(speed);
    // A valid speed first puts 406 in the estimate, the value that must survive the bad text. The
    // boxes are cleared only after that, so the count of one below belongs to the bad speed alone.
    setSpeed("16");
    test.responder.clear();
    setSpeed(platform::toAnsi(speed));
    // Fatal, since the lines below read the first box.
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].kind, platform::ScriptedResponder::Shown::Kind::Error);
    EXPECT_EQ(shown()[0].title, "Brellik");
    EXPECT_EQ(toUtf8(shown()[0].text), "'" + std::string(speed) + "' は整数ではありません.");
    EXPECT_EQ(Form1->WordPM->caption(), "406");
  }
}

}  // namespace
