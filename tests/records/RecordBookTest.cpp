// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "RecordBook.h"
#include "RecordsFile.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::RecordBook;
using platform::StageRecord;
using Kind = platform::RecordTrouble::Kind;

StageRecord stageNo(int n) {
  StageRecord record;
  record.startedUtc = 1767225600 + n;
  record.levelIndex = n % 42;
  record.speed = 5 + n % 12;
  record.textNo = 1 + n % 57;
  record.secondsPlayed = 30;
  record.lettersTyped = 100 + n;
  record.misses = 3;
  record.outcome = StageOutcome::Cleared;
  record.missesByLetter = {{'a', 1}, {static_cast<unsigned char>(0x82), 2}};
  return record;
}

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class RecordBooks : public ::testing::Test {
 protected:
  fs::path file() const { return folder.path() / "records.sqlite"; }
  TempFolder folder;
};

TEST_F(RecordBooks, RowsComeBackAsTheyWereAddedNewestFirst) {
  {
    RecordBook::Opened opened = RecordBook::open(file());
    ASSERT_TRUE(opened.book);
    for (int n = 0; n < 3; ++n) EXPECT_FALSE(opened.book->add(stageNo(n)));
  }
  RecordBook::Opened again = RecordBook::open(file());
  ASSERT_TRUE(again.book);
  std::optional<platform::RecordTrouble> trouble;
  const std::vector<StageRecord> recent = again.book->recent(2, trouble);
  EXPECT_FALSE(trouble);
  ASSERT_EQ(recent.size(), 2u);
  EXPECT_EQ(recent[0], stageNo(2));
  EXPECT_EQ(recent[1], stageNo(1));
  EXPECT_EQ(RecordsFile(file()).rows()[0].startedText, "2026-01-01T00:00:00Z");
  // Read without their misses per letter, the same stages with none.
  const std::vector<StageRecord> bare =
      again.book->recent(2, trouble, RecordBook::PerLetter::Without);
  EXPECT_FALSE(trouble);
  ASSERT_EQ(bare.size(), 2u);
  for (std::size_t n = 0; n < bare.size(); ++n) {
    StageRecord withNone = recent[n];
    withNone.missesByLetter.clear();
    EXPECT_EQ(bare[n], withNone) << n;
  }
}

// Each stage's start comes back to the second, across the ends of months,
// leap days and years, and a century that is not a leap year.
TEST_F(RecordBooks, StartTimesComeBackToTheSecond) {
  const std::vector<std::int64_t> starts = {
      0,             // 1970-01-01T00:00:00Z
      951782399,     // 2000-02-28T23:59:59Z
      951868800,     // 2000-03-01T00:00:00Z, after a leap day of a century
      1709164800,    // 2024-02-29T00:00:00Z
      1767225599,    // 2025-12-31T23:59:59Z
      4107456000,    // 2100-02-28T00:00:00Z
      4107542400,    // 2100-03-01T00:00:00Z, no leap day that century
      253402300799,  // 9999-12-31T23:59:59Z
  };
  {
    RecordBook::Opened opened = RecordBook::open(file());
    ASSERT_TRUE(opened.book);
    for (const std::int64_t start : starts) {
      StageRecord record = stageNo(0);
      record.startedUtc = start;
      EXPECT_FALSE(opened.book->add(record));
    }
  }
  RecordBook::Opened again = RecordBook::openToRead(file());
  ASSERT_TRUE(again.book);
  std::optional<platform::RecordTrouble> trouble;
  const std::vector<StageRecord> recent = again.book->recent(starts.size(), trouble);
  ASSERT_EQ(recent.size(), starts.size());
  for (std::size_t n = 0; n < starts.size(); ++n)
    EXPECT_EQ(recent[starts.size() - 1 - n].startedUtc, starts[n]) << n;
}

// The chart shows a level's latest stages, oldest of them first: stages of
// other levels between them do not count, nor do that level's earliest.
TEST_F(RecordBooks, StagesOfALevelAreItsLatestOldestFirst) {
  RecordBook::Opened opened = RecordBook::open(file());
  ASSERT_TRUE(opened.book);
  for (int n = 0; n < 5 * 42; n += 42 / 2) ASSERT_FALSE(opened.book->add(stageNo(n)));
  std::optional<platform::RecordTrouble> trouble;
  const std::vector<StageRecord> latest = opened.book->ofLevel(0, 3, trouble);
  EXPECT_FALSE(trouble);
  std::vector<std::int64_t> started;
  for (const StageRecord& stage : latest) started.push_back(stage.startedUtc);
  EXPECT_EQ(started, (std::vector<std::int64_t>{stageNo(84).startedUtc, stageNo(126).startedUtc,
                                                stageNo(168).startedUtc}));
}

