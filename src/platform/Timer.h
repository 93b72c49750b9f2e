// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>

#include "Clock.h"
#include "Component.h"
#include "Events.h"

namespace platform {

// A timer is running exactly while its interval is above 0.
class Timer : public Component {
 public:
  explicit Timer(AnsiString name);

  int interval() const { return interval_; }
  void setInterval(int intervalMs);
  bool running() const { return interval_ > 0; }

  NotifyEvent OnTimer;

 private:
  int interval_ = 0;
  std::unique_ptr<TimerSource> source_;
};

}  // namespace platform
