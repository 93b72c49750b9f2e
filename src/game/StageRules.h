// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

#include "AnsiString.h"

// The arithmetic of a stage, apart from the handlers that read and write the
// labels, so that none of it can overflow whatever speed the player types.

// Label numbers run 1..10 round a ring.
int NextLabelNo(int n);

// Where a letter's right edge is; exact even for a label that has drifted to
// the far end of the 32-bit range.
std::int64_t RightEdge(std::int32_t left, std::int32_t width);

// One motion step, held inside the 32-bit range rather than wrapping round.
std::int32_t MovedLeft(std::int32_t left, std::int32_t speed);

// The miss count after one more miss; it stops at the 64-bit limit rather than wrapping.
std::int64_t OneMoreMiss(std::int64_t misses);

// Letters per minute at a speed: a letter of about 130 pixels, 3300 steps a minute.
std::int64_t LettersPerMinute(std::int32_t speed);

// "Text\Text07.txt" for text 7, "Text\Text10.txt" for text 10.
platform::AnsiString TextFileName(int textNo);

// Positions in the level list: level 0, whose 60 seconds end with a message,
// and level 40, the last, whose end is the all-clear.
inline constexpr int kLevelZeroIndex = 1;
inline constexpr int kLastLevelIndex = 41;

// How a stage ended.
enum class StageOutcome { Lost, Cleared, AllCleared, TimeUp, WindowClosed };

// How a stage that ended by the clock or the loss check came out: the clock
// reaching the time limit the stage started with clears it, anything else loses it.
StageOutcome OutcomeAtEnd(int levelIndex, std::int32_t timeLimit, std::int32_t elapsed);

// The number a level is known by, for its index in the level list: -1 and 0, then 1 to 40.
int LevelNumberOf(int levelIndex);

struct LevelRow {
  std::int32_t speed;
  std::int32_t seconds;
};
inline constexpr int kLevelRows = 40;
extern const LevelRow LevelTable[kLevelRows];