// A file at version 0, as SQLite leaves a new one or as a player may have
// made it with tables of their own, is laid out anew and keeps their tables.
TEST_F(RecordBooks, VersionZeroFileIsBroughtUpToDateAndKeepsWhatElseItHolds) {
  RecordsFile(file()).run({"CREATE TABLE notes (text TEXT)", "INSERT INTO notes VALUES ('mine')"});
  ASSERT_EQ(RecordsFile(file()).userVersion(), 0);

  RecordBook::Opened opened = RecordBook::open(file());
  ASSERT_TRUE(opened.book) << opened.trouble->detail;
  EXPECT_FALSE(opened.book->add(stageNo(7)));
  opened.book.reset();

  const RecordsFile after(file());
  EXPECT_EQ(after.userVersion(), RecordBook::kLayoutVersion);
  EXPECT_EQ(after.journalMode(), "wal");
  ASSERT_EQ(after.rows().size(), 1u);
  EXPECT_EQ(after.rows()[0].lettersTyped, 107);
  EXPECT_EQ(after.column("SELECT text FROM notes"), std::vector<std::string>{"mine"});
  // Opening again finds the layout current and changes nothing.
  EXPECT_TRUE(RecordBook::open(file()).book);
  EXPECT_EQ(RecordsFile(file()).rows().size(), 1u);
}

// Two copies of the game adding rows at the same moment, each its own
// process, as two players' windows would: every row of both is kept.
TEST_F(RecordBooks, TwoProcessesWritingAtOnceKeepEveryRow) {
  constexpr int kRowsEach = 40;
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  std::vector<pid_t> writers;
  for (int writer = 0; writer < 2; ++writer) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(gate[1]);
      char go = 0;
      if (::read(gate[0], &go, 1) != 1) ::_exit(100);
      int failed = 0;
      RecordBook::Opened opened = RecordBook::open(file());
      if (!opened.book) {
        std::fprintf(stderr, "open: %s\n", opened.trouble->detail.c_str());
        ::_exit(101);
      }
      for (int n = 0; n < kRowsEach; ++n)
        if (opened.book->add(stageNo(writer * 1000 + n))) ++failed;
      opened.book.reset();
      ::_exit(failed);
    }
    ASSERT_GT(child, 0);
    writers.push_back(child);
  }
  ::close(gate[0]);
  // Both start from the same moment, on a file that does not exist yet.
  const char go[2] = {'g', 'g'};
  EXPECT_EQ(::write(gate[1], go, 2), 2);
  ::close(gate[1]);
  for (const pid_t child : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "rows a writer could not add";
  }

  const std::vector<RecordsFile::Row> rows = RecordsFile(file()).rows();
  EXPECT_EQ(rows.size(), 2u * kRowsEach);
  std::set<std::int64_t> typed;
  for (const RecordsFile::Row& row : rows) typed.insert(row.lettersTyped);
  EXPECT_EQ(typed.size(), 2u * kRowsEach);
  EXPECT_EQ(RecordsFile(file()).userVersion(), RecordBook::kLayoutVersion);
}

