// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "VirtualClock.h"

#include <algorithm>

namespace platform {

class VirtualTimerSource final : public TimerSource {
 public:
  VirtualTimerSource(VirtualClock& clock, std::function<void()> onTick) : clock_(clock) {
    entry_.onTick = std::move(onTick);
    clock_.entries_.push_back(&entry_);
  }
  ~VirtualTimerSource() override { std::erase(clock_.entries_, &entry_); }

  void start(int intervalMs) override {
    entry_.interval = intervalMs;
    entry_.due = clock_.now_ + intervalMs;
    entry_.running = true;
  }
  void stop() override { entry_.running = false; }

 private:
  VirtualClock& clock_;
  VirtualClock::Entry entry_;
};

std::unique_ptr<TimerSource> VirtualClock::createTimer(std::function<void()> onTick) {
  return std::make_unique<VirtualTimerSource>(*this, std::move(onTick));
}

VirtualClock::Entry* VirtualClock::nextDue(std::int64_t until) const {
  Entry* next = nullptr;
  for (Entry* entry : entries_) {
    if (!entry->running || entry->due > until) continue;
    if (next == nullptr || entry->due < next->due) next = entry;
  }
  return next;
}

void VirtualClock::advance(std::int64_t ms) {
  const std::int64_t until = now_ + ms;
  while (Entry* const entry = nextDue(until)) {
    now_ = entry->due;
    entry->due += entry->interval;
    entry->onTick();
  }
  now_ = until;
}

}  // namespace platform
