// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "GameFixture.h"
#include "RegularFile.h"
#include "TextModeReader.h"

namespace {

namespace fs = std::filesystem;

constexpr int kText = 7;
constexpr const char* kTextFile = "Text/Text07.txt";
constexpr std::size_t kBuffer = platform::TextModeReader::kBufferSize;

// The letters a stage shows, read by the rules apart from any reader: every
// byte 13 dropped, nothing from the first byte 26 on; the first two letters
// are read as they come (so the end of the text shows as 0xFF), every later
// one starts the text again at its end.
std::string lettersOf(const std::string& bytes, std::size_t count) {
  std::string text;
  for (const char byte : bytes) {
    if (byte == '\x1a') break;
    if (byte != '\r') text += byte;
  }
  std::size_t next = 0;
  const auto read = [&] { return next < text.size() ? text[next++] : '\xff'; };
  std::string letters;
  for (int first = 0; first < 2; ++first) letters += read();
  while (letters.size() < count) {
    if (next == text.size()) next = 0;
    letters += read();
  }
  letters.resize(count);
  return letters;
}

// Filler whose every byte is a letter of its own, so a misplaced edge shows.
std::string filler(std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>('!' + i % 90);
  return bytes;
}

std::string withBytesAt(std::size_t size, std::initializer_list<std::pair<std::size_t, char>> at) {
  std::string bytes = filler(size);
  for (const auto& [index, byte] : at) bytes[index] = byte;
  return bytes;
}

struct ReadFault {
  const char* name;
  std::function<void(const fs::path&)> make;  // puts something at the text's name
  std::optional<std::string> bytes;           // the file's bytes, when it is a regular file
};

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

const ReadFault kReadFaults[] = {
    {"Fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }, std::nullopt},
    {"Device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, std::nullopt},
    {"Folder", [](const fs::path& p) { fs::create_directory(p); }, std::nullopt},
    {"DanglingLink", [](const fs::path& p) { fs::create_symlink("nowhere.txt", p); }, std::nullopt},
    {"PastTheSizeLimit",
     [](const fs::path& p) { writeFile(p, std::string(platform::ReadLimit::kTextFile + 1, 'a')); },
     std::nullopt},
    {"Empty", nullptr, ""},
    {"OneByte", nullptr, "x"},
    {"Many", nullptr, "The quick brown fox\r\n"},
    {"CarriageReturnsAroundTheBufferEdge", nullptr,
     withBytesAt(2 * kBuffer + 10,
                 {{kBuffer - 1, '\r'}, {kBuffer, '\r'}, {2 * kBuffer - 1, '\r'}})},
    {"EndOfTextLastInTheBuffer", nullptr, withBytesAt(2 * kBuffer, {{kBuffer - 1, '\x1a'}})},
    {"EndOfTextFirstInTheNextBuffer", nullptr, withBytesAt(2 * kBuffer, {{kBuffer, '\x1a'}})},
    {"OnlyCarriageReturnsPastTheBuffer", nullptr, std::string(kBuffer + 3, '\r')},
};

class ReadFaults : public GameFixture, public ::testing::WithParamInterface<ReadFault> {
 protected:
  // Letters one pixel wide at speed 641 are placed one a motion step and
  // typed the step after, so a whole long text goes by quickly.
  std::string placedLetters(std::size_t count) {
    std::string placed = letter(1).caption();
    int newest = PrintNo;
    while (placed.size() < count && timersRunning()) {
      playPerfectly(1);
      if (PrintNo == newest) continue;
      newest = PrintNo;
      placed += letter(newest).caption();
    }
    return placed;
  }
};

// Whatever stands at the text's name, Start answers at once: a regular file
// gives its letters, anything else the "not found" message.
TEST_P(ReadFaults, StartGivesTheTextsLettersOrSaysItIsMissing) {
  const ReadFault& fault = GetParam();
  const fs::path path = folder.path() / kTextFile;
  if (fault.make) fault.make(path);
  if (fault.bytes) writeFile(path, *fault.bytes);
  test.measurer.setWidth(1);
  openWindow();
  selectLevelIndex(0);
  setSpeed("641");
  drawNext(kText);

  const auto started = std::chrono::steady_clock::now();
  startStage();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  if (!fault.bytes) {
    EXPECT_EQ(lastMessageUtf8(), "Text\\Text07.txtが見つかりません");
    EXPECT_FALSE(timersRunning());
    EXPECT_EQ(TextStream, nullptr);
    return;
  }
  const std::size_t count = fault.bytes->size() + 50;
  EXPECT_EQ(placedLetters(count), lettersOf(*fault.bytes, count));
  EXPECT_TRUE(shown().empty()) << lastMessageUtf8();
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadFaults, ::testing::ValuesIn(kReadFaults),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
