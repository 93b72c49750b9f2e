// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Sound.h"

#include "Application.h"

namespace platform {

bool sndPlaySound(const char* fileName) {
  application().services().sound.play(fileName);
  return true;
}

}  // namespace platform