// Another program's connection that takes a lock the moment it is made and
// lets it go a known time later, so whoever opens the file meanwhile meets
// the lock for certain.
class LockHolder {
 public:
  LockHolder(const fs::path& file, const char* statements, std::chrono::milliseconds held) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &handle_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(handle_, statements, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(handle_);
    releaser_ = std::thread([this, held] {
      std::this_thread::sleep_for(held);
      sqlite3_exec(handle_, "COMMIT", nullptr, nullptr, nullptr);
    });
  }
  ~LockHolder() {
    releaser_.join();
    sqlite3_close(handle_);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

 private:
  sqlite3* handle_ = nullptr;
  std::thread releaser_;
};

// Another copy of the game in the middle of opening the same file: one
// switching it to WAL while it is still in rollback mode (SQLite answers
// "busy" at once there, no timeout waited), one that laid something out
// and has not committed yet (a transaction that took no write lock first
// would read the version before it and then be refused its write). Both
// lets go within the busy timeout, so the file opens and lays out.
TEST_F(RecordBooks, OpeningWhileAnotherCopyHoldsTheLockWaitsAndLaysOut) {
  struct Case {
    const char* name;
    const char* journalMode;
    const char* holds;
  };
  const Case cases[] = {
      {"switching to WAL", "DELETE", "BEGIN IMMEDIATE"},
      {"laying out", "WAL", "BEGIN IMMEDIATE; INSERT INTO notes VALUES ('theirs')"},
  };
  for (const Case& held : cases) {
    SCOPED_TRACE(held.name);
    fs::remove(file());
    RecordsFile(file()).run({std::string("PRAGMA journal_mode = ") + held.journalMode,
                             "CREATE TABLE notes (text TEXT)"});
    std::optional<platform::RecordTrouble> trouble;
    {
      const LockHolder holder(file(), held.holds, std::chrono::milliseconds(300));
      RecordBook::Opened opened = RecordBook::open(file(), 5000);
      trouble = opened.trouble;
    }
    ASSERT_FALSE(trouble) << static_cast<int>(trouble->kind) << ": " << trouble->detail;
    const RecordsFile after(file());
    EXPECT_EQ(after.userVersion(), RecordBook::kLayoutVersion);
    EXPECT_EQ(after.journalMode(), "wal");
  }
}

// What a player's program may leave in the file is run by none of the
// game's statements, and the game does not wait on it: whatever stands
// under our names, on our tables, or as a trigger or view anywhere, is a
// layout the game does not use, writing or reading. Each case runs in a
// process of its own that an alarm ends, so that a wait fails the test.
struct ForeignLayout {
  const char* name;
  std::vector<std::string> statements;  // after the game's own layout and one stage
  std::optional<Kind> trouble;          // none: the file is used as it is
};

void PrintTo(const ForeignLayout& tested, std::ostream* out) { *out << tested.name; }

const char* const kForever =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i AS id,"
    " '' AS started_utc, 0 AS level_index, 0 AS speed, 0 AS text_no, 0 AS seconds_played,"
    " 0 AS letters_typed, 0 AS misses, 'lost' AS outcome, 0.0 AS letters_per_minute FROM n"
    " WHERE i < 0";

const ForeignLayout kForeignLayouts[] = {
    {"TriggerOnStage",
     {std::string("CREATE TRIGGER spin AFTER INSERT ON stage BEGIN SELECT count(*) FROM (") +
      kForever + "); END"},
     Kind::Altered},
    {"StageAsASlowView",
     {"DROP TABLE stage", std::string("CREATE VIEW stage AS ") + kForever},
     Kind::Altered},
    {"AnIndexOfTheirsOnStage", {"CREATE INDEX by_speed ON stage (speed)"}, Kind::Altered},
    // Without the index by level, the chart's stages would be read from every row.
    {"NoIndexByLevel", {"DROP INDEX stage_by_level"}, Kind::Altered},
    {"IndexByLevelWithoutTheId",
     {"DROP INDEX stage_by_level", "CREATE INDEX stage_by_level ON stage (level_index)"},
     Kind::Altered},
    {"StageOfAnotherShape",
     {"DROP TABLE stage", "CREATE TABLE stage (id INTEGER PRIMARY KEY, started_utc TEXT)"},
     Kind::Altered},
    {"AViewElsewhere",
     {"CREATE TABLE notes (text TEXT)", "CREATE VIEW mine AS SELECT text FROM notes"},
     Kind::Altered},
    {"AnIndexOfTheirsOnTotals", {"CREATE INDEX by_misses ON letter_total (misses)"}, Kind::Altered},
    {"TriggerOnTotals",
     {"CREATE TRIGGER mine AFTER UPDATE ON level_total BEGIN SELECT 1; END"},
     Kind::Altered},
    {"TotalsAtVersionOne", {"PRAGMA user_version = 1"}, Kind::Altered},
    {"OurTablesAtVersionZero", {"PRAGMA user_version = 0"}, Kind::Altered},
    {"NegativeVersion", {"PRAGMA user_version = -1"}, Kind::Newer},
    {"TablesOfTheirOwnBeside",
     {"CREATE TABLE notes (text TEXT)", "CREATE INDEX notes_by_text ON notes (text)"},
     std::nullopt},
};

class ForeignLayouts : public RecordBooks, public ::testing::WithParamInterface<ForeignLayout> {};

// The trouble a book meets opening the file and then using it: 0 for none,
// else its kind plus one; 255 when the alarm ended it.
int troubleInAChild(const std::function<std::optional<platform::RecordTrouble>()>& use) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(10);
    const std::optional<platform::RecordTrouble> trouble = use();
    ::_exit(trouble ? static_cast<int>(trouble->kind) + 1 : 0);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

TEST_P(ForeignLayouts, AreRefusedAtOnceWritingAndReading) {
  const ForeignLayout& layout = GetParam();
  {
    RecordBook::Opened opened = RecordBook::open(file());
    ASSERT_TRUE(opened.book);
    ASSERT_FALSE(opened.book->add(stageNo(1)));
  }
  RecordsFile(file()).run(layout.statements);
  const int expected = layout.trouble ? static_cast<int>(*layout.trouble) + 1 : 0;

  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(troubleInAChild([this]() -> std::optional<platform::RecordTrouble> {
              RecordBook::Opened opened = RecordBook::openToRead(file());
              if (!opened.book) return opened.trouble;
              std::optional<platform::RecordTrouble> trouble;
              opened.book->recent(100, trouble);
              if (!trouble) opened.book->standings(trouble);
              if (!trouble) opened.book->mostMissed(10, trouble);
              if (!trouble) opened.book->ofLevel(1, 200, trouble);
              return trouble;
            }),
            expected)
      << "reading";
  EXPECT_EQ(troubleInAChild([this]() -> std::optional<platform::RecordTrouble> {
              RecordBook::Opened opened = RecordBook::open(file());
              return opened.book ? opened.book->add(stageNo(2)) : opened.trouble;
            }),
            expected)
      << "writing";
  std::printf("both ways took %lld ms\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - started)
                                         .count()));
}

