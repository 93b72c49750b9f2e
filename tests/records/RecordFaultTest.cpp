// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "RecordBook.h"
#include "RecordsFile.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSettings = "2 5";
constexpr const char* kRecordsOff =
    "。ゲームはこのまま遊べますが、これからのステージは記録されません。";

// Only a regular file is read: a link may lead to a device that never ends.
std::string bytesOf(const fs::path& path) {
  if (fs::symlink_status(path).type() != fs::file_type::regular) return {};
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What stands at a name, bytes included, so that a row can say what it expects.
std::string describe(const fs::path& path) {
  switch (fs::symlink_status(path).type()) {
    case fs::file_type::not_found:
      return "nothing";
    case fs::file_type::symlink:
      return "link to " + fs::read_symlink(path).string();
    case fs::file_type::directory:
      return "folder";
    case fs::file_type::fifo:
      return "fifo";
    case fs::file_type::regular:
      return "file of " + std::to_string(fs::file_size(path)) + " bytes: " + bytesOf(path);
    default:
      return "other";
  }
}

// Files of Text whose names show they were put aside as damaged, without
// the journal files that went aside with them.
std::vector<fs::path> putAside(const fs::path& text) {
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(text)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("records.damaged-") && name.ends_with(".sqlite")) found.push_back(entry);
  }
  return found;
}

platform::StageRecord someStage() {
  platform::StageRecord record;
  record.startedUtc = 1767225600;
  record.levelIndex = 5;
  record.speed = 8;
  record.textNo = 3;
  record.secondsPlayed = 40;
  record.lettersTyped = 120;
  record.misses = 2;
  record.outcome = StageOutcome::Cleared;
  record.missesByLetter = {{'k', 2}};
  return record;
}

class RecordFaults;

struct RecordFault {
  const char* name;
  // Puts the fault in place before the first stage; a reason when it cannot be here.
  std::function<std::optional<std::string>(RecordFaults&)> make;
  const char* says;  // what the box says went wrong
  bool putAside;     // a damaged file is renamed, never deleted
};

class RecordFaults : public GameFixture, public ::testing::WithParamInterface<RecordFault> {
 public:
  ~RecordFaults() override {
    if (mounted_) ::umount2(text().c_str(), MNT_DETACH);
  }

  fs::path text() const { return folder.path() / "Text"; }
  fs::path records() const { return text() / "records.sqlite"; }
  fs::path elsewhere() const { return folder.path() / "elsewhere.sqlite"; }

  // A records file as the game leaves it, with one stage in it.
  void makeRecords(const fs::path& file) const {
    platform::RecordBook::Opened opened = platform::RecordBook::open(file);
    ASSERT_TRUE(opened.book) << opened.trouble->detail;
    EXPECT_FALSE(opened.book->add(someStage()));
  }

