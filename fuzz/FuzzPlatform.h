// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Application.h"
#include "FixedMeasurer.h"
#include "RecordingSound.h"
#include "ScriptedRandom.h"
#include "ScriptedResponder.h"
#include "VirtualClock.h"

// What every fuzz target runs on: Qt on its offscreen platform, the
// deterministic stand-ins for time, widths, answers and sound, and a scratch
// current folder of its own (in memory where the machine has /dev/shm, since
// every save reaches for the disk). Made once a process, on first use.
class FuzzPlatform {
 public:
  static FuzzPlatform& get();
  FuzzPlatform(const FuzzPlatform&) = delete;
  FuzzPlatform& operator=(const FuzzPlatform&) = delete;

  void write(const std::string& relative, std::string_view bytes) const;
  std::string read(const std::string& relative) const;
  // Ends an input: forgets what it showed and played, so time and memory stay flat.
  void forget();

  platform::VirtualClock clock;
  platform::ScriptedRandom random;
  platform::FixedMeasurer measurer{117};
  platform::ScriptedResponder responder;
  platform::RecordingSound sound;

 private:
  FuzzPlatform();

  std::unique_ptr<QApplication> qt_;
  std::unique_ptr<platform::Application> application_;
  std::filesystem::path folder_;
};

// A property that does not hold: printed, then the process aborts, which
// libFuzzer reports as a finding with the input that caused it.
[[noreturn]] void propertyFailed(const char* property, const std::string& detail);

#define FUZZ_CHECK(condition, detail) ((condition) ? void() : propertyFailed(#condition, (detail)))
