// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "VirtualClock.h"

#include <algorithm>

#include "Application.h"

namespace platform {

// Moves time for tests only when told to. The schedule reads now_ through this lambda, while
// advance() steps now_ from one due moment to the next and has the schedule run a pass at each.
VirtualClock::VirtualClock() : schedule_([this] { return now_; }) {}

std::unique_ptr<TimerSource> VirtualClock::createTimer(std::function<void()> onTick) {
  return schedule_.createTimer(std::move(onTick));
}

void VirtualClock::advance(std::int64_t ms) {
  std::int64_t until = now_ + ms;
  // Called from inside a handler: only time moves, and the outer advance() goes on with the
  // passes.
  if (schedule_.inPass()) {
    now_ = until;
    return;
  }
  for (auto due = schedule_.nextDue(); due && *due <= until; due = schedule_.nextDue()) {
    // After stall() the due moment may lie in the past, and time must not run back to it.
    now_ = std::max(now_, *due);
    const Application::Handling handling(application());
    schedule_.runPass(now_);
    // A handler may have moved time past the goal: advance(10) whose handler at 5 advances 50 ends
    // at 55, not 10.
    until = std::max(until, now_);
  }
  now_ = until;
}

}  // namespace platform
