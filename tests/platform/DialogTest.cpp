// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DialogForm.h"
#include "TestPlatform.h"
#include "Widgets.h"

namespace {

struct Answer {
  const char* name;
  std::function<void(DialogForm&)> give;
  int result;
};

void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }

void pressOnFocus(DialogForm& dialog, Qt::Key key) {
  QWidget* const focused = platform::widgetOf(dialog)->focusWidget();
  QTest::keyClick(focused != nullptr ? focused : platform::widgetOf(dialog), key);
}

void pressEnter(DialogForm& dialog) { pressOnFocus(dialog, Qt::Key_Return); }
void pressEscape(DialogForm& dialog) { pressOnFocus(dialog, Qt::Key_Escape); }
void closeBox(DialogForm& dialog) { platform::widgetOf(dialog)->close(); }
void tabThenEnter(DialogForm& dialog) {
  pressOnFocus(dialog, Qt::Key_Tab);
  pressEnter(dialog);
}

// The answer waits in the event queue until the modal run has begun; a run
// that does not end on it is ended with a result no button gives.
int runModal(DialogForm& dialog, const std::function<void(DialogForm&)>& give) {
  QTimer::singleShot(0, platform::widgetOf(dialog), [&dialog, &give] { give(dialog); });
  QTimer::singleShot(5000, platform::widgetOf(dialog), [&dialog] { dialog.setModalResult(99); });
  return platform::runModal(dialog);
}

class DialogTest : public ::testing::Test {
 protected:
  const std::vector<platform::ScriptedResponder::Shown>& shown() const {
    return test.responder.shown();
  }

  TestPlatform test;
  DialogForm dialog;
};

class ModalAnswerTest : public DialogTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(ModalAnswerTest, EndsTheRunWithItsResult) {
  EXPECT_EQ(runModal(dialog, GetParam().give), GetParam().result);
  EXPECT_FALSE(dialog.visible());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ModalAnswerTest,
    ::testing::Values(Answer{"Enter", pressEnter, 1}, Answer{"Escape", pressEscape, 2},
                      Answer{"CloseBox", closeBox, 2}, Answer{"EnterAfterTab", tabThenEnter, 2}),
    [](const ::testing::TestParamInfo<Answer>& answer) { return std::string(answer.param.name); });

// The dialog comes back after every cleared stage; each time Enter must mean
// the default answer again, wherever the focus was left the time before.
TEST_F(DialogTest, EveryModalRunStartsOnTheDefaultButton) {
  EXPECT_EQ(runModal(dialog, tabThenEnter), 2);
  EXPECT_EQ(runModal(dialog, pressEnter), 1);
  EXPECT_EQ(dialog.shows, 2);
}

TEST_F(DialogTest, ErrorFromAClickIsShownAndTheProgramGoesOn) {
  dialog.help->OnClick = [](platform::Object*) { throw platform::Exception("boom"); };
  dialog.Show();
  QTest::mouseClick(platform::widgetOf(*dialog.help), Qt::LeftButton);
  QTest::mouseClick(platform::widgetOf(*dialog.help), Qt::LeftButton);
  QTest::mouseClick(platform::widgetOf(*dialog.cancel), Qt::LeftButton);

  ASSERT_EQ(shown().size(), 2u);
  EXPECT_EQ(shown()[1].kind, platform::ScriptedResponder::Shown::Kind::Error);
  EXPECT_EQ(shown()[1].title, "Brellik");
  EXPECT_EQ(shown()[1].text, "boom.");
  EXPECT_EQ(dialog.events, std::vector<std::string>{"cancel click"});
}

// The main window writes its settings on close; when that fails the window
// stays open so the player can put it right.
TEST_F(DialogTest, ErrorFromOnCloseAbandonsTheClose) {
  int closed = 0;
  dialog.setOnClosed([&] { ++closed; });
  dialog.OnClose = [](platform::Object*, platform::CloseAction&) {
    throw platform::EConvertError("bad");
  };
  dialog.Show();
  dialog.Close();
  EXPECT_TRUE(dialog.visible());
  EXPECT_EQ(closed, 0);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, "bad.");

  dialog.OnClose = [](platform::Object*, platform::CloseAction& action) {
    action = platform::CloseAction::None;
  };
  dialog.Close();
  EXPECT_TRUE(dialog.visible());

  dialog.OnClose = nullptr;
  dialog.Close();
  EXPECT_FALSE(dialog.visible());
  EXPECT_EQ(closed, 1);
}

}  // namespace
