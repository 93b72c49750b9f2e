// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <map>
#include <memory>

#include "SoundOutput.h"

class QSoundEffect;

namespace platform {

// Plays one wave file at a time without waiting for it. A missing file gives
// the default beep; without a sound device nothing is heard and nothing fails.
class QtSound final : public SoundOutput {
 public:
  QtSound();
  ~QtSound() override;
  void play(const AnsiString& fileName) override;

 private:
  QSoundEffect& effectFor(const QString& path);

  std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
};

}  // namespace platform
