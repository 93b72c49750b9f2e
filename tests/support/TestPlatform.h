// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Application.h"
#include "FixedMeasurer.h"
#include "RecordingSound.h"
#include "ScriptedResponder.h"
#include "VirtualClock.h"

// The deterministic stand-ins for time, text widths, the player's answers and
// the loudspeaker, wired into one application object.
struct TestPlatform {
  platform::VirtualClock clock;
  platform::FixedMeasurer measurer{117};
  platform::ScriptedResponder responder;
  platform::RecordingSound sound;
  platform::Application application{platform::Services{clock, measurer, responder, sound}};

  TestPlatform() { application.setTitle("Brellik"); }
};
