// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "GameFixture.h"

#include <cstdio>

#include "Convert.h"
#include "StageRules.h"

GameFixture::GameFixture() { folder.write("Text/.keep", ""); }

// This body runs before the members are destroyed, so the globals are already null when test and
// folder go.
GameFixture::~GameFixture() {
  // A stage left running keeps its text open past the forms that read it.
  TextStream.reset();
  Form1 = nullptr;
  Form2 = nullptr;
}

void GameFixture::writeAllTexts(const std::string& bytes) const {
  // Two digits with a leading zero: Text01.txt to Text57.txt.
  for (int n = 1; n <= 57; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "Text/Text%02d.txt", n);
    folder.write(name, bytes);
  }
}

void GameFixture::writeSettings(const std::string& bytes) const {
  folder.write("Text/datafile.dat", bytes);
}

void GameFixture::createWindow() {
  test.application.CreateForm(Form1);
  test.application.CreateForm(Form2);
}

void GameFixture::openWindow() {
  createWindow();
  Form1->Show();
}

bool GameFixture::closeWindow() {
  Form1->Close();
  return !Form1->visible();
}

void GameFixture::selectLevelIndex(int index) {
  Form1->ComboBox1->setItemIndex(index);
  Form1->ComboBox1Change(Form1);
}

void GameFixture::setSpeed(const std::string& text) { Form1->Edit1->setText(text); }

void GameFixture::startStage() { Form1->Button1->click(); }

// Draws count from zero, so text 1 queues 0.
void GameFixture::drawNext(int textNo) { test.random.queue(textNo - 1); }

// Calls the form's handler directly, whichever control has the focus.
void GameFixture::press(char key) {
  char delivered = key;
  Form1->OnKeyPress(Form1, delivered);
}

// Both edges count: in a panel 600 wide, a letter at left 599 can be typed, one at 600 not yet.
bool GameFixture::targetTypeable() const {
  const platform::Label& next = target();
  return RightEdge(next.left(), next.width()) >= 0 && next.left() < Form1->Panel1->width();
}

void GameFixture::typeTarget() { press(static_cast<char>(target().tag())); }

void GameFixture::playPerfectly(int steps) {
  for (int i = 0; i < steps; ++i) {
    // The clock moves first, then every letter within reach is typed, so one step may take
    // several. TargetNo equal to LoadNo means no placed letter is left.
    step();
    while (TargetNo != LoadNo && targetTypeable()) typeTarget();
  }
}

bool GameFixture::playUntil(const std::function<bool()>& done, int maxSteps) {
  // Checked before each step, so nothing moves if done() already holds, and once more after the
  // last. The default 2000 steps of 20 ms make 40 virtual seconds.
  for (int i = 0; i < maxSteps && !done(); ++i) playPerfectly(1);
  return done();
}

int GameFixture::misses() const { return platform::StrToInt(Form1->MissCounter->caption()); }

bool GameFixture::timersRunning() const {
  return Form1->Timer1->interval() == 20 && Form1->PrintTimer->interval() == 10 &&
         Form1->EraseTimer->interval() == 10 && Form1->Timer2->interval() == 1000;
}

// Not the opposite of timersRunning(), which compares intervals: one timer still running makes
// this false.
bool GameFixture::timersStopped() const {
  return !Form1->Timer1->running() && !Form1->PrintTimer->running() &&
         !Form1->EraseTimer->running() && !Form1->Timer2->running();
}

std::string GameFixture::lastMessageUtf8() const {
  // Empty when nothing was shown, since back() needs an element.
  return shown().empty() ? std::string() : platform::toUtf8(shown().back().text);
}

std::vector<std::string> GameFixture::soundsPlayed() const {
  // A copy, so sounds played later don't change it.
  return {test.sound.played().begin(), test.sound.played().end()};
}

std::string GameFixture::lastSound() const {
  return test.sound.played().empty() ? std::string() : test.sound.played().back();
}
