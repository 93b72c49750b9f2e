// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <deque>

#include "Random.h"

namespace platform {

// Chance for tests: queued values come out first, in order; with none queued
// the C library's generator answers, as seeded by the test, since seeding
// here only counts the calls.
class ScriptedRandom final : public RandomSource {
 public:
  void seedWithTime() override { ++seedings_; }
  int next(int range) override;

  void queue(int value) { queued_.push_back(value); }
  int seedings() const { return seedings_; }

 private:
  std::deque<int> queued_;
  int seedings_ = 0;
};

}  // namespace platform
