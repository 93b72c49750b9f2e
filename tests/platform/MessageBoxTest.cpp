// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>
#include <string>

#include "AnsiString.h"
#include "QtResponder.h"
#include "WrappedText.h"

namespace {

using platform::toAnsi;

// What the player reads in an open box, taken while it is on the screen.
struct SeenBox {
  QString title;
  QRect frame;
  QSize textSize;
  int lines = 0;
  int lineSpacing = 0;
  int oneLineWidth = 0;
  int icons = 0;
  QStringList buttons;
};

SeenBox look(QWidget& box) {
  SeenBox seen;
  seen.title = box.windowTitle();
  seen.frame = box.geometry();
  if (const auto* const text = box.findChild<platform::WrappedText*>()) {
    seen.textSize = text->size();
    seen.lines = text->lineCount();
    const QFontMetrics metrics(text->font());
    seen.lineSpacing = metrics.lineSpacing();
    seen.oneLineWidth = metrics.horizontalAdvance(text->text());
  }
  for (const QLabel* const label : box.findChildren<QLabel*>()) {
    if (!label->pixmap().isNull()) ++seen.icons;
  }
  for (const QPushButton* const button : box.findChildren<QPushButton*>()) {
    seen.buttons << button->text();
  }
  return seen;
}

std::string describe(const SeenBox& seen) {
  return QStringLiteral("seen: %1 line(s), text %2 x %3, box %4 x %5, the text on one line %6 wide")
      .arg(seen.lines)
      .arg(seen.textSize.width())
      .arg(seen.textSize.height())
      .arg(seen.frame.width())
      .arg(seen.frame.height())
      .arg(seen.oneLineWidth)
      .toStdString();
}

// Opens the box the way the game does, looks at it once it is exposed, and
// presses its OK; a box that does not close on that is closed after a while.
SeenBox openAndLook(const std::function<void()>& open) {
  SeenBox seen;
  QTimer::singleShot(0, [&seen] {
    QWidget* const box = QApplication::activeModalWidget();
    if (box == nullptr) return;
    if (QTest::qWaitForWindowExposed(box)) seen = look(*box);
    if (auto* const ok = box->findChild<QPushButton*>()) ok->click();
  });
  QTimer::singleShot(10000, [] {
    if (QWidget* const box = QApplication::activeModalWidget()) box->close();
  });
  open();
  return seen;
}

enum class Kind { Message, Error };

struct BoxCase {
  const char* name;
  Kind kind;
  std::string text;  // UTF-8
  bool fitsOnOneLine;
};

void PrintTo(const BoxCase& box, std::ostream* out) { *out << box.name; }

std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class MessageBoxTest : public ::testing::TestWithParam<BoxCase> {};

// Half the screen is the only width the text is wrapped at: a short
// message stands on one line, a long one fills lines up to that width, and
// the box takes the size of what it holds.
TEST_P(MessageBoxTest, WrapsOnlyAtHalfTheScreenWidth) {
  const BoxCase& box = GetParam();
  platform::QtResponder responder;
  const SeenBox seen = openAndLook([&] {
    if (box.kind == Kind::Message) {
      responder.showMessage("Brellik", toAnsi(box.text));
    } else {
      responder.showError("Brellik", toAnsi(box.text));
    }
  });
  const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;

  ASSERT_GT(seen.lines, 0) << "no box with a message came up";
  SCOPED_TRACE(describe(seen));
  EXPECT_EQ(seen.title, QStringLiteral("Brellik"));
  EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
  EXPECT_EQ(seen.icons, box.kind == Kind::Error ? 1 : 0);
  EXPECT_LE(seen.textSize.width(), half);
  EXPECT_GE(seen.textSize.height(), seen.lines * seen.lineSpacing - seen.lines);
  if (box.fitsOnOneLine) {
    EXPECT_EQ(seen.lines, 1);
    EXPECT_NEAR(seen.textSize.width(), seen.oneLineWidth, 1);
    EXPECT_LT(seen.frame.width(), half);
  } else {
    EXPECT_GE(seen.lines, 2);
    EXPECT_GT(seen.textSize.width(), half * 3 / 4) << "wrapped before half the screen width";
  }
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_TRUE(screen.contains(seen.frame)) << "box out of the screen";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MessageBoxTest,
    ::testing::Values(
        BoxCase{"LevelZeroTimeUp", Kind::Message, "６０秒経過！おめでと～。", true},
        BoxCase{"AllClear", Kind::Message, "オールクリアー！おめでと～。", true},
        BoxCase{"MissingText", Kind::Message, "Text\\Text25.txtが見つかりません", true},
        BoxCase{"NotAnInteger", Kind::Error, "'5a' は整数ではありません.", true},
        BoxCase{"LongJapanese", Kind::Message, repeated("ステージクリアー！おめでと～。", 8),
                false},
        BoxCase{"LongWords", Kind::Message, repeated("the letters drift left ", 12), false},
        BoxCase{"LongUnbrokenInput", Kind::Error,
                "'" + repeated("x", 200) + "' は整数ではありません.", false}),
    [](const ::testing::TestParamInfo<BoxCase>& box) { return std::string(box.param.name); });

}  // namespace
