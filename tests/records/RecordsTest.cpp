// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GameFixture.h"
#include "RecordBook.h"
#include "RecordsFile.h"
#include "SavingOff.h"
#include "StageRecorder.h"
#include "StageRules.h"

namespace {

using Kind = platform::ScriptedResponder::Shown::Kind;

std::int64_t nowUtc() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

class Records : public GameFixture {
 public:
  // What the file holds once every stage handed over is written.
  std::vector<RecordsFile::Row> rows() const {
    if (Form1 != nullptr) {
      EXPECT_TRUE(Form1->records().writtenWithin(kWriterBound));
    }
    return RecordsFile(recordsPath()).rows();
  }
  std::vector<int> speeds() const {
    std::vector<int> found;
    for (const RecordsFile::Row& row : rows()) found.push_back(row.speed);
    return found;
  }
  std::filesystem::path recordsPath() const { return folder.path() / "Text" / "records.sqlite"; }

  // Ends a stage as lost in one step: the first letter leaves the field at once.
  void loseQuickly(const char* speed = "1000") {
    selectLevelIndex(0);
    setSpeed(speed);
    startStage();
    step();
  }

  void closeMidStage() {
    selectLevelIndex(0);
    setSpeed("1");
    startStage();
    ASSERT_TRUE(closeWindow());
  }

  // A records file as the game leaves it, with one stage in it.
  static void makeRecords(const std::filesystem::path& file) {
    platform::RecordBook::Opened opened = platform::RecordBook::open(file);
    ASSERT_TRUE(opened.book) << opened.trouble->detail;
    platform::StageRecord record;
    record.speed = 5;
    EXPECT_FALSE(opened.book->add(record));
  }

