// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>

#include "SoundOutput.h"

namespace platform {

// Plays one wave file at a time without waiting for it. A missing file gives
// the default beep; without a sound device nothing is heard and nothing is
// said. The sound library and the device are opened on the first sound, on a
// thread of their own, so neither start-up nor a stage ever waits for them.
class QtSound final : public SoundOutput {
 public:
  QtSound();
  // Every sound asked for before has reached the device (or found none);
  // the one playing is cut off without waiting for it to end.
  ~QtSound() override;
  void play(const AnsiString& fileName) override;

 private:
  class Player;
  std::unique_ptr<Player> player_;
};

}  // namespace platform
