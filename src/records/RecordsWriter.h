// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "AnsiString.h"
#include "RecordBook.h"
#include "StageRecord.h"

// Where the records in `fileName` are on this system, whether or not there are any yet.
std::filesystem::path RecordsPath(const platform::AnsiString& fileName);

// Writes the rows of ended stages into the records file on a thread of its
// own, which owns the file's connection, so that a file another program
// holds, or a slow disk, never holds up the window. Rows are written in the
// order they were handed over, each once. The file opens with the first
// row, and opens afresh whenever the one at its name is no longer the one
// opened (removed or replaced while the game runs), so no stage is lost to
// that. Once the records cannot be kept, no more rows are written.
class RecordsWriter {
 public:
  // What keeps the records from being kept, and the file it concerns.
  struct Off {
    platform::RecordTrouble trouble;
    std::filesystem::path file;
  };
  // What closing gives the rows still to be written: enough for a locked
  // file's wait to run out (the busy timeout, then the switch to WAL).
  static constexpr std::chrono::milliseconds kCloseBound{3000};

  // turnedOff is called once, on the writer's thread, when the records
  // turn out unusable, unless it is closing by then (off() still says).
  RecordsWriter(platform::AnsiString fileName, std::function<void()> turnedOff);
  ~RecordsWriter() { close(); }
  RecordsWriter(const RecordsWriter&) = delete;
  RecordsWriter& operator=(const RecordsWriter&) = delete;

  // Never waits on the file. A row added once closed is dropped.
  void add(platform::StageRecord row);
  // Waits up to kCloseBound for the rows handed over to be written and the
  // file to be closed (see the .cpp for a file that takes longer).
  void close();
  // Set once the records cannot be kept.
  std::optional<Off> off() const;
  // True once every row handed over has been written or dropped, within bound.
  bool caughtUpWithin(std::chrono::milliseconds bound) const;

 private:
  class Worker;
  void start(std::filesystem::path file);
  void turnOffBeforeStart(std::string detail);

  platform::AnsiString fileName_;
  std::function<void()> turnedOff_;
  // Shared with the writer's thread, which may outlive this object.
  std::shared_ptr<Worker> worker_;
  std::thread thread_;
  std::optional<Off> offBeforeStart_;  // no file to open, or no thread
  bool closed_ = false;
};
