// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Clock.h"

namespace platform {

// Qt's precise timers: a 10 ms period really is 10 ms, not the coarse default.
class QtClock final : public Clock {
 public:
  std::unique_ptr<TimerSource> createTimer(std::function<void()> onTick) override;
};

}  // namespace platform
