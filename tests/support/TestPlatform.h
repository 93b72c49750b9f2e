// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Application.h"
#include "FixedMeasurer.h"
#include "RecordingSound.h"
#include "ScriptedRandom.h"
#include "ScriptedResponder.h"
#include "VirtualClock.h"

// The deterministic stand-ins for time, chance, text widths, the player's
// answers and the loudspeaker, wired into one application object.
struct TestPlatform {
  platform::VirtualClock clock;
  platform::ScriptedRandom random;
  platform::FixedMeasurer measurer{117};
  platform::ScriptedResponder responder;
  platform::RecordingSound sound;
  platform::Application application{platform::Services{clock, random, measurer, responder, sound}};

  TestPlatform() { application.setTitle("Brellik"); }
};
