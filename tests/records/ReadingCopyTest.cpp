// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "ReadingCopy.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::ReadingCopy;
using Outcome = ReadingCopy::Outcome;

constexpr std::uintmax_t kMaxBytes = 64;

struct CopyCase {
  const char* name;
  std::map<std::string, std::string> beside;  // suffix to bytes, next to the main file
  Outcome outcome;
};

// Each file is copied whole or the copy fails for it: a journal past the
// bound is never left out of the copy, which would show the records without
// what it holds.
const CopyCase kCopyCases[] = {
    {"FileAlone", {}, Outcome::Made},
    {"WithItsJournals", {{"-wal", "frames"}, {"-journal", "pages"}}, Outcome::Made},
    {"WalPastTheBound", {{"-wal", std::string(kMaxBytes + 1, 'w')}}, Outcome::TooLarge},
    {"JournalPastTheBound", {{"-journal", std::string(kMaxBytes + 1, 'j')}}, Outcome::TooLarge},
    {"FilePastTheBound", {{"", std::string(kMaxBytes + 1, 'f')}}, Outcome::TooLarge},
};

class ReadingCopies : public ::testing::TestWithParam<CopyCase> {
 protected:
  TempFolder folder;
};

TEST_P(ReadingCopies, HoldEveryFileWholeOrNone) {
  const CopyCase& copyCase = GetParam();
  std::map<std::string, std::string> files = {{"", "the records"}};
  for (const auto& [suffix, bytes] : copyCase.beside) files[suffix] = bytes;
  for (const auto& [suffix, bytes] : files) folder.write("records.sqlite" + suffix, bytes);

  Outcome outcome = Outcome::Failed;
  std::unique_ptr<ReadingCopy> copy =
      ReadingCopy::make(folder.path() / "records.sqlite", kMaxBytes, outcome);
  EXPECT_EQ(outcome, copyCase.outcome);
  if (copyCase.outcome != Outcome::Made) {
    EXPECT_FALSE(copy);
    return;
  }
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->file().filename(), "records.sqlite");
  EXPECT_NE(copy->file().parent_path(), folder.path());
  for (const auto& [suffix, bytes] : files) {
    SCOPED_TRACE("records.sqlite" + suffix);
    const fs::path copied = copy->file().string() + suffix;
    ASSERT_TRUE(fs::exists(copied));
    EXPECT_EQ(fs::file_size(copied), bytes.size());
  }
  const fs::path made = copy->file().parent_path();
  copy.reset();
  EXPECT_FALSE(fs::exists(made));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadingCopies, ::testing::ValuesIn(kCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
