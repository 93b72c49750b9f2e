// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "StageRecorder.h"

#include <chrono>
#include <exception>
#include <memory>
#include <utility>

#include "Dialogs.h"
#include "RecordTroubleTexts.h"
#include "SavingOff.h"
#include "StageRules.h"

using platform::RecordTrouble;

namespace {

std::int64_t nowUtc() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// The writer's word crosses to the game's thread as a handler of its own;
// by then this object may be gone, and then nothing is told.
StageRecorder::StageRecorder(platform::AnsiString fileName)
    : application_(platform::application()),
      self_(std::make_shared<StageRecorder*>(this)),
      writer_(std::move(fileName), [&application = application_, self = std::weak_ptr(self_)] {
        application.post([self] {
          if (const std::shared_ptr<StageRecorder*> recorder = self.lock())
            (*recorder)->troubleArrived();
        });
      }) {}

StageRecorder::~StageRecorder() { application_.forget(*this); }

void StageRecorder::started(int levelIndex, std::int32_t speed, int textNo,
                            std::int32_t timeLimit) {
  timeLimit_ = timeLimit;
  stage_ = platform::StageRecord{};
  stage_->startedUtc = nowUtc();
  stage_->levelIndex = levelIndex;
  stage_->speed = speed;
  stage_->textNo = textNo;
}

void StageRecorder::hit() {
  if (stage_) ++stage_->lettersTyped;
}

void StageRecorder::missed(std::int32_t targetTag) {
  if (!stage_) return;
  ++stage_->misses;
  ++stage_->missesByLetter[static_cast<unsigned char>(targetTag & 0xff)];
}

void StageRecorder::ended(std::int32_t elapsed) {
  if (stage_) finish(elapsed, OutcomeAtEnd(stage_->levelIndex, timeLimit_, elapsed));
}

void StageRecorder::closed(std::int32_t elapsed) {
  windowClosed_ = true;
  if (stage_) {
    finish(elapsed, StageOutcome::WindowClosed);
  } else {
    afterHandlers();
  }
}

// While handlers run, the field has yet to show what they left; the row
// waits until it has.
void StageRecorder::finish(std::int32_t elapsed, StageOutcome outcome) {
  stage_->secondsPlayed = elapsed;
  stage_->outcome = outcome;
  waiting_.push_back(std::move(*stage_));
  stage_.reset();
  afterHandlers();
}

void StageRecorder::afterHandlers() {
  if (application_.handling()) {
    application_.whenHandlersDone(*this);
  } else {
    handlersDone();
  }
}

// Runs where no error may escape: a record that cannot be kept never stops
// the game. A run that plays in the installed data keeps no records there,
// as it keeps no settings; the player has been told it remembers nothing.
void StageRecorder::handlersDone() {
  std::vector<platform::StageRecord> rows = std::exchange(waiting_, {});
  try {
    if (!off_ && !platform::SavingOff::active())
      for (platform::StageRecord& row : rows) writer_.add(std::move(row));
    // What the game does once the window has closed may take the file away.
    if (windowClosed_) writer_.close();
    tellIfOff();
  } catch (const std::exception&) {
    off_ = true;
  }
}

// The player hears of it between stages: one that runs now tells at its end.
void StageRecorder::troubleArrived() {
  if (!stage_) tellIfOff();
}

void StageRecorder::tellIfOff() {
  if (off_) return;
  const std::optional<RecordsWriter::Off> off = writer_.off();
  if (!off) return;
  off_ = true;
  platform::ShowMessage(platform::recordTroubleMessage(off->trouble, off->file));
}
