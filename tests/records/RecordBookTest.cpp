// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "RecordBook.h"
#include "RecordsFile.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::RecordBook;
using platform::StageRecord;

StageRecord stageNo(int n) {
  StageRecord record;
  record.startedUtc = 1767225600 + n;
  record.levelIndex = n % 42;
  record.speed = 5 + n % 12;
  record.textNo = 1 + n % 57;
  record.secondsPlayed = 30;
  record.lettersTyped = 100 + n;
  record.misses = 3;
  record.outcome = platform::StageOutcome::Cleared;
  record.missesByLetter = {{'a', 1}, {static_cast<unsigned char>(0x82), 2}};
  return record;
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

}  // namespace
