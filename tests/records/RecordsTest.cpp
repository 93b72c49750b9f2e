// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "RecordsFile.h"
#include "SavingOff.h"
#include "StageRecorder.h"
#include "StageRules.h"

namespace {

using platform::StageOutcome;
using Kind = platform::ScriptedResponder::Shown::Kind;

std::int64_t nowUtc() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

class Records : public GameFixture {
 protected:
  std::vector<RecordsFile::Row> rows() const { return RecordsFile(recordsPath()).rows(); }
  std::filesystem::path recordsPath() const { return folder.path() / "Text" / "records.sqlite"; }

  // Ends a stage as lost in one step: the first letter leaves the field at once.
  void loseQuickly() {
    selectLevelIndex(0);
    setSpeed("1000");
    startStage();
    step();
  }
};

struct Ending {
  const char* name;
  int index;
  std::optional<int> answer;
  StageOutcome outcome;
  const char* outcomeName;
};

class Endings : public Records, public ::testing::WithParamInterface<Ending> {};

// One row for each way a stage ends, with the level the stage was played
// at, whatever the dialog then chose; and none until the player has read
// what the stage showed.
TEST_P(Endings, EachEndedStageLeavesOneRowWrittenAfterItsMessage) {
  const Ending ending = GetParam();
  writeAllTexts("The quick brown fox. ");
  openWindow();
  selectLevelIndex(ending.index);
  if (ending.index <= 1) setSpeed("7");
  if (ending.answer) test.responder.queueModalResult(*ending.answer);
  std::optional<std::size_t> rowsWhileOpen;
  test.responder.whileOpen = [&](const auto&) { rowsWhileOpen = rows().size(); };
  drawNext(12);
  const std::int64_t before = nowUtc();
  startStage();
  const int seconds = TimeLimit > 0 ? TimeLimit : 3;
  if (ending.outcome == StageOutcome::Lost) {
    while (!targetTypeable()) step();
    typeTarget();
    for (int i = 0; i < 5000 && shown().empty(); ++i) step();
  } else {
    playPerfectly(seconds * 50);
  }
  const std::int32_t elapsed = Elapsed;
  const std::int64_t missCount = misses();
  if (ending.outcome == StageOutcome::WindowClosed) {
    ASSERT_TRUE(closeWindow());
  } else {
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(rowsWhileOpen, 0u);
  }

  const std::vector<RecordsFile::Row> kept = rows();
  ASSERT_EQ(kept.size(), 1u);
  const RecordsFile::Row& row = kept[0];
  EXPECT_EQ(row.outcome, ending.outcomeName);
  EXPECT_EQ(row.levelIndex, ending.index);
  EXPECT_EQ(row.speed, ending.index <= 1 ? 7 : LevelTable[ending.index - 2].speed);
  EXPECT_EQ(row.textNo, 12);
  EXPECT_EQ(row.secondsPlayed, elapsed);
  EXPECT_EQ(row.misses, missCount);
  EXPECT_GE(row.startedUtc, before);
  EXPECT_LE(row.startedUtc, nowUtc());
  EXPECT_GT(row.lettersTyped, 0);
  ASSERT_TRUE(row.lettersPerMinute);
  EXPECT_DOUBLE_EQ(*row.lettersPerMinute,
                   static_cast<double>(row.lettersTyped) * 60.0 / row.secondsPlayed);
  EXPECT_EQ(shown().size(), ending.outcome == StageOutcome::WindowClosed ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Endings,
    ::testing::Values(
        Ending{"Lost", 2, std::nullopt, StageOutcome::Lost, "lost"},
        Ending{"ClearedThenNextLevel", 2, 1, StageOutcome::Cleared, "cleared"},
        Ending{"ClearedSameLevel", 30, 2, StageOutcome::Cleared, "cleared"},
        Ending{"AllCleared", 41, std::nullopt, StageOutcome::AllCleared, "all_cleared"},
        Ending{"LevelZeroSixtySeconds", 1, std::nullopt, StageOutcome::TimeUp, "time_up"},
        Ending{"WindowClosedMidStage", 0, std::nullopt, StageOutcome::WindowClosed,
               "window_closed"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A player who types nothing at level -1 loses when the first letter leaves:
// the clock had not yet counted a whole second of a fast stage, so there is
// no rate to keep.
TEST_F(Records, StageLostInItsFirstSecondKeepsNoRate) {
  writeAllTexts("ab");
  openWindow();
  loseQuickly();
  const std::vector<RecordsFile::Row> kept = rows();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].outcome, "lost");
  EXPECT_EQ(kept[0].secondsPlayed, 0);
  EXPECT_FALSE(kept[0].lettersPerMinute);
}

// A run that plays in data other players share keeps no records there, and
// says nothing of it: the player was told at start that it remembers nothing.
TEST_F(Records, RunWithSavingOffKeepsNoRecordsAndSaysNothing) {
  writeAllTexts("ab");
  const platform::SavingOff savingOff;
  openWindow();
  loseQuickly();
  loseQuickly();
  EXPECT_FALSE(std::filesystem::exists(recordsPath()));
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_EQ(shown().back().text, platform::toAnsi("そこまでぇ～。"));
}

// Each wrong key counts against the letter that was next to type then, also
// before it has entered the field; keys between stages count for no stage.
TEST_F(Records, MissesAreCountedAgainstTheLetterNextToType) {
  writeAllTexts("aB");
  openWindow();
  press('q');  // between stages
  startStage();
  press('a');  // "a" has not entered the field yet
  step();
  press('x');
  press('b');
  typeTarget();  // "a"
  // "B" comes in 24 steps later.
  for (int i = 0; i < 30; ++i) step();
  press('b');
  press('a');
  press('b');
  typeTarget();  // "B"
  ASSERT_TRUE(closeWindow());
  press('z');  // after the stage

  const std::vector<RecordsFile::Row> kept = rows();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].lettersTyped, 2);
  EXPECT_EQ(kept[0].misses, 6);
  const std::map<int, std::int64_t> expected{{'a', 3}, {'B', 3}};
  EXPECT_EQ(kept[0].missesByLetter, expected);
}

// A letter is a byte: one of a double-byte character, or a byte above 0x7f,
// is counted under its own value.
TEST_F(Records, MissesAgainstBytesAboveAsciiKeepTheirByte) {
  writeAllTexts("\x82\xa0");
  openWindow();
  startStage();
  step();
  press('a');
  press('a');
  ASSERT_TRUE(closeWindow());
  const std::vector<RecordsFile::Row> kept = rows();
  ASSERT_EQ(kept.size(), 1u);
  const std::map<int, std::int64_t> expected{{0x82, 2}};
  EXPECT_EQ(kept[0].missesByLetter, expected);
}

TEST_F(Records, EveryStageAddsItsRowToTheSameFile) {
  writeAllTexts("ab");
  openWindow();
  for (int stage = 0; stage < 3; ++stage) loseQuickly();
  EXPECT_EQ(rows().size(), 3u);
  EXPECT_EQ(RecordsFile(recordsPath()).userVersion(), platform::RecordBook::kLayoutVersion);
  EXPECT_EQ(RecordsFile(recordsPath()).journalMode(), "wal");
  EXPECT_EQ(shown().size(), 3u);
}

TEST(OutcomeAtEnd, OnlyTheClockReachingTheStagesOwnLimitClearsIt) {
  EXPECT_EQ(OutcomeAtEnd(1, 60, 60), StageOutcome::TimeUp);
  EXPECT_EQ(OutcomeAtEnd(2, 30, 30), StageOutcome::Cleared);
  EXPECT_EQ(OutcomeAtEnd(41, 30, 30), StageOutcome::AllCleared);
  EXPECT_EQ(OutcomeAtEnd(2, 30, 29), StageOutcome::Lost);
  EXPECT_EQ(OutcomeAtEnd(1, 60, 0), StageOutcome::Lost);
  // Level -1 has no limit: even a loss before the first second is a loss.
  EXPECT_EQ(OutcomeAtEnd(0, 0, 0), StageOutcome::Lost);
}

}  // namespace
