#pragma once

#include <gtest/gtest.h>

#include <string>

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

  // Creates both forms and shows the main window, which loads the settings.
  void openWindow();
  void selectLevelIndex(int index);
  void setSpeed(const std::string& text);
  // Clicks Start; the stage runs from here on the virtual clock.
  void startStage();
  void advance(std::int64_t ms) { test.clock.advance(ms); }
  void press(char key);
  // One motion step and the feeding and loss checks that follow it.
  void step() { advance(20); }

  platform::Label& letter(int n) const { return *Form1->LetterLabel(n); }
  int misses() const;
  bool timersRunning() const;
  bool timersStopped() const;
  const std::vector<platform::ScriptedResponder::Shown>& shown() const {
    return test.responder.shown();
  }
  std::string lastMessageUtf8() const;

  TempFolder folder;
  TestPlatform test;
};