INSTANTIATE_TEST_SUITE_P(Layouts, ForeignLayouts, ::testing::ValuesIn(kForeignLayouts),
                         [](const auto& tested) { return std::string(tested.param.name); });

// What the first layout was: the stages and their misses, no totals.
const std::vector<std::string> kBackToTheFirstLayout = {
    "DROP TABLE level_total", "DROP TABLE letter_total", "PRAGMA user_version = 1"};

// Each level's standing and the letters missed most, worked out here from
// the stages themselves.
std::vector<RecordBook::LevelStanding> standingsOf(const std::vector<StageRecord>& stages) {
  std::map<int, RecordBook::LevelStanding> levels;
  std::map<int, std::int64_t> figured;
  for (const StageRecord& stage : stages) {
    RecordBook::LevelStanding& level = levels[stage.levelIndex];
    level.levelIndex = stage.levelIndex;
    ++level.stages;
    if (const std::optional<double> perMinute = stage.lettersPerMinute()) {
      level.best = std::max(level.best.value_or(*perMinute), *perMinute);
      level.average = level.average.value_or(0) + *perMinute;
      ++figured[stage.levelIndex];
    }
  }
  std::vector<RecordBook::LevelStanding> standings;
  for (auto& [index, level] : levels) {
    if (level.average) *level.average /= static_cast<double>(figured[index]);
    standings.push_back(level);
  }
  return standings;
}

std::vector<RecordBook::LetterMisses> mostMissedOf(const std::vector<StageRecord>& stages) {
  std::map<unsigned char, std::int64_t> letters;
  for (const StageRecord& stage : stages)
    for (const auto& [letter, misses] : stage.missesByLetter) letters[letter] += misses;
  std::vector<RecordBook::LetterMisses> most;
  for (const auto& [letter, misses] : letters)
    if (misses > 0) most.push_back({letter, misses});
  std::stable_sort(most.begin(), most.end(),
                   [](const auto& a, const auto& b) { return a.misses > b.misses; });
  return most;
}

