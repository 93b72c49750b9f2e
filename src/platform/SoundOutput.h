// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include "AnsiString.h"

namespace platform {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // fileName is the game's own relative path, backslashes and all.
  virtual void play(const AnsiString& fileName) = 0;
};

}  // namespace platform
