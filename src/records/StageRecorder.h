// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "AnsiString.h"
#include "Application.h"
#include "RecordBook.h"
#include "RecordsWriter.h"
#include "StageRecord.h"

// Where the records of every stage are kept: beside the settings, in the
// folder the game plays in, which for an installed game is the player's own.
inline constexpr const char* kRecordsFile = "text\\records.sqlite";

// Gathers what a stage did, told by the handlers one call each, and hands
// it to the records once the handlers under way are done; the row is then
// written on a thread of its own, so that the writing never holds up what
// the player sees. The file opens at the end of the first stage, long after
// the window shows. When the records cannot be kept the player is told
// once, between stages, and the game plays on without them.
class StageRecorder final : private platform::AfterHandlers {
 public:
  explicit StageRecorder(platform::AnsiString fileName = kRecordsFile);
  ~StageRecorder();
  StageRecorder(const StageRecorder&) = delete;
  StageRecorder& operator=(const StageRecorder&) = delete;

  void started(int levelIndex, std::int32_t speed, int textNo, std::int32_t timeLimit);
  void hit();
  // targetTag is the tag of the next letter to type when the wrong key came.
  void missed(std::int32_t targetTag);
  // The clock or the loss check ended the stage, and its message or dialog has been answered.
  void ended(std::int32_t elapsed);
  // The window closes; a stage still running ends with it, and the rows are
  // written before the game goes on (within a bound: see RecordsWriter).
  void closed(std::int32_t elapsed);

  bool recordsOff() const { return off_; }
  // From the start of a stage until it has ended and its message has been answered.
  bool stageRunning() const { return stage_.has_value(); }
  // True once every stage handed over is written (or the records are off), within bound.
  bool writtenWithin(std::chrono::milliseconds bound) const {
    return writer_.caughtUpWithin(bound);
  }

 private:
  void handlersDone() override;
  void finish(std::int32_t elapsed, StageOutcome outcome);
  void afterHandlers();
  void troubleArrived();
  void tellIfOff();

  platform::Application& application_;
  std::int32_t timeLimit_ = 0;
  std::optional<platform::StageRecord> stage_;
  std::vector<platform::StageRecord> waiting_;
  bool off_ = false;
  bool windowClosed_ = false;
  // What the writer's word reaches on the game's thread; gone with this object.
  std::shared_ptr<StageRecorder*> self_;
  // Last, so that it is destroyed, and its thread stopped, first.
  RecordsWriter writer_;
};

// Where the records are on this system, whether or not there are any yet.
inline std::filesystem::path RecordsPath() { return RecordsPath(kRecordsFile); }
