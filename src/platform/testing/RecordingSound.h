// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

#include "SoundOutput.h"

namespace platform {

// Stands in for a sound output in tests: nothing is heard, and the file names asked for are kept
// in order, repeats included, until clear().
class RecordingSound final : public SoundOutput {
 public:
  void play(const AnsiString& fileName) override { played_.push_back(fileName); }
  const std::vector<AnsiString>& played() const { return played_; }
  void clear() { played_.clear(); }

 private:
  std::vector<AnsiString> played_;
};

}  // namespace platform
