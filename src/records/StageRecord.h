// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "StageRules.h"

namespace platform {

// Each outcome's name where records are kept or handed on: in the file, in an export.
inline constexpr std::array<std::pair<StageOutcome, const char*>, 5> kOutcomeNames = {{
    {StageOutcome::Lost, "lost"},
    {StageOutcome::Cleared, "cleared"},
    {StageOutcome::AllCleared, "all_cleared"},
    {StageOutcome::TimeUp, "time_up"},
    {StageOutcome::WindowClosed, "window_closed"},
}};

// One stage as it is kept among the player's records.
struct StageRecord {
  std::int64_t startedUtc = 0;  // seconds since 1970-01-01 00:00 UTC
  int levelIndex = 0;
  std::int32_t speed = 0;
  int textNo = 0;
  std::int32_t secondsPlayed = 0;  // as the stage clock counted them
  std::int64_t lettersTyped = 0;
  std::int64_t misses = 0;
  StageOutcome outcome = StageOutcome::Lost;
  // For each letter (a code page 932 byte), the wrong keys pressed while it
  // was the next to type.
  std::map<unsigned char, std::int64_t> missesByLetter;

  // Nothing before the clock has counted a whole second.
  std::optional<double> lettersPerMinute() const {
    if (secondsPlayed <= 0) return std::nullopt;
    return static_cast<double>(lettersTyped) * 60.0 / secondsPlayed;
  }

  bool operator==(const StageRecord&) const = default;
};

}  // namespace platform