void expectFigures(RecordBook& book, const std::vector<StageRecord>& stages) {
  std::optional<platform::RecordTrouble> trouble;
  const std::vector<RecordBook::LevelStanding> standings = book.standings(trouble);
  ASSERT_FALSE(trouble) << trouble->detail;
  const std::vector<RecordBook::LevelStanding> expected = standingsOf(stages);
  ASSERT_EQ(standings.size(), expected.size());
  for (std::size_t n = 0; n < expected.size(); ++n) {
    SCOPED_TRACE(expected[n].levelIndex);
    EXPECT_EQ(standings[n].levelIndex, expected[n].levelIndex);
    EXPECT_EQ(standings[n].stages, expected[n].stages);
    EXPECT_EQ(standings[n].best, expected[n].best);
    ASSERT_EQ(standings[n].average.has_value(), expected[n].average.has_value());
    if (expected[n].average) EXPECT_DOUBLE_EQ(*standings[n].average, *expected[n].average);
  }
  const std::vector<RecordBook::LetterMisses> most = book.mostMissed(256, trouble);
  ASSERT_FALSE(trouble) << trouble->detail;
  const std::vector<RecordBook::LetterMisses> expectedMost = mostMissedOf(stages);
  ASSERT_EQ(most.size(), expectedMost.size());
  for (std::size_t n = 0; n < most.size(); ++n) {
    EXPECT_EQ(most[n].letter, expectedMost[n].letter) << n;
    EXPECT_EQ(most[n].misses, expectedMost[n].misses) << n;
  }
}

// Stages of a few levels, some too short for a figure (none at all on
// level 3), one with a letter it recorded no miss of.
std::vector<StageRecord> variedStages(int from, int count) {
  std::vector<StageRecord> stages;
  for (int n = from; n < from + count; ++n) {
    StageRecord stage = stageNo(n);
    stage.levelIndex = n % 4;
    stage.secondsPlayed = n % 4 == 3 || n % 5 == 0 ? 0 : 10 + n % 7;
    stage.lettersTyped = 50 + (n * 37) % 101;
    stage.missesByLetter = {{static_cast<unsigned char>('a' + n % 3), 1 + n % 2},
                            {static_cast<unsigned char>(0x82 + n % 2), n % 3}};
    stages.push_back(stage);
  }
  return stages;
}

// A file of the first layout reads the same figures from its rows, and stays
// as it was; brought up to date, its totals are worked out from the rows and
// then kept with every stage added, in the same transaction as its rows.
TEST_F(RecordBooks, TotalsMatchEveryRowThroughTheLayoutStepAndAfter) {
  std::vector<StageRecord> stages = variedStages(0, 23);
  {
    RecordBook::Opened opened = RecordBook::open(file());
    ASSERT_TRUE(opened.book);
    for (const StageRecord& stage : stages) ASSERT_FALSE(opened.book->add(stage));
  }
  RecordsFile(file()).run(kBackToTheFirstLayout);
  const std::string held = bytesOf(file());
  {
    RecordBook::Opened read = RecordBook::openToRead(file());
    ASSERT_TRUE(read.book) << read.trouble->detail;
    expectFigures(*read.book, stages);
  }
  EXPECT_EQ(bytesOf(file()), held) << "reading the first layout wrote to it";
  EXPECT_EQ(RecordsFile(file()).userVersion(), 1);

  RecordBook::Opened opened = RecordBook::open(file());
  ASSERT_TRUE(opened.book) << opened.trouble->detail;
  EXPECT_EQ(RecordsFile(file()).userVersion(), 2);
  expectFigures(*opened.book, stages);
  for (const StageRecord& stage : variedStages(23, 17)) {
    ASSERT_FALSE(opened.book->add(stage));
    stages.push_back(stage);
  }
  expectFigures(*opened.book, stages);
  opened.book.reset();
  RecordBook::Opened read = RecordBook::openToRead(file());
  ASSERT_TRUE(read.book);
  expectFigures(*read.book, stages);
}

// A stage whose totals cannot be kept is not kept either: its rows and its
// totals go in together or not at all.
TEST_F(RecordBooks, AStageWhoseTotalsFailLeavesNoRow) {
  RecordBook::Opened opened = RecordBook::open(file());
  ASSERT_TRUE(opened.book);
  ASSERT_FALSE(opened.book->add(stageNo(1)));
  // Through the SQLite library itself: the book's own connection would not
  // let a trigger run, and this one makes the totals refuse the next stage.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "BEGIN; ALTER TABLE level_total RENAME TO level_total_kept;"
                         " CREATE TABLE level_total (level_index INTEGER PRIMARY KEY,"
                         " stages INTEGER NOT NULL CHECK (stages < 2), best REAL,"
                         " figure_sum REAL NOT NULL, figured INTEGER NOT NULL);"
                         " INSERT INTO level_total SELECT * FROM level_total_kept; COMMIT",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(other);
  sqlite3_close(other);
  EXPECT_TRUE(opened.book->add(stageNo(1)));
  EXPECT_EQ(RecordsFile(file()).rows().size(), 1u);
  EXPECT_EQ(RecordsFile(file()).column("SELECT misses FROM letter_total WHERE letter = 97"),
            std::vector<std::string>{"1"});
}

