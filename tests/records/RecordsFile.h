// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A records file as SQLite itself shows it, read over a connection of the
// test's own, so a test sees the columns the game wrote rather than what the
// game reads back.
class RecordsFile {
 public:
  struct Row {
    std::int64_t startedUtc = 0;
    std::string startedText;
    int levelIndex = 0;
    int speed = 0;
    int textNo = 0;
    int secondsPlayed = 0;
    std::int64_t lettersTyped = 0;
    std::int64_t misses = 0;
    std::string outcome;
    std::optional<double> lettersPerMinute;
    std::map<int, std::int64_t> missesByLetter;
  };

  explicit RecordsFile(const std::filesystem::path& file);
  ~RecordsFile();
  RecordsFile(const RecordsFile&) = delete;
  RecordsFile& operator=(const RecordsFile&) = delete;

  // Oldest first; none when the file is missing or has no stages.
  std::vector<Row> rows() const;
  int userVersion() const;
  std::string journalMode() const;
  // The first column of what a query finds, as text.
  std::vector<std::string> column(const std::string& select) const;
  // Runs statements, failing the test on an error.
  void run(const std::vector<std::string>& statements) const;

 private:
  std::filesystem::path file_;
  std::string name_;
};

// Waits until every stage the game's window has handed over is written, then
// lets what the writer had to say reach the player.
void SettleRecords();
