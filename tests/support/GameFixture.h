// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Quorrel_Unit.h"
#include "TempFolder.h"
#include "TestPlatform.h"
#include "WinDialog_Unit.h"

// The whole game in a fresh folder of its own, on the virtual clock, with
// every letter 117 pixels wide unless a test says otherwise.
class GameFixture : public ::testing::Test {
 protected:
  GameFixture();
  ~GameFixture() override;

  // Every practice text gets the same bytes, so whichever is drawn is known.
  void writeAllTexts(const std::string& bytes) const;
  void writeSettings(const std::string& bytes) const;

  // Creates both forms as start-up does, leaving the main window hidden.
  void createWindow();
  // Creates both forms and shows the main window, which loads the settings.
  void openWindow();
  // Closes the main window the way its close box does; true when it went.
  bool closeWindow();
  void selectLevelIndex(int index);
  void setSpeed(const std::string& text);
  // Clicks Start; the stage runs from here on the virtual clock.
  void startStage();
  // Makes the next start draw text n first.
  void drawNext(int textNo);
  void advance(std::int64_t ms) { test.clock.advance(ms); }
  void press(char key);
  // One motion step and the feeding and loss checks that follow it.
  void step() { advance(20); }
  // Whether the next letter to type would be hit by its own key now.
  bool targetTypeable() const;
  void typeTarget();
  // Steps the stage, typing each placed letter as soon as it can be hit.
  void playPerfectly(int steps);
  // Plays on until done() holds, for at most maxSteps steps; false if it never did.
  bool playUntil(const std::function<bool()>& done, int maxSteps = 2000);

  platform::Label& letter(int n) const { return *Form1->LetterLabel(n); }
  platform::Label& target() const { return letter(TargetNo); }
  int misses() const;
  bool timersRunning() const;
  bool timersStopped() const;
  const std::vector<platform::ScriptedResponder::Shown>& shown() const {
    return test.responder.shown();
  }
  std::string lastMessageUtf8() const;
  std::vector<std::string> soundsPlayed() const;
  std::string lastSound() const;

  TempFolder folder;
  TestPlatform test;
};
