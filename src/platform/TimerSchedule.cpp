// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "TimerSchedule.h"

#include <algorithm>
#include <utility>

namespace platform {

struct TimerSchedule::Entry {
  TimerSchedule* schedule;  // null once the schedule is gone
  std::function<void()> onTick;
  int interval = 0;
  Moment start = 0;
  Moment due = 0;
  bool running = false;
};

namespace {

// The first of the timer's own ticks that lies after `now`; the ticks before
// it that a late pass missed are not made up.
TimerSchedule::Moment firstTickAfter(TimerSchedule::Moment start, int interval,
                                     TimerSchedule::Moment now) {
  return start + ((now - start) / interval + 1) * interval;
}

// Leaves a pass however its handlers leave it, also by an exception.
class PassScope {
 public:
  PassScope(std::optional<TimerSchedule::Moment>& passMoment, TimerSchedule::Moment now)
      : passMoment_(passMoment) {
    passMoment_ = now;
  }
  ~PassScope() { passMoment_.reset(); }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;

 private:
  std::optional<TimerSchedule::Moment>& passMoment_;
};

}  // namespace

class ScheduledTimer final : public TimerSource {
 public:
  ScheduledTimer(TimerSchedule& schedule, std::function<void()> onTick)
      : entry_{&schedule, std::move(onTick)} {
    schedule.entries_.push_back(&entry_);
  }
  ~ScheduledTimer() override {
    if (entry_.schedule) entry_.schedule->remove(entry_);
  }
  ScheduledTimer(const ScheduledTimer&) = delete;
  ScheduledTimer& operator=(const ScheduledTimer&) = delete;

  void start(int intervalMs) override {
    if (entry_.schedule) entry_.schedule->start(entry_, intervalMs);
  }
  void stop() override {
    if (entry_.schedule) entry_.schedule->stop(entry_);
  }

 private:
  TimerSchedule::Entry entry_;
};

TimerSchedule::TimerSchedule(std::function<Moment()> now, std::function<void()> changed)
    : now_(std::move(now)), changed_(std::move(changed)) {}

TimerSchedule::~TimerSchedule() {
  for (Entry* const entry : entries_) entry->schedule = nullptr;
}

std::unique_ptr<TimerSource> TimerSchedule::createTimer(std::function<void()> onTick) {
  return std::make_unique<ScheduledTimer>(*this, std::move(onTick));
}

std::optional<TimerSchedule::Moment> TimerSchedule::nextDue() const {
  std::optional<Moment> earliest;
  for (const Entry* const entry : entries_) {
    if (entry->running && (!earliest || entry->due < *earliest)) earliest = entry->due;
  }
  return earliest;
}

void TimerSchedule::runPass(Moment now) {
  if (inPass()) return;
  const PassScope pass(passMoment_, now);
  while (Entry* const entry = nextToFire(now)) {
    entry->due = firstTickAfter(entry->start, entry->interval, now);
    // A copy, since the handler may destroy its own timer.
    const std::function<void()> onTick = entry->onTick;
    onTick();
  }
}

// The first due timer in creation order. Whatever fired in this pass, or
// was started in it, is due after the pass's moment, so none fires twice.
TimerSchedule::Entry* TimerSchedule::nextToFire(Moment now) const {
  const auto due = std::ranges::find_if(
      entries_, [now](const Entry* entry) { return entry->running && entry->due <= now; });
  return due == entries_.end() ? nullptr : *due;
}

void TimerSchedule::start(Entry& entry, int intervalMs) {
  if (intervalMs <= 0) {
    stop(entry);
    return;
  }
  entry.interval = intervalMs;
  entry.start = passMoment_ ? *passMoment_ : now_();
  entry.due = entry.start + intervalMs;
  entry.running = true;
  tellChanged();
}

void TimerSchedule::stop(Entry& entry) {
  entry.running = false;
  tellChanged();
}

void TimerSchedule::remove(const Entry& entry) {
  std::erase(entries_, &entry);
  tellChanged();
}

// Inside a pass the clock asks for the next due moment once the pass is over.
void TimerSchedule::tellChanged() const {
  if (changed_ && !inPass()) changed_();
}

}  // namespace platform
