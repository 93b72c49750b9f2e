// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Clock.h"
#include "Random.h"
#include "Responder.h"
#include "SoundOutput.h"
#include "TextMeasurer.h"

namespace platform {

// The things that differ between the real game and a deterministic test.
struct Services {
  Clock& clock;
  RandomSource& random;
  TextMeasurer& measurer;
  Responder& responder;
  SoundOutput& sound;
};

}  // namespace platform
