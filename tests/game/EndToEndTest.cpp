// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QTest>

#include "GameFixture.h"
#include "Widgets.h"

namespace {

using Sounds = std::vector<std::string>;

// The real window fed through Qt's own key and mouse events; only time and
// the player's answers to boxes are scripted.
class EndToEnd : public GameFixture {
 protected:
  void SetUp() override {
    writeAllTexts("ab");
    openWindow();
    QApplication::setActiveWindow(platform::widgetOf(*Form1));
    platform::widgetOf(*Form1)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(platform::widgetOf(*Form1)));
  }

  QWidget* focused() const {
    QWidget* const widget = platform::widgetOf(*Form1)->focusWidget();
    return widget != nullptr ? widget : platform::widgetOf(*Form1);
  }
  void key(Qt::Key key) { QTest::keyClick(focused(), key); }
  // A key held down: the window system repeats its press without a release.
  void repeat(Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, true);
    QApplication::sendEvent(focused(), &press);
  }
  void type(char letter) { QTest::keyClick(focused(), letter); }
  void steps(int count) {
    for (int i = 0; i < count; ++i) step();
  }
};

TEST_F(EndToEnd, ShortStageFromEnterToTheLossMessage) {
  ASSERT_EQ(focused(), platform::widgetOf(*Form1->Button1));
  key(Qt::Key_Return);
  ASSERT_TRUE(timersRunning());
  EXPECT_TRUE(Form1->windowHasFocus());

  type('a');  // the first letter has not come in yet
  EXPECT_EQ(misses(), 1);
  step();
  type('a');
  EXPECT_EQ(TargetNo, 2);
  EXPECT_EQ(letter(1).font().color(), platform::clRed);
  key(Qt::Key_Return);  // with Start disabled, Enter is just a wrong letter
  EXPECT_EQ(misses(), 2);
  EXPECT_TRUE(timersRunning());

  steps(23);
  ASSERT_EQ(PrintNo, 2);
  step();
  type('b');
  EXPECT_EQ(TargetNo, 3);
  EXPECT_EQ(misses(), 2);

  // The third letter, placed after 48 steps, is let go and leaves 152 steps later.
  bool frozenWhileShown = false;
  test.responder.whileOpen = [&](const auto&) {
    frozenWhileShown = timersStopped() && letter(3).left() == 641 - 152 * 5;
  };
  steps(199 - 25);
  EXPECT_TRUE(shown().empty());
  step();
  EXPECT_EQ(lastMessageUtf8(), "そこまでぇ～。");
  EXPECT_TRUE(frozenWhileShown);
  EXPECT_EQ(soundsPlayed(), (Sounds{"Text\\pon.wav", "Text\\pon.wav", "Text\\Clear.wav"}));
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(letter(n).left(), -300) << n;
  const platform::Control* const controls[] = {Form1->Button1, Form1->ComboBox1, Form1->Edit1,
                                               Form1->Button2};
  for (const platform::Control* control : controls) {
    EXPECT_TRUE(control->enabled());
  }

  // The focus stays on the window: a letter is a miss, and a click starts again.
  EXPECT_TRUE(Form1->windowHasFocus());
  type('q');
  EXPECT_EQ(misses(), 3);
  QTest::mouseClick(platform::widgetOf(*Form1->Button1), Qt::LeftButton);
  EXPECT_TRUE(timersRunning());
  EXPECT_EQ(misses(), 0);
  EXPECT_EQ(letter(1).left(), 641);
  step();
  type('a');
  EXPECT_EQ(TargetNo, 2);
}

// The focused Start button hands the space to the key handler before it
// clicks on release, so the space is a miss the start then clears.
TEST_F(EndToEnd, SpaceOnTheFocusedStartButtonCountsAKeyThenStarts) {
  ASSERT_EQ(focused(), platform::widgetOf(*Form1->Button1));
  key(Qt::Key_Space);
  EXPECT_EQ(soundsPlayed(), Sounds{"Text\\pon.wav"});
  EXPECT_TRUE(timersRunning());
  EXPECT_EQ(misses(), 0);
}

// Between stages every character key on the focused Start button is a miss,
// Esc and Backspace included; only Enter and the space's release click it.
TEST_F(EndToEnd, CharacterKeysOnTheFocusedStartButtonAreMisses) {
  const struct {
    const char* name;
    Qt::Key key;
  } keys[] = {{"Esc", Qt::Key_Escape}, {"Backspace", Qt::Key_Backspace}, {"a", Qt::Key_A}};
  int expected = 0;
  for (const auto& pressed : keys) {
    SCOPED_TRACE(pressed.name);
    ASSERT_EQ(focused(), platform::widgetOf(*Form1->Button1));
    key(pressed.key);
    EXPECT_EQ(misses(), ++expected);
    EXPECT_EQ(lastSound(), "Text\\pon.wav");
    EXPECT_TRUE(timersStopped());
  }
}

// Held down, Enter clicks the enabled default button wherever the focus is;
// once the stage runs and Start is disabled, it arrives as the character 13.
TEST_F(EndToEnd, HeldEnterStartsTheStageThenCountsAsAKey) {
  const struct {
    const char* focus;
    bool onWindow;
  } focuses[] = {{"Start button", false}, {"window", true}};
  for (const auto& where : focuses) {
    SCOPED_TRACE(where.focus);
    if (where.onWindow) Form1->focusWindow();
    repeat(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(timersRunning());
    EXPECT_EQ(misses(), 0);
    repeat(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(misses(), 1);
    Form1->StopGame("end");
  }
}

}  // namespace