// A statement that works past its bound is stopped and says so, at once;
// within the bound the same file reads as it should. Many stages with many
// letters each, in a file of the first layout that keeps no totals, make
// counting the letters missed most take well over the short bound, and
// well under the game's.
TEST_F(RecordBooks, AStatementPastItsBoundIsStoppedAsTooSlow) {
  ASSERT_TRUE(RecordBook::open(file()).book);
  RecordsFile(file()).run(kBackToTheFirstLayout);
  RecordsFile(file()).run(
      {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000)"
       " INSERT INTO stage (started_utc, level_index, speed, text_no, seconds_played,"
       " letters_typed, misses, outcome) SELECT '2026-01-01T00:00:00Z', i % 42, 5, 1, 30, 100,"
       " 3, 'lost' FROM n",
       "WITH RECURSIVE l(c) AS (SELECT 32 UNION ALL SELECT c + 1 FROM l WHERE c < 126)"
       " INSERT INTO stage_miss SELECT id, c, 1 FROM stage, l"});

  RecordBook::Opened bounded = RecordBook::openToRead(file(), RecordBook::kBusyTimeoutMs, 5);
  ASSERT_TRUE(bounded.book) << bounded.trouble->detail;
  std::optional<platform::RecordTrouble> trouble;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(bounded.book->mostMissed(10, trouble).empty());
  const auto stopped = std::chrono::steady_clock::now() - started;
  ASSERT_TRUE(trouble);
  EXPECT_EQ(trouble->kind, Kind::TooSlow) << trouble->detail;
  EXPECT_LT(stopped, std::chrono::milliseconds(500));
  bounded.book->recent(1, trouble);
  EXPECT_EQ(trouble->kind, Kind::TooSlow) << "the trouble stays";

  RecordBook::Opened unbounded = RecordBook::openToRead(file());
  ASSERT_TRUE(unbounded.book);
  const auto most = unbounded.book->mostMissed(10, trouble);
  EXPECT_FALSE(trouble);
  ASSERT_EQ(most.size(), 10u);
  EXPECT_EQ(most[0].misses, 4000);
}

// A file, or a journal beside it, past the size records reach is refused
// for that reason, and no byte of it is read; sparse files cost no disk.
TEST_F(RecordBooks, AFileOrJournalPastTheCapIsTooLarge) {
  constexpr std::uintmax_t kPastTheCap = std::uintmax_t{260} << 20;
  for (const char* const grown : {"", "-wal", "-journal"}) {
    SCOPED_TRACE(std::string("records.sqlite") + grown);
    fs::remove_all(folder.path() / "records.sqlite");
    for (const char* const suffix : {"-wal", "-journal"}) fs::remove(file().string() + suffix);
    {
      RecordBook::Opened opened = RecordBook::open(file());
      ASSERT_TRUE(opened.book);
    }
    const fs::path big = file().string() + grown;
    std::ofstream(big, std::ios::app).close();
    fs::resize_file(big, kPastTheCap);
    for (const bool reading : {false, true}) {
      const RecordBook::Opened opened =
          reading ? RecordBook::openToRead(file()) : RecordBook::open(file());
      EXPECT_FALSE(opened.book);
      ASSERT_TRUE(opened.trouble);
      EXPECT_EQ(opened.trouble->kind, Kind::TooLarge);
    }
    EXPECT_EQ(fs::file_size(big), kPastTheCap);
  }
}

