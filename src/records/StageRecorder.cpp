// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "StageRecorder.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <system_error>
#include <utility>

#include "Dialogs.h"
#include "FilePath.h"
#include "RecordTroubleTexts.h"
#include "SavingOff.h"
#include "StageRules.h"

using platform::RecordTrouble;
using platform::StageOutcome;

namespace {

std::int64_t nowUtc() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The name as it stands on this system, for telling the player where it is.
std::filesystem::path writtenName(const platform::AnsiString& name) {
  std::string text = platform::toUtf8(name);
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

}  // namespace

StageOutcome OutcomeAtEnd(int levelIndex, std::int32_t timeLimit, std::int32_t elapsed) {
  if (timeLimit <= 0 || elapsed != timeLimit) return StageOutcome::Lost;
  if (levelIndex == kLevelZeroIndex) return StageOutcome::TimeUp;
  return levelIndex == kLastLevelIndex ? StageOutcome::AllCleared : StageOutcome::Cleared;
}

std::filesystem::path RecordsPath(const platform::AnsiString& fileName) {
  std::error_code ignored;
  return std::filesystem::absolute(
             platform::resolveExisting(fileName).value_or(writtenName(fileName)), ignored)
      .lexically_normal();
}

StageRecorder::StageRecorder(platform::AnsiString fileName)
    : application_(platform::application()), fileName_(std::move(fileName)) {}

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
  if (stage_) finish(elapsed, StageOutcome::WindowClosed);
}

// While handlers run, the field has yet to show what they left; the row
// waits until it has.
void StageRecorder::finish(std::int32_t elapsed, StageOutcome outcome) {
  stage_->secondsPlayed = elapsed;
  stage_->outcome = outcome;
  waiting_.push_back(std::move(*stage_));
  stage_.reset();
  if (application_.handling()) {
    application_.whenHandlersDone(*this);
  } else {
    handlersDone();
  }
}

// Runs where no error may escape: a record that cannot be kept never stops the game.
void StageRecorder::handlersDone() {
  std::vector<platform::StageRecord> rows = std::exchange(waiting_, {});
  try {
    for (const platform::StageRecord& row : rows) keep(row);
  } catch (const std::exception&) {
    off_ = true;
    book_.reset();
  }
}

// A run that plays in the installed data keeps no records there, as it keeps
// no settings; the player has been told it remembers nothing.
void StageRecorder::keep(const platform::StageRecord& record) {
  if (off_ || platform::SavingOff::active()) return;
  if (!book_) {
    const std::optional<std::filesystem::path> resolved = platform::resolveForWriting(fileName_);
    std::error_code ignored;
    file_ = std::filesystem::absolute(resolved.value_or(writtenName(fileName_)), ignored)
                .lexically_normal();
    if (!resolved) return giveUp(RecordTrouble{RecordTrouble::Kind::Unusable, {}, {}}, file_);
    platform::RecordBook::Opened opened = platform::RecordBook::open(file_);
    if (opened.trouble) return giveUp(*opened.trouble, file_);
    book_ = std::move(opened.book);
  }
  if (const std::optional<RecordTrouble> trouble = book_->add(record)) giveUp(*trouble, file_);
}

void StageRecorder::giveUp(const RecordTrouble& trouble, const std::filesystem::path& file) {
  off_ = true;
  book_.reset();
  platform::ShowMessage(platform::recordTroubleMessage(trouble, file));
}
