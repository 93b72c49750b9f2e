// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "StageRules.h"

#include <algorithm>
#include <limits>

#include "Convert.h"

namespace {
// Holds the rules of a stage as functions without state: the ring of labels, the motion step, the
// counters, text file names and how a stage ends. Sums that could leave 32 bits are done in 64.
// The level table pairs a speed with a time limit in seconds.
constexpr int kLabelCount = 10;
constexpr std::int64_t kStepsPerMinute = 3300;
constexpr std::int64_t kLetterPixels = 130;
}  // namespace

int NextLabelNo(int n) { return n == kLabelCount ? 1 : n + 1; }
std::int64_t RightEdge(std::int32_t left, std::int32_t width) { return std::int64_t{left} + width; }

std::int32_t MovedLeft(std::int32_t left, std::int32_t speed) {
  // Widened before subtracting, since signed 32-bit overflow is undefined; the clamp then makes
  // the cast back exact.
  const std::int64_t moved = std::int64_t{left} - speed;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(moved, INT32_MIN, INT32_MAX));
}

std::int64_t OneMoreMiss(std::int64_t misses) {
  return misses < std::numeric_limits<std::int64_t>::max() ? misses + 1 : misses;
}

std::int64_t LettersPerMinute(std::int32_t speed) {
  // Multiplying first keeps the precision, and the division drops the fraction: speed 5 gives
  // 16500 / 130 = 126.
  return std::int64_t{speed} * kStepsPerMinute / kLetterPixels;
}

platform::AnsiString TextFileName(int textNo) {
  const platform::AnsiString prefix = textNo < 10 ? "Text\\Text0" : "Text\\Text";
  return prefix + platform::IntToStr(textNo) + ".txt";
}

const LevelRow LevelTable[kLevelRows] = {
    {5, 30},   {6, 30},  {7, 40},  {8, 40},   {9, 30},   {10, 30}, {9, 60},  {11, 20},
    {10, 45},  {11, 40}, {10, 60}, {12, 20},  {10, 80},  {11, 60}, {12, 40}, {13, 20},
    {11, 80},  {13, 30}, {12, 50}, {14, 15},  {13, 40},  {12, 60}, {14, 30}, {12, 80},
    {13, 60},  {15, 10}, {14, 40}, {11, 100}, {15, 20},  {13, 80}, {14, 50}, {15, 30},
    {12, 100}, {16, 10}, {14, 60}, {15, 40},  {13, 100}, {16, 20}, {14, 80}, {16, 30},
};

int LevelNumberOf(int levelIndex) { return levelIndex - 1; }

StageOutcome OutcomeAtEnd(int levelIndex, std::int32_t timeLimit, std::int32_t elapsed) {
  // Without the first test, a limit of 0 with 0 elapsed would match and pass as cleared.
  if (timeLimit <= 0 || elapsed != timeLimit) return StageOutcome::Lost;
  if (levelIndex == kLevelZeroIndex) return StageOutcome::TimeUp;
  return levelIndex == kLastLevelIndex ? StageOutcome::AllCleared : StageOutcome::Cleared;
}