// A damaged file is put aside with whatever SQLite keeps beside it, each
// under the new name, its WAL with its bytes (closing copied none of it into
// the file, nor removed it), so the set still opens as it was.
TEST_F(RecordBooks, ADamagedFileIsPutAsideWithItsJournalFiles) {
  const std::string garbage = std::string(4096, 'g') + "not a database";
  std::ofstream(file(), std::ios::binary) << garbage;
  for (const char* const suffix : {"-wal", "-shm"})
    std::ofstream(file().string() + suffix, std::ios::binary) << "beside " << suffix;

  const RecordBook::Opened opened = RecordBook::open(file());
  ASSERT_TRUE(opened.trouble);
  EXPECT_EQ(opened.trouble->kind, Kind::Damaged);
  const fs::path aside = opened.trouble->keptAs;
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(bytesOf(aside), garbage);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path()))
    names.insert(entry.path().filename().string());
  const std::string stem = aside.filename().string();
  EXPECT_EQ(names, (std::set<std::string>{stem, stem + "-wal", stem + "-shm"}));
  // The -shm is SQLite's index of the WAL, rebuilt on opening: only the WAL
  // must keep its bytes.
  EXPECT_TRUE(bytesOf(aside.string() + "-wal") == "beside -wal");
}

// The layout is checked when a book opens; what another program adds to the
// file while the book is open is never run by it, whatever it would do.
TEST_F(RecordBooks, ATriggerAddedWhileTheBookIsOpenNeverRuns) {
  RecordBook::Opened opened = RecordBook::open(file());
  ASSERT_TRUE(opened.book);
  const RecordsFile other(file());
  other.run({"CREATE TABLE planted (what TEXT)",
             "CREATE TRIGGER on_stage AFTER INSERT ON stage BEGIN"
             " INSERT INTO planted VALUES ('ran'); END",
             "CREATE TRIGGER on_miss AFTER INSERT ON stage_miss BEGIN"
             " INSERT INTO planted VALUES ('ran'); END"});

  EXPECT_FALSE(opened.book->add(stageNo(1)));
  EXPECT_EQ(other.column("SELECT COUNT(*) FROM stage"), std::vector<std::string>{"1"});
  EXPECT_EQ(other.column("SELECT COUNT(*) FROM planted"), std::vector<std::string>{"0"});
}

// A file found damaged only once it is in use (a page of the stages broken,
// its header whole) goes aside as it was: the frames its WAL holds stay in
// the WAL, none copied into the damaged file as closing would otherwise do.
TEST_F(RecordBooks, AFileFoundDamagedInUseGoesAsideWithItsWalUncopied) {
  {
    RecordBook::Opened opened = RecordBook::open(file());
    ASSERT_TRUE(opened.book);
  }
  long long stageRoot = 0;
  long long pageBytes = 0;
  {
    const RecordsFile layout(file());
    layout.run({"CREATE TABLE notes (note TEXT)"});
    stageRoot =
        std::stoll(layout.column("SELECT rootpage FROM sqlite_schema WHERE name = 'stage'")[0]);
    pageBytes = std::stoll(layout.column("PRAGMA page_size")[0]);
  }
  // Frames in a WAL that stays: another copy that ended without a checkpoint.
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &writer), SQLITE_OK);
  int keep = 1;
  sqlite3_db_config(writer, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_file_control(writer, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
  ASSERT_EQ(sqlite3_exec(writer, "INSERT INTO notes VALUES ('in the WAL only')", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(writer);
  const fs::path wal = file().string() + "-wal";
  ASSERT_GT(fs::file_size(wal), 0u);
  {
    std::fstream broken(file(), std::ios::binary | std::ios::in | std::ios::out);
    broken.seekp((stageRoot - 1) * pageBytes);
    broken << std::string(static_cast<std::size_t>(pageBytes), '\xff');
  }
  const std::string fileBefore = bytesOf(file());
  const std::string walBefore = bytesOf(wal);

  RecordBook::Opened opened = RecordBook::open(file());
  ASSERT_TRUE(opened.book);
  const std::optional<platform::RecordTrouble> trouble = opened.book->add(stageNo(1));
  ASSERT_TRUE(trouble);
  EXPECT_EQ(trouble->kind, platform::RecordTrouble::Kind::Damaged);
  ASSERT_FALSE(trouble->keptAs.empty());
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_TRUE(bytesOf(trouble->keptAs) == fileBefore) << "the damaged file was written to";
  EXPECT_TRUE(bytesOf(trouble->keptAs.string() + "-wal") == walBefore) << "its WAL changed";
}

}  // namespace
