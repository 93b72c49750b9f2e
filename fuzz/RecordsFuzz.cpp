// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// Any bytes as the records file: opening it either gives a book to add a
// stage to and read back from, or names the trouble; a file found damaged is
// kept aside byte for byte under a name of its own, and nothing but that file
// is ever moved. An empty file is a new one, and gives back what was added;
// pages SQLite cannot tell are damaged may give back anything, but never
// take the game down.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzPlatform.h"
#include "RecordBook.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kRecords = "Text/records.sqlite";

platform::StageRecord aStage() {
  platform::StageRecord record;
  record.startedUtc = 1767225600;
  record.levelIndex = 12;
  record.speed = 10;
  record.textNo = 44;
  record.secondsPlayed = 60;
  record.lettersTyped = 250;
  record.misses = 4;
  record.outcome = StageOutcome::Cleared;
  record.missesByLetter = {{'e', 3}, {0xff, 1}};
  return record;
}

void checkOpened(platform::RecordBook& book, bool fresh) {
  const bool added = !book.add(aStage());
  FUZZ_CHECK(added || !fresh, "a new file takes a stage");
  std::optional<platform::RecordTrouble> trouble;
  const std::vector<platform::StageRecord> recent = book.recent(3, trouble);
  if (!fresh) return;
  FUZZ_CHECK(!trouble && recent.size() == 1 && recent.front() == aStage(),
             "a new file gives back the stage added");
}

void checkTrouble(const platform::RecordTrouble& trouble, std::string_view bytes) {
  if (trouble.kind != platform::RecordTrouble::Kind::Damaged || trouble.keptAs.empty()) {
    FUZZ_CHECK(fs::exists(kRecords), "only a damaged file is moved");
    return;
  }
  FUZZ_CHECK(!fs::exists(kRecords), "a damaged file leaves its name");
  FUZZ_CHECK(FuzzPlatform::get().read(fs::relative(trouble.keptAs).string()) == bytes,
             "a damaged file is kept byte for byte");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzPlatform& fuzz = FuzzPlatform::get();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::error_code ignored;
  fs::remove_all("Text", ignored);
  fs::create_directory("Text", ignored);
  fuzz.write(kRecords, bytes);
  {
    platform::RecordBook::Opened opened = platform::RecordBook::open(fs::absolute(kRecords), 0);
    if (opened.book) {
      checkOpened(*opened.book, bytes.empty());
    } else {
      checkTrouble(*opened.trouble, bytes);
    }
  }
  fs::remove_all("Text", ignored);
  fuzz.forget();
  return 0;
}
