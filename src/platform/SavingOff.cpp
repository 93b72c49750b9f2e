// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "SavingOff.h"

#include <atomic>

namespace platform {
namespace {

// The one state of the switch: how many SavingOff objects there are.
std::atomic<int>& holders() {
  static std::atomic<int> count{0};
  return count;
}

}  // namespace

SavingOff::SavingOff() { ++holders(); }

SavingOff::~SavingOff() { --holders(); }

bool SavingOff::active() { return holders() > 0; }

}  // namespace platform
