// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <thread>

#include "SoundOutput.h"

namespace platform {

// Plays one wave file at a time through ALSA without waiting for it. A
// missing file gives the default beep; a file that is there but no wave this
// player takes (a folder, a FIFO, a device, one past its size) is silence;
// without a sound device nothing is heard and nothing is said. The sound
// library and the device are opened on the first sound, on a thread of their
// own, so neither start-up nor a stage ever waits for them.
class AlsaSound final : public SoundOutput {
 public:
  AlsaSound();
  // The sound playing is cut off without waiting for it to end, and the
  // device is closed. Returns within a fraction of a second whatever the
  // device does (see the .cpp): a sound still on its way to a device that
  // is slow to take it may then never reach it.
  ~AlsaSound() override;
  AlsaSound(const AlsaSound&) = delete;
  AlsaSound& operator=(const AlsaSound&) = delete;

  void play(const AnsiString& fileName) override;
  // Every sound asked for so far has been handed to the device, or found to
  // be silence.
  bool caughtUp() const;

 private:
  class Player;
  // Shared with the player's thread, which may outlive this object.
  std::shared_ptr<Player> player_;
  std::thread thread_;
};

}  // namespace platform