  // A file system of its own on Text; its own mount namespace takes it away with the test.
  std::optional<std::string> mountText(const char* options) {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return "mounting a small file system needs root";
    }
    if (::mount("tmpfs", text().c_str(), "tmpfs", 0, options) != 0) {
      return "no tmpfs can be mounted here";
    }
    mounted_ = true;
    writeAllTexts("ab");
    writeSettings(kSettings);
    return std::nullopt;
  }

  std::optional<std::string> fillTheDisk() {
    if (auto reason = mountText("size=1m")) return reason;
    makeRecords(records());
    std::ofstream filler(text() / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
    return std::nullopt;
  }

  std::optional<std::string> readOnlyMount() {
    if (auto reason = mountText("size=1m")) return reason;
    makeRecords(records());
    if (::mount(nullptr, text().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return "the file system cannot be made read-only";
    return std::nullopt;
  }

  // Permissions bind everyone but root, who has the read-only mount instead.
  std::optional<std::string> readOnlyFiles() {
    if (::geteuid() == 0) return "permissions do not stop root";
    makeRecords(records());
    fs::permissions(records(), fs::perms::owner_read);
    fs::permissions(text(), fs::perms::owner_read | fs::perms::owner_exec);
    return std::nullopt;
  }

  std::optional<std::string> replaceRecords(const std::function<void(const fs::path&)>& make) {
    make(records());
    return std::nullopt;
  }

  // The other program's connection, holding the write lock through both stages.
  std::unique_ptr<RecordsFile> locker;

 private:
  bool mounted_ = false;
};

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

const RecordFault kRecordFaults[] = {
    {"Garbage",
     [](RecordFaults& test) {
       return test.replaceRecords(
           [](const fs::path& p) { writeBytes(p, std::string(3000, 'g') + "not a database"); });
     },
     "が壊れていました。", true},
    {"DamagedPages",
     [](RecordFaults& test) {
       test.makeRecords(test.records());
       std::fstream file(test.records(), std::ios::binary | std::ios::in | std::ios::out);
       file.seekp(100);
       const std::string noise(3996, '\xa5');
       file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
       return std::optional<std::string>();
     },
     "が壊れていました。", true},
    {"Locked",
     [](RecordFaults& test) {
       test.makeRecords(test.records());
       test.locker = std::make_unique<RecordsFile>(test.records());
       test.locker->run({"BEGIN EXCLUSIVE"});
       return std::optional<std::string>();
     },
     "は、ほかのプログラムが使っていて書き込めません", false},
    {"ReadOnlyMount", [](RecordFaults& test) { return test.readOnlyMount(); },
     "に書き込めません（読み取り専用です）", false},
    {"ReadOnlyFiles", [](RecordFaults& test) { return test.readOnlyFiles(); },
     "に書き込めません（読み取り専用です）", false},
    {"DiskFull", [](RecordFaults& test) { return test.fillTheDisk(); },
     "を書き込む空きがディスクにありません", false},
    {"NewerLayout",
     [](RecordFaults& test) {
       test.makeRecords(test.records());
       RecordsFile(test.records()).run({"PRAGMA user_version = 99"});
       return std::optional<std::string>();
     },
     "は、新しい版のBrellikで作られていて、この版では書き込めません", false},
    {"LinkToRecordsElsewhere",
     [](RecordFaults& test) {
       test.makeRecords(test.elsewhere());
       return test.replaceRecords(
           [](const fs::path& p) { fs::create_symlink("../elsewhere.sqlite", p); });
     },
     "は、ふつうのファイルではありません", false},
    {"DanglingLink",
     [](RecordFaults& test) {
       return test.replaceRecords([](const fs::path& p) { fs::create_symlink("nowhere", p); });
     },
     "は、ふつうのファイルではありません", false},
    {"LinkToADevice",
     [](RecordFaults& test) {
       return test.replaceRecords([](const fs::path& p) { fs::create_symlink("/dev/zero", p); });
     },
     "は、ふつうのファイルではありません", false},
    {"Folder",
     [](RecordFaults& test) {
       return test.replaceRecords([](const fs::path& p) { fs::create_directory(p); });
     },
     "は、ふつうのファイルではありません", false},
    {"Fifo",
     [](RecordFaults& test) {
       return test.replaceRecords([](const fs::path& p) { ::mkfifo(p.c_str(), 0644); });
     },
     "は、ふつうのファイルではありません", false},
    {"JournalIsALink",
     [](RecordFaults& test) {
       test.makeRecords(test.records());
       fs::create_symlink("../elsewhere-wal", test.text() / "records.sqlite-wal");
       return std::optional<std::string>();
     },
     "は、ふつうのファイルではありません", false},
};

// Whatever is wrong with the records, every stage plays and ends as it
// would without them, the player is told once, the settings and whatever
// stands at the records' name stay as they were (a damaged file under a
// name of its own, byte for byte), and nothing else is written.
TEST_P(RecordFaults, GamePlaysOnAndSaysOnceThatRecordsAreOff) {
  const RecordFault& fault = GetParam();
  writeAllTexts("ab");
  writeSettings(kSettings);
  if (const auto reason = fault.make(*this)) GTEST_SKIP() << *reason;
  const std::string recordsBefore = describe(records());
  const std::string bytesBefore = bytesOf(records());
  const std::string elsewhereBefore = describe(folder.path() / "elsewhere.sqlite");
  openWindow();

  for (int stage = 0; stage < 3; ++stage) {
    selectLevelIndex(0);
    setSpeed("1000");
    startStage();
    step();
    SettleRecords();
  }

  ASSERT_EQ(shown().size(), 4u);
  for (const std::size_t lost : {0u, 2u, 3u})
    EXPECT_EQ(platform::toUtf8(shown()[lost].text), "そこまでぇ～。") << lost;
  const std::string said = platform::toUtf8(shown()[1].text);
  EXPECT_EQ(shown()[1].kind, platform::ScriptedResponder::Shown::Kind::Message);
  EXPECT_NE(said.find(fault.says), std::string::npos) << said;
  EXPECT_TRUE(said.ends_with(kRecordsOff)) << said;
  EXPECT_TRUE(said.starts_with("ステージの記録ファイル「" + records().string() + "」")) << said;
  EXPECT_EQ(bytesOf(text() / "datafile.dat"), kSettings);
  EXPECT_EQ(describe(folder.path() / "elsewhere.sqlite"), elsewhereBefore);

  const std::vector<fs::path> aside = putAside(text());
  if (fault.putAside) {
    EXPECT_EQ(describe(records()), "nothing");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(bytesOf(aside[0]), bytesBefore);
    EXPECT_EQ(said, "ステージの記録ファイル「" + records().string() + "」が壊れていました。「" +
                        aside[0].filename().string() +
                        "」と名前を変えて、同じフォルダに残してあります" + kRecordsOff);
  } else {
    EXPECT_EQ(describe(records()), recordsBefore);
    EXPECT_TRUE(aside.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, RecordFaults, ::testing::ValuesIn(kRecordFaults),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
