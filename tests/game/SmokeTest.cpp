// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "GameFixture.h"

// Opens the window, starts a stage and lets it run untouched until the game reports that it is
// lost.
class Smoke : public GameFixture {};

TEST_F(Smoke, WindowOpensAtLevelOne) {
  writeAllTexts("abc");
  openWindow();
  EXPECT_EQ(Form1->ComboBox1->itemIndex(), 2);
  EXPECT_EQ(Form1->Edit1->text(), "5");
  startStage();
  EXPECT_TRUE(timersRunning());
  advance(5000);
  EXPECT_EQ(lastMessageUtf8(), "そこまでぇ～。");
}
