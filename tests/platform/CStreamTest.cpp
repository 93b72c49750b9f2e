// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "CStream.h"
#include "FilePath.h"
#include "RegularFile.h"
#include "TempFolder.h"

using platform::CStream;

namespace {

namespace fs = std::filesystem;

std::vector<int> readAll(CStream& stream) {
  std::vector<int> bytes;
  for (int c = stream.getc(); c != EOF; c = stream.getc()) bytes.push_back(c);
  return bytes;
}

class CStreamTest : public ::testing::Test {
 protected:
  std::unique_ptr<CStream> openText(const std::string& bytes) {
    folder.write("Text/Text01.txt", bytes);
    return CStream::open("Text\\Text01.txt", "r");
  }

  TempFolder folder;
};

// Line ends arrive as the single byte 10, and a byte 26 ends the text.
TEST_F(CStreamTest, TextModeDropsCarriageReturnsAndStopsAtByte26) {
  const auto stream = openText(
      "a\r\nb\r\rc\xe9\x80\xff\x1a"
      "after");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(readAll(*stream), (std::vector<int>{'a', 10, 'b', 'c', 0xe9, 0x80, 0xff}));
  EXPECT_TRUE(stream->eof());
  EXPECT_EQ(stream->getc(), EOF);
}

// The game rewinds when the indicator is set after a read, so it must be set
// by reading past the end, not by reading the last byte.
TEST_F(CStreamTest, EndOfFileIsSetOnlyByReadingPastTheEnd) {
  const auto stream = openText("xy");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->getc(), 'x');
  EXPECT_EQ(stream->getc(), 'y');
  EXPECT_FALSE(stream->eof());
  EXPECT_EQ(stream->getc(), EOF);
  EXPECT_TRUE(stream->eof());

  stream->rewind();
  EXPECT_FALSE(stream->eof());
  EXPECT_EQ(stream->getc(), 'x');
}

// What reading a number looked at past its digits is forgotten on rewind.
TEST_F(CStreamTest, RewindAfterANumberReadsFromTheStart) {
  const auto stream = openText("12 ab");
  ASSERT_NE(stream, nullptr);
  std::int32_t value = 0;
  EXPECT_EQ(stream->scanInt(value), 1);
  stream->rewind();
  EXPECT_EQ(stream->getc(), '1');
  EXPECT_EQ(stream->getc(), '2');
}

TEST_F(CStreamTest, EmptyTextGivesEndOfFileEvenAfterRewind) {
  const auto stream = openText(
      "\x1a"
      "hidden");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->getc(), EOF);
  EXPECT_TRUE(stream->eof());
  stream->rewind();
  EXPECT_EQ(stream->getc(), EOF);
  EXPECT_TRUE(stream->eof());
}

// A text is read as it is used, but only up to a size a practice text can
// have: each wrap passes over the whole of it inside a timer's handler.
TEST_F(CStreamTest, OpensTextsUpToTheirLimitAndRefusesBiggerOnes) {
  const std::pair<std::uintmax_t, bool> cases[] = {
      {platform::ReadLimit::kTextFile, true},
      {platform::ReadLimit::kTextFile + 1, false},
      {std::uintmax_t{8} << 30, false},
  };
  for (const auto& [size, opens] : cases) {
    SCOPED_TRACE(size);
    folder.write("Text/Text01.txt", "");
    fs::resize_file(folder.path() / "Text/Text01.txt", size);
    const auto stream = CStream::open("Text\\Text01.txt", "r");
    ASSERT_EQ(stream != nullptr, opens);
    if (stream) {
      EXPECT_EQ(stream->getc(), 0);
    }
  }
}

TEST_F(CStreamTest, FindsFilesWhateverTheLetterCase) {
  folder.write("Text/datafile.dat", "1 2");
  folder.write("Text/Text07.txt", "7");
  const std::pair<const char*, bool> cases[] = {
      {"text\\datafile.dat", true},
      {"Text\\DATAFILE.DAT", true},
      {"TEXT\\text07.TXT", true},
      {"Text/Text07.txt", true},
      {"text\\missing.dat", false},
      {"Other\\datafile.dat", false},
      {"datafile.dat", false},
      {"Text", false},
      {"", false},
  };
  for (const auto& [path, found] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(CStream::open(path, "r") != nullptr, found);
  }
}

