#include "GameFixture.h"

#include <cstdio>

#include "Convert.h"

GameFixture::GameFixture() {
  folder.write("Text/.keep", "");
}

GameFixture::~GameFixture() {
  Form1 = nullptr;
  Form2 = nullptr;
}

void GameFixture::writeAllTexts(const std::string& bytes) const {
  for (int n = 1; n <= 57; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "Text/Text%02d.txt", n);
    folder.write(name, bytes);
  }
}

void GameFixture::writeSettings(const std::string& bytes) const {
  folder.write("Text/datafile.dat", bytes);
}

void GameFixture::openWindow() {
  test.application.CreateForm(Form1);
  test.application.CreateForm(Form2);
  Form1->Show();
}

void GameFixture::selectLevelIndex(int index) {
  Form1->ComboBox1->setItemIndex(index);
  Form1->ComboBox1Change(Form1);
}

void GameFixture::setSpeed(const std::string& text) { Form1->Edit1->setText(text); }

void GameFixture::startStage() { Form1->Button1->click(); }

void GameFixture::press(char key) {
  char delivered = key;
  Form1->OnKeyPress(Form1, delivered);
}

int GameFixture::misses() const { return platform::StrToInt(Form1->MissCounter->caption()); }

bool GameFixture::timersRunning() const {
  return Form1->Timer1->interval() == 20 && Form1->PrintTimer->interval() == 10 &&
         Form1->EraseTimer->interval() == 10 && Form1->Timer2->interval() == 1000;
}

bool GameFixture::timersStopped() const {
  return !Form1->Timer1->running() && !Form1->PrintTimer->running() &&
         !Form1->EraseTimer->running() && !Form1->Timer2->running();
}

std::string GameFixture::lastMessageUtf8() const {
  return shown().empty() ? std::string() : platform::toUtf8(shown().back().text);
}
