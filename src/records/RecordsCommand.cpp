// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "RecordsCommand.h"

#include "ShowRecords.h"
#include "StageRules.h"
#include "Translatable.h"

void OfferRecords(platform::Form& window, const StageRecorder& recorder) {
  platform::Form::Command command;
  command.caption = platform::toAnsi(TRANSLATABLE("Brellik", "記録を見る…"));
  command.ctrlLetter = 'R';
  command.offered = [&recorder] { return !recorder.stageRunning(); };
  // The stage just played is among them, unless its file keeps it waiting
  // longer than the records would wait for it themselves.
  command.run = [&window, &recorder] {
    recorder.writtenWithin(std::chrono::milliseconds(platform::RecordBook::kBusyTimeoutMs));
    platform::showRecords(RecordsPath(), LevelNumberOf, window);
  };
  window.addCommand(std::move(command));
}

void ShowRecordsAlone() { platform::runRecords(RecordsPath(), LevelNumberOf); }