  static constexpr std::chrono::seconds kWriterBound{20};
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

// Another program holding the file keeps no stage end waiting: stages end
// and the next ones start while their rows wait, and each row lands once the
// file is free, in order and once.
TEST_F(Records, StagesEndAtOnceWhileAnotherProgramHoldsTheFile) {
  writeAllTexts("ab");
  openWindow();
  loseQuickly("1000");
  ASSERT_EQ(speeds(), std::vector<int>{1000});
  RecordsFile locker(recordsPath());
  locker.run({"BEGIN EXCLUSIVE"});
  const auto before = std::chrono::steady_clock::now();
  loseQuickly("999");
  loseQuickly("998");
  const auto took = std::chrono::steady_clock::now() - before;
  std::cout << "two stages ended over a locked file in "
            << std::chrono::duration<double, std::milli>(took).count() << " ms\n";
  EXPECT_FALSE(Form1->records().writtenWithin(std::chrono::milliseconds(0)));
  EXPECT_EQ(RecordsFile(recordsPath()).rows().size(), 1u);
  locker.run({"COMMIT"});
  loseQuickly("997");
  SettleRecords();
  EXPECT_EQ(speeds(), (std::vector<int>{1000, 999, 998, 997}));
  EXPECT_EQ(shown().size(), 4u);
  EXPECT_FALSE(Form1->records().recordsOff());
}

// What the game does once its window has closed may take the folder away
// (a scratch folder goes at once): by the time the close returns, the last
// row is written and the file closed, its journals gone.
TEST_F(Records, ClosingTheWindowWritesTheLastRowAndClosesTheFile) {
  writeAllTexts("ab");
  openWindow();
  loseQuickly();
  closeMidStage();
  EXPECT_TRUE(Form1->records().writtenWithin(std::chrono::milliseconds(0)));
  EXPECT_FALSE(std::filesystem::exists(recordsPath().string() + "-wal"));
  EXPECT_EQ(RecordsFile(recordsPath()).rows().size(), 2u);
}

// The window closing while a row still waits for the file waits for it, as
// long as the file is held for less than the bound.
TEST_F(Records, ClosingWaitsForTheRowThatWaitsForTheFile) {
  makeRecords(recordsPath());
  std::promise<void> held;
  // The other program holds the file for a known time: it is the fault, and
  // no one waits for it to end.
  std::thread otherProgram([&held, file = recordsPath()] {
    RecordsFile locker(file);
    locker.run({"BEGIN EXCLUSIVE"});
    held.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    locker.run({"COMMIT"});
  });
  held.get_future().wait();
  {
    StageRecorder recorder;
    recorder.started(0, 1000, 1, 0);
    recorder.ended(0);
    EXPECT_FALSE(recorder.writtenWithin(std::chrono::milliseconds(0)));
  }
  otherProgram.join();
  EXPECT_EQ(speeds(), (std::vector<int>{5, 1000}));
}

struct Removal {
  const char* name;
  std::function<void(const std::filesystem::path& records)> make;
  std::vector<int> rowsThen;  // what the records hold after the next stage
};

class Removals : public Records, public ::testing::WithParamInterface<Removal> {};

// The file removed or replaced while the game runs is made again, or the
// new one is used: every later stage is kept, and nothing is said.
TEST_P(Removals, LaterStagesAreKeptAtTheRecordsName) {
  writeAllTexts("ab");
  openWindow();
  loseQuickly("1000");
  ASSERT_EQ(speeds(), std::vector<int>{1000});
  GetParam().make(recordsPath());
  loseQuickly("999");
  EXPECT_EQ(speeds(), GetParam().rowsThen);
  loseQuickly("998");
  std::vector<int> expected = GetParam().rowsThen;
  expected.push_back(998);
  EXPECT_EQ(speeds(), expected);
  SettleRecords();
  EXPECT_EQ(shown().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    WhileTheGameRuns, Removals,
    ::testing::Values(
        Removal{"FileRemoved", [](const auto& file) { std::filesystem::remove(file); }, {999}},
        Removal{"FileAndJournalsRemoved",
                [](const std::filesystem::path& file) {
                  for (const char* suffix : {"", "-wal", "-shm"})
                    std::filesystem::remove(file.string() + suffix);
                },
                {999}},
        Removal{"ReplacedByAnother",
                [](const std::filesystem::path& file) {
                  const std::filesystem::path other = file.parent_path() / "other.sqlite";
                  Records::makeRecords(other);
                  std::filesystem::rename(other, file);
                },
                {5, 999}}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct HandlerEnd {
  const char* name;
  std::function<void(Records&)> endStage;
};

class HandlerEnds : public Records, public ::testing::WithParamInterface<HandlerEnd> {};

// However the stage ends, its row waits for every handler under way, and not
// only for the box that handler showed.
TEST_P(HandlerEnds, RowWaitsUntilTheHandlersAreDone) {
  writeAllTexts("ab");
  openWindow();
  {
    const platform::Application::Handling outer(test.application);
    GetParam().endStage(*this);
    EXPECT_FALSE(Form1->records().stageRunning());
    EXPECT_TRUE(rows().empty());
  }
  EXPECT_EQ(rows().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, HandlerEnds,
    ::testing::Values(HandlerEnd{"Lost", [](Records& test) { test.loseQuickly(); }},
                      HandlerEnd{"WindowClosed", [](Records& test) { test.closeMidStage(); }}),
    [](const auto& tested) { return std::string(tested.param.name); });

// What the writer finds wrong while a stage runs is told once that stage has
// ended, after its own message, never over the moving letters.
TEST_F(Records, TroubleFoundDuringAStageIsToldAtItsEnd) {
  writeAllTexts("ab");
  std::ofstream(recordsPath(), std::ios::binary) << std::string(3000, 'g');
  openWindow();
  loseQuickly();
  ASSERT_TRUE(Form1->records().writtenWithin(kWriterBound));
  selectLevelIndex(0);
  setSpeed("1000");
  startStage();
  QApplication::processEvents();
  EXPECT_EQ(shown().size(), 1u);
  step();
  SettleRecords();
  ASSERT_EQ(shown().size(), 3u);
  EXPECT_EQ(platform::toUtf8(shown()[1].text), "そこまでぇ～。");
  EXPECT_NE(platform::toUtf8(shown()[2].text).find("が壊れていました。"), std::string::npos);
  EXPECT_TRUE(Form1->records().recordsOff());
}

TEST(OutcomeAtEnd, OnlyTheClockReachingTheStagesOwnLimitClearsIt) {
  EXPECT_EQ(OutcomeAtEnd(1, 60, 60), StageOutcome::TimeUp);
  EXPECT_EQ(OutcomeAtEnd(2, 30, 30), StageOutcome::Cleared);
  EXPECT_EQ(OutcomeAtEnd(41, 30, 30), StageOutcome::AllCleared);
  EXPECT_EQ(OutcomeAtEnd(2, 30, 29), StageOutcome::Lost);
  // A clock already past the limit (the level changed during the stage) never reached it.
  EXPECT_EQ(OutcomeAtEnd(2, 30, 31), StageOutcome::Lost);
  EXPECT_EQ(OutcomeAtEnd(1, 60, 0), StageOutcome::Lost);
  // Level -1 has no limit: even a loss before the first second is a loss.
  EXPECT_EQ(OutcomeAtEnd(0, 0, 0), StageOutcome::Lost);
}

}  // namespace
