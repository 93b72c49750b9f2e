// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "ScriptedRandom.h"

#include <cstdlib>

namespace platform {

int ScriptedRandom::next(int range) {
  if (queued_.empty()) return std::rand() % range;
  const int value = queued_.front();
  queued_.pop_front();
  return value % range;
}

}  // namespace platform
