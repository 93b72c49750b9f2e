// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "SettingsKept.h"

#include "CStream.h"
#include "Dialogs.h"
#include "SavingOff.h"
#include "Translatable.h"

namespace {

// Reads the settings file back and warns the player when its first two integers, level index then
// speed, differ from the expected ones. A file that cannot be opened or ends early counts as not
// kept.
bool holds(const platform::AnsiString& file, int levelIndex, std::int32_t speed) {
  const auto stream = platform::CStream::open(file, "r");
  std::int32_t level = 0;
  std::int32_t kept = 0;
  return stream && stream->scanInt(level) == 1 && stream->scanInt(kept) == 1 &&
         level == levelIndex && kept == speed;
}

}  // namespace

void TellWhenSettingsNotKept(const platform::AnsiString& file, int levelIndex, std::int32_t speed) {
  // With saving off, the short circuit leaves the file unopened.
  if (platform::SavingOff::active() || holds(file, levelIndex, speed)) return;
  platform::ShowMessage(
      platform::toAnsi(TRANSLATABLE("Brellik",
                                    "設定ファイルに書き込めなかったので、今のレベルとスピードは次に"
                                    "始めるときには残っていません。")));
}