// The exact name wins over the same name in other letters, even when it is a
// link that leads nowhere, whatever order the folder lists them in; the
// player's own texts are looked up by the same rule.
TEST_F(CStreamTest, AnExactNameComesFirstEvenAsALinkToNothing) {
  folder.write("Text/Text07.txt", "7");
  fs::create_symlink("gone.txt", folder.path() / "Text/Text05.txt");
  const std::string name = "text05.txt";
  std::vector<std::size_t> letters;
  for (std::size_t at = 0; at < name.size(); ++at)
    if (std::isalpha(static_cast<unsigned char>(name[at]))) letters.push_back(at);
  for (unsigned mask = 0; mask < (1u << letters.size()); ++mask) {
    std::string other = name;
    for (std::size_t bit = 0; bit < letters.size(); ++bit)
      if ((mask >> bit & 1u) != 0)
        other[letters[bit]] = static_cast<char>(std::toupper(other[letters[bit]]));
    if (other != "Text05.txt") folder.write("Text/" + other, "other letters");
  }
  EXPECT_EQ(CStream::open("Text\\Text05.txt", "r"), nullptr);
  EXPECT_EQ(platform::findEntry("Text", "Text05.txt"), fs::path("Text/Text05.txt"));
  EXPECT_EQ(platform::findEntry("Text", "TEXT07.TXT"), fs::path("Text/Text07.txt"));
  EXPECT_EQ(platform::findEntry("Text", "Text06.txt"), std::nullopt);
}

struct ScanCase {
  const char* text;
  std::vector<std::pair<int, std::int32_t>> reads;  // result and the variable after it
};

constexpr std::int32_t kUnset = 4242;

const ScanCase kScans[] = {
    {"6 9", {{1, 6}, {1, 9}, {EOF, 9}}},
    {"  -12\r\n\t+7", {{1, -12}, {1, 7}, {EOF, 7}}},
    {"6", {{1, 6}, {EOF, 6}}},
    {"", {{EOF, kUnset}}},
    {" \r\n ", {{EOF, kUnset}}},
    {"abc", {{0, kUnset}, {0, kUnset}}},
    {"12abc", {{1, 12}, {0, 12}}},
    {"-", {{0, kUnset}}},
    {"2147483647 -2147483648", {{1, 2147483647}, {1, -2147483647 - 1}}},
    {"2147483648", {{0, kUnset}}},
    {"-99999999999999999999", {{0, kUnset}}},
    {"5\x1a 7", {{1, 5}, {EOF, 5}}},
};

TEST_F(CStreamTest, ScanIntReadsOneDecimalNumber) {
  for (const ScanCase& scan : kScans) {
    SCOPED_TRACE(std::string("text \"") + scan.text + "\"");
    const auto stream = openText(scan.text);
    ASSERT_NE(stream, nullptr);
    std::int32_t value = kUnset;
    for (const auto& [result, after] : scan.reads) {
      EXPECT_EQ(stream->scanInt(value), result);
      EXPECT_EQ(value, after);
    }
  }
}

class CStreamWriteTest : public CStreamTest {
 protected:
  std::vector<std::string> namesInText() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path() / "Text")) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

// A write cut short must leave the old settings in place.
TEST_F(CStreamWriteTest, TargetIsReplacedOnlyOnClose) {
  folder.write("Text/DataFile.dat", "8 10");
  auto stream = CStream::open("text\\datafile.dat", "w");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->print("%d %d", 6, 9), 3);
  EXPECT_EQ(folder.read("Text/DataFile.dat"), "8 10");

  EXPECT_TRUE(stream->close());
  EXPECT_EQ(folder.read("Text/DataFile.dat"), "6 9");
  EXPECT_EQ(namesInText(), std::vector<std::string>{"DataFile.dat"});
}

