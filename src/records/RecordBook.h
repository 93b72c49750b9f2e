// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StageRecord.h"

namespace platform {

// Why the records cannot be kept.
struct RecordTrouble {
  enum class Kind {
    NotAFile,  // a link, a folder, a FIFO, a device
    Damaged,   // not a database, or one whose pages do not hold together
    Locked,    // another program held it longer than the busy timeout
    ReadOnly,  // the file or its folder cannot be written
    DiskFull,  // the file system has no room left
    Newer,     // made by a later version with a layout this one does not know
    Unusable,  // anything else the database reports
    TooLarge,  // the file, or a journal beside it, larger than records grow
    Altered,   // tables, indexes, triggers or views of our names not as we make them
    TooSlow,   // a statement worked past its bound and was stopped
  };
  Kind kind = Kind::Unusable;
  // Where a damaged file was put aside; empty when it could not be moved.
  std::filesystem::path keptAs;
  // The database's own words, for the curious.
  std::string detail;
};

// The player's records of every stage, in an SQLite file. Each row is added
// in a transaction of its own, so any number of copies of the game can add
// rows to one file at once. A file found damaged is renamed aside, its
// journal files with it, and never deleted; nothing else is ever moved.
// Nothing the file holds runs: no trigger, no view, no function of its
// schema; and every statement is stopped once it has worked for a second.
// Each book is its own connection, used from one thread at a time.
class RecordBook {
 public:
  struct Opened;
  // The letters per minute of one level's stages.
  struct LevelStanding {
    int levelIndex = 0;
    std::int64_t stages = 0;
    std::optional<double> best;     // none when no stage lasted a second
    std::optional<double> average;  // of the stages that have a figure
  };
  // All the wrong keys pressed while one letter was the next to type.
  struct LetterMisses {
    unsigned char letter = 0;
    std::int64_t misses = 0;
  };
  static constexpr int kLayoutVersion = 2;
  static constexpr int kBusyTimeoutMs = 1000;
  // How long one statement may work before it is stopped as TooSlow.
  static constexpr int kStatementBoundMs = 1000;

  // Creates the file when there is none and brings an older layout up to date.
  static Opened open(const std::filesystem::path& file, int busyTimeoutMs = kBusyTimeoutMs,
                     int statementBoundMs = kStatementBoundMs);
  // For reading only: never creates the file, never changes its layout,
  // never moves a damaged one aside, and writes no byte of it or beside it.
  // A file with a journal or WAL that SQLite would have to write beside it
  // to read is read from a private copy taken at the opening. A missing
  // file, or one no version of the game has written to, opens as no book
  // and no trouble: no records yet.
  static Opened openToRead(const std::filesystem::path& file, int busyTimeoutMs = kBusyTimeoutMs,
                           int statementBoundMs = kStatementBoundMs);
  ~RecordBook();
  RecordBook(const RecordBook&) = delete;
  RecordBook& operator=(const RecordBook&) = delete;

  std::optional<RecordTrouble> add(const StageRecord& record);
  // Whether stages are read with their misses per letter, a query a stage.
  enum class PerLetter { With, Without };
  // The latest stages, newest first, at most `count`.
  std::vector<StageRecord> recent(std::size_t count, std::optional<RecordTrouble>& trouble,
                                  PerLetter perLetter = PerLetter::With);
  // The latest stages of one level, oldest first, at most `count`, without
  // their misses per letter.
  std::vector<StageRecord> ofLevel(int levelIndex, std::size_t count,
                                   std::optional<RecordTrouble>& trouble);
  // Each level that has stages, in level order.
  std::vector<LevelStanding> standings(std::optional<RecordTrouble>& trouble);
  // The letters missed most over all stages, most first (a tie in letter
  // order), at most `count`.
  std::vector<LetterMisses> mostMissed(std::size_t count, std::optional<RecordTrouble>& trouble);

 private:
  struct Connection;
  explicit RecordBook(std::unique_ptr<Connection> connection);

  std::unique_ptr<Connection> connection_;
};

struct RecordBook::Opened {
  std::unique_ptr<RecordBook> book;  // null exactly when there is trouble
  std::optional<RecordTrouble> trouble;
};

}  // namespace platform
