// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "AnsiString.h"
#include "Application.h"
#include "RecordBook.h"
#include "StageRecord.h"

// Where the records of every stage are kept: beside the settings, in the
// folder the game plays in, which for an installed game is the player's own.
inline constexpr const char* kRecordsFile = "text\\records.sqlite";

// Gathers what a stage did, told by the handlers one call each, and keeps it
// among the player's records once the handlers under way are done, so that
// the writing never holds up what the player sees. The file opens at the end
// of the first stage, long after the window shows. When the records cannot
// be kept the player is told once, and the game plays on without them.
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
  // The window closes; a stage still running ends with it.
  void closed(std::int32_t elapsed);

  bool recordsOff() const { return off_; }
  // From the start of a stage until it has ended and its message has been answered.
  bool stageRunning() const { return stage_.has_value(); }

 private:
  void handlersDone() override;
  void finish(std::int32_t elapsed, platform::StageOutcome outcome);
  void keep(const platform::StageRecord& record);
  void giveUp(const platform::RecordTrouble& trouble, const std::filesystem::path& file);

  platform::Application& application_;
  platform::AnsiString fileName_;
  std::int32_t timeLimit_ = 0;
  std::optional<platform::StageRecord> stage_;
  std::vector<platform::StageRecord> waiting_;
  std::filesystem::path file_;
  std::unique_ptr<platform::RecordBook> book_;
  bool off_ = false;
};

// How a stage that ended by the clock or the loss check came out: the clock
// reaching the time limit the stage started with clears it, anything else loses it.
platform::StageOutcome OutcomeAtEnd(int levelIndex, std::int32_t timeLimit, std::int32_t elapsed);

// Where the records in `fileName` are on this system, whether or not there are any yet.
std::filesystem::path RecordsPath(const platform::AnsiString& fileName = kRecordsFile);
