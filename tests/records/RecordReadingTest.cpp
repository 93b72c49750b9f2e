// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "RecordBook.h"
#include "RecordsFile.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::RecordBook;

platform::StageRecord stageNo(int n) {
  platform::StageRecord record;
  record.startedUtc = 1767225600 + n;
  record.levelIndex = n % 42;
  record.speed = 5;
  record.textNo = 1;
  record.secondsPlayed = 30;
  record.lettersTyped = 100 + n;
  record.misses = 1;
  record.outcome = StageOutcome::Lost;
  record.missesByLetter = {{'a', 1}};
  return record;
}

// Every file of a folder with its bytes: what must not change.
std::map<std::string, std::string> contentOf(const fs::path& folder) {
  std::map<std::string, std::string> content;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    content[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return content;
}

void copyInto(const fs::path& from, const fs::path& to, const char* const (&suffixes)[3]) {
  for (const char* const suffix : suffixes)
    if (*suffix != '?') fs::copy_file(from.string() + suffix, to.string() + suffix);
}

class Reading;

struct ReadCase {
  const char* name;
  // Leaves records.sqlite (and what is beside it) in the case's folder.
  std::function<void(Reading&, const fs::path&)> make;
  std::size_t stages;  // what the window shows of it
  bool readOnlyMount;  // the folder is then a read-only file system
};

class Reading : public ::testing::TestWithParam<ReadCase> {
 public:
  ~Reading() override {
    if (mounted_) ::umount2(place().c_str(), MNT_DETACH);
  }
  fs::path work() const { return folder.path() / "work" / "records.sqlite"; }
  fs::path place() const { return folder.path() / "place"; }

  // Three stages written and closed, as the game leaves the file.
  void writeThree(const fs::path& file) const {
    RecordBook::Opened opened = RecordBook::open(file);
    ASSERT_TRUE(opened.book);
    for (int n = 0; n < 3; ++n) ASSERT_FALSE(opened.book->add(stageNo(n)));
  }

  // The file as a game killed after its fifth stage leaves it: the last two
  // only in the WAL, which the index in the -shm describes.
  void copyWhileFiveInTheWal(const fs::path& to, const char* const (&suffixes)[3]) const {
    writeThree(work());
    RecordBook::Opened opened = RecordBook::open(work());
    ASSERT_TRUE(opened.book);
    for (int n = 3; n < 5; ++n) ASSERT_FALSE(opened.book->add(stageNo(n)));
    copyInto(work(), to, suffixes);
  }

  // A file in rollback mode, copied in the middle of a transaction that
  // has spilled pages into it: a hot journal that reading rolls back.
  void copyWithAHotJournal(const fs::path& to) const {
    writeThree(work());
    RecordsFile other(work());
    other.run({"PRAGMA journal_mode = DELETE", "PRAGMA cache_size = 1", "BEGIN",
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
               " INSERT INTO stage (started_utc, level_index, speed, text_no, seconds_played,"
               " letters_typed, misses, outcome) SELECT '2026-01-01T00:00:00Z', 1, 5, 1, 30,"
               " 100, 3, 'lost' FROM n"});
    copyInto(work(), to, {"", "-journal", "?"});
    other.run({"ROLLBACK"});
  }

  std::optional<std::string> mountReadOnly() {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return "mounting a file system needs root";
    const fs::path filled = folder.path() / "filled";
    fs::rename(place(), filled);
    fs::create_directory(place());
    if (::mount("tmpfs", place().c_str(), "tmpfs", 0, "size=4m") != 0)
      return "no tmpfs can be mounted here";
    mounted_ = true;
    for (const fs::directory_entry& entry : fs::directory_iterator(filled))
      fs::copy_file(entry.path(), place() / entry.path().filename());
    if (::mount(nullptr, place().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return "the file system cannot be made read-only";
    return std::nullopt;
  }

  TempFolder folder;

 private:
  bool mounted_ = false;
};

void PrintTo(const ReadCase& tested, std::ostream* out) { *out << tested.name; }

const ReadCase kReadCases[] = {
    {"ReadOnlyFile",
     [](Reading& test, const fs::path& file) {
       test.writeThree(file);
       fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
     },
     3, false},
    {"WalWithFrames",
     [](Reading& test, const fs::path& file) {
       test.copyWhileFiveInTheWal(file, {"", "-wal", "-shm"});
     },
     5, false},
    {"WalWithFramesWithoutItsIndex",
     [](Reading& test, const fs::path& file) {
       test.copyWhileFiveInTheWal(file, {"", "-wal", "?"});
     },
     5, false},
    {"HotJournal", [](Reading& test, const fs::path& file) { test.copyWithAHotJournal(file); }, 3,
     false},
    {"GarbageJournal",
     [](Reading& test, const fs::path& file) {
       test.writeThree(file);
       RecordsFile(file).run({"PRAGMA journal_mode = DELETE"});
       std::ofstream(file.string() + "-journal", std::ios::binary) << std::string(2000, 'j');
     },
     3, false},
    {"WalModeAloneOnAReadOnlyMount",
     [](Reading& test, const fs::path& file) { test.writeThree(file); }, 3, true},
    {"WalWithFramesOnAReadOnlyMount",
     [](Reading& test, const fs::path& file) {
       test.copyWhileFiveInTheWal(file, {"", "-wal", "?"});
     },
     5, true},
};

// The window reads every stage the file and its journals hold, and after it
// every file there has the bytes it had, none made and none removed.
TEST_P(Reading, ShowsTheRecordsAndChangesNoByte) {
  const ReadCase& tested = GetParam();
  fs::create_directories(work().parent_path());
  fs::create_directories(place());
  const fs::path file = place() / "records.sqlite";
  tested.make(*this, file);
  if (tested.readOnlyMount) {
    if (const auto reason = mountReadOnly()) GTEST_SKIP() << *reason;
  }
  const std::map<std::string, std::string> before = contentOf(place());
  {
    RecordBook::Opened opened = RecordBook::openToRead(file);
    ASSERT_TRUE(opened.book) << (opened.trouble ? opened.trouble->detail : "no records");
    std::optional<platform::RecordTrouble> trouble;
    EXPECT_EQ(opened.book->recent(100, trouble).size(), tested.stages);
    EXPECT_FALSE(trouble);
    EXPECT_EQ(contentOf(place()), before) << "while it is open";
  }
  const std::map<std::string, std::string> after = contentOf(place());
  EXPECT_EQ(after.size(), before.size());
  for (const auto& [name, bytes] : before) {
    ASSERT_TRUE(after.contains(name)) << name << " was removed";
    EXPECT_TRUE(after.at(name) == bytes) << name << " changed";
  }
  for (const auto& [name, bytes] : after) EXPECT_TRUE(before.contains(name)) << name << " was made";
}

INSTANTIATE_TEST_SUITE_P(Cases, Reading, ::testing::ValuesIn(kReadCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
