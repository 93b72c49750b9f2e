// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <memory>

namespace platform {

// One running timer; start() with the period restarts it from now.
class TimerSource {
 public:
  virtual ~TimerSource() = default;
  virtual void start(int intervalMs) = 0;
  virtual void stop() = 0;
};

// Where all time comes from: Qt's precise timers in the game, a virtual
// clock in the tests.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::unique_ptr<TimerSource> createTimer(std::function<void()> onTick) = 0;
};

}  // namespace platform
