// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

namespace platform {

// While one exists, no file opens for writing: a run that plays in data
// other players share (the installed data itself) must leave it as it was,
// whatever the process may write to.
class SavingOff {
 public:
  SavingOff();
  ~SavingOff();
  SavingOff(const SavingOff&) = delete;
  SavingOff& operator=(const SavingOff&) = delete;

  static bool active();
};

}  // namespace platform
