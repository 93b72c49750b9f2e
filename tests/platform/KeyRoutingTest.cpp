// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "DialogForm.h"
#include "TestPlatform.h"
#include "Widgets.h"

using platform::AnsiString;

namespace {

using Events = std::vector<std::string>;

// Shows the dialog and makes it active before each test, then sends keys the way a window system
// would, to the widget with the focus. What arrived is read from the dialog's events and formKeys.
class KeyRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog.Show();
    platform::widgetOf(dialog)->activateWindow();
    // A failed ASSERT in SetUp keeps the test body from running with the focus unsettled.
    ASSERT_TRUE(QTest::qWaitForWindowActive(platform::widgetOf(dialog)));
  }

  // The window system hands a key to the focused widget, which passes on
  // whatever it does not take itself.
  QWidget* focused() const {
    // Null means no child has the focus, and the window itself takes the keys.
    QWidget* const widget = platform::widgetOf(dialog)->focusWidget();
    return widget != nullptr ? widget : platform::widgetOf(dialog);
  }
  void press(Qt::Key key) { QTest::keyClick(focused(), key); }
  void type(const char* text) { QTest::keyClicks(focused(), text); }
  // Text from an input method comes as one commit, not as key presses. sendEvent() delivers it
  // before returning, so the event can live on the stack.
  void commit(const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(focused(), &event);
  }

  TestPlatform test;
  DialogForm dialog;
};

struct Routing {
  const char* focus;
  Qt::Key key;
  Events events;
};

// The cast is unchecked, so the name must be "window" or that of a control made in DialogForm.
QWidget* widgetNamed(DialogForm& dialog, const std::string& name) {
  if (name == "window") return platform::widgetOf(dialog);
  return platform::widgetOf(*static_cast<platform::Control*>(dialog.FindComponent(name)));
}

TEST_F(KeyRoutingTest, EnterAndEscapePressTheButtonTheFocusCallsFor) {
  // With Return a focused button presses itself, while the window and the input controls fall back
  // on ok. Escape presses cancel wherever the focus is.
  const Routing routings[] = {
      {"window", Qt::Key_Return, {"ok click"}},     {"window", Qt::Key_Enter, {"ok click"}},
      {"edit", Qt::Key_Return, {"ok click"}},       {"list", Qt::Key_Return, {"ok click"}},
      {"ok", Qt::Key_Return, {"ok click"}},         {"help", Qt::Key_Return, {"help click"}},
      {"cancel", Qt::Key_Return, {"cancel click"}}, {"window", Qt::Key_Escape, {"cancel click"}},
      {"help", Qt::Key_Escape, {"cancel click"}},   {"edit", Qt::Key_Escape, {"cancel click"}},
  };
  for (const Routing& routing : routings) {
    SCOPED_TRACE(std::string(routing.focus) + " key " + std::to_string(routing.key));
    // Only events is cleared; formKeys must stay empty through all rows, so a key leaking to the
    // form in one fails there and in those after it.
    dialog.events.clear();
    widgetNamed(dialog, routing.focus)->setFocus();
    press(routing.key);
    EXPECT_EQ(dialog.events, routing.events);
    EXPECT_EQ(dialog.formKeys, "");
  }
}

TEST_F(KeyRoutingTest, WindowWithTheFocusGetsTypedBytes) {
  dialog.focusWindow();
  type("aZ1 ");
  commit(QStringLiteral("あ"));
  // The form gets the letter as its two Shift_JIS bytes, one key press for each.
  EXPECT_EQ(dialog.formKeys, "aZ1 \x82\xa0");
  EXPECT_EQ(dialog.events, Events{});
}

TEST_F(KeyRoutingTest, KeysTypedIntoInputControlsStayThere) {
  platform::widgetOf(*dialog.edit)->setFocus();
  type("12");
  commit(QStringLiteral("３"));
  EXPECT_EQ(static_cast<QLineEdit*>(platform::widgetOf(*dialog.edit))->text(),
            QStringLiteral("12３"));

  platform::widgetOf(*dialog.list)->setFocus();
  type("t");
  // "two" is the first item starting with t, at index 1.
  EXPECT_EQ(dialog.list->itemIndex(), 1);

  EXPECT_EQ(dialog.formKeys, "");
  EXPECT_EQ(dialog.events, (Events{"edit change", "edit change", "edit change", "list change"}));
}

TEST_F(KeyRoutingTest, FocusedButtonTakesItsKeysAndClicksOnSpaceRelease) {
  platform::widgetOf(*dialog.help)->setFocus();
  type("a");
  press(Qt::Key_Space);
  // The space is reported as a key, 32, before the release makes it a click.
  EXPECT_EQ(dialog.events, (Events{"help key 97", "help key 32", "help click"}));
  EXPECT_EQ(dialog.formKeys, "");
}

// Starting a stage disables the focused Start button; the letters typed next
// must reach the window, and Enter too, since the default button is off.
TEST_F(KeyRoutingTest, DisablingTheFocusedButtonHandsTheKeysToTheWindow) {
  platform::widgetOf(*dialog.ok)->setFocus();
  dialog.ok->setEnabled(false);
  type("a");
  press(Qt::Key_Return);
  // Enter reaches the form as a carriage return.
  EXPECT_EQ(dialog.formKeys, "a\r");
  EXPECT_EQ(dialog.events, Events{});
}

TEST_F(KeyRoutingTest, TabIsNeverAKey) {
  platform::Form bare("Bare");
  AnsiString keys;
  bare.OnKeyPress = [&](platform::Object*, char& key) { keys += key; };
  bare.Show();
  QTest::keyClicks(platform::widgetOf(bare), "a\tb");
  EXPECT_EQ(keys, "ab");
}

TEST_F(KeyRoutingTest, ListChangesOnlyOnThePlayersPick) {
  dialog.list->setItemIndex(2);
  EXPECT_EQ(dialog.list->itemIndex(), 2);
  // The three items have indexes 0 to 2; anything outside, above or below, leaves none selected.
  dialog.list->setItemIndex(3);
  EXPECT_EQ(dialog.list->itemIndex(), -1);
  dialog.list->setItemIndex(-7);
  EXPECT_EQ(dialog.list->itemIndex(), -1);
  // Starts the list on "one", so that Down below picks index 1.
  dialog.list->setItemIndex(0);
  EXPECT_EQ(dialog.events, Events{});

  platform::widgetOf(*dialog.list)->setFocus();
  press(Qt::Key_Down);
  EXPECT_EQ(dialog.list->itemIndex(), 1);
  EXPECT_EQ(dialog.events, Events{"list change"});
}

TEST_F(KeyRoutingTest, EditChangesWhenCodeSetsItsText) {
  dialog.edit->setText("5");
  dialog.edit->setText(platform::toAnsi("１２"));
  EXPECT_EQ(dialog.edit->text(), platform::toAnsi("１２"));
  // Unlike the list, the edit reports each text set from code, once per call.
  EXPECT_EQ(dialog.events, (Events{"edit change", "edit change"}));
}

}  // namespace
