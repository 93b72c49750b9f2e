// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Random.h"

namespace platform {

// The C library's generator: srand with the time, rand modulo the range.
class CRandom final : public RandomSource {
 public:
  void seedWithTime() override;
  int next(int range) override;
};

}  // namespace platform