// A print past what one call holds is a save that failed: neither it nor
// what was printed before it replaces the old settings.
TEST_F(CStreamWriteTest, APrintTooLongForOneCallLeavesTheOldFile) {
  folder.write("Text/DataFile.dat", "8 10");
  auto stream = CStream::open("text\\datafile.dat", "w");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->print("%d ", 6), 2);
  EXPECT_EQ(stream->print("%s", std::string(600, '9').c_str()), -1);
  EXPECT_FALSE(stream->close());
  EXPECT_EQ(folder.read("Text/DataFile.dat"), "8 10");
  EXPECT_EQ(namesInText(), std::vector<std::string>{"DataFile.dat"});
}

// Only regular files named as our own temporary files of this very file go.
TEST_F(CStreamWriteTest, NextSaveRemovesTheTemporaryFilesAnInterruptedOneLeft) {
  const std::pair<const char*, bool> names[] = {
      {"datafile.dat.brellik-save.Ab3xZ9", true},
      {"datafile.dat.brellik-save.000000", true},
      {"datafile.dat.brellik-save.Ab3xZ", false},
      {"datafile.dat.brellik-save.Ab3xZ90", false},
      {"datafile.dat.brellik-save.Ab-xZ9", false},
      {"datafile.dat.Ab3xZ9", false},
      {"datafile.dat.backup", false},
      {"other.dat.brellik-save.Ab3xZ9", false},
      {"DATAFILE.DAT.brellik-save.Ab3xZ9", false},
  };
  folder.write("Text/datafile.dat", "8 10");
  for (const auto& [name, _] : names) folder.write(std::string("Text/") + name, "left over");
  folder.write("kept.dat", "outside");
  fs::create_symlink("../kept.dat", folder.path() / "Text" / "datafile.dat.brellik-save.Link00");

  auto stream = CStream::open("text\\datafile.dat", "w");
  ASSERT_NE(stream, nullptr);
  stream->print("%d %d", 6, 9);
  ASSERT_TRUE(stream->close());
  EXPECT_EQ(folder.read("Text/datafile.dat"), "6 9");
  for (const auto& [name, removed] : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(folder.exists(std::string("Text/") + name), !removed);
  }
  EXPECT_TRUE(fs::is_symlink(folder.path() / "Text" / "datafile.dat.brellik-save.Link00"));
  EXPECT_EQ(folder.read("kept.dat"), "outside");
}

TEST_F(CStreamWriteTest, ReplacedFileKeepsItsPermissions) {
  folder.write("Text/datafile.dat", "8 10");
  const fs::perms kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(folder.path() / "Text" / "datafile.dat", kept);
  auto stream = CStream::open("text\\datafile.dat", "w");
  ASSERT_NE(stream, nullptr);
  stream->print("%d %d", 6, 9);
  ASSERT_TRUE(stream->close());
  EXPECT_EQ(fs::status(folder.path() / "Text" / "datafile.dat").permissions(), kept);
}

TEST_F(CStreamWriteTest, CreatesAMissingFileInAnExistingFolder) {
  folder.write("Text/.keep", "");
  auto stream = CStream::open("text\\datafile.dat", "w");
  ASSERT_NE(stream, nullptr);
  stream->print("%d %d", 0, 12);
  stream.reset();
  EXPECT_EQ(folder.read("Text/datafile.dat"), "0 12");
}

TEST_F(CStreamWriteTest, MissingFolderCannotBeWritten) {
  EXPECT_EQ(CStream::open("text\\datafile.dat", "w"), nullptr);
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(CStreamWriteTest, ReadOnlyFolderCannotBeWritten) {
  folder.write("Text/datafile.dat", "8 10");
  fs::permissions(folder.path() / "Text", fs::perms::owner_read | fs::perms::owner_exec);
  if (std::ofstream(folder.path() / "Text" / "probe")) {
    GTEST_SKIP() << "this user writes into read-only folders";
  }
  EXPECT_EQ(CStream::open("text\\datafile.dat", "w"), nullptr);
  EXPECT_EQ(folder.read("Text/datafile.dat"), "8 10");
  EXPECT_EQ(namesInText(), std::vector<std::string>{"datafile.dat"});
}

}  // namespace
