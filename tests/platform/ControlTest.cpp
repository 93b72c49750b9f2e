// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "ComboBox.h"
#include "Edit.h"
#include "FontRequests.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "Panel.h"
#include "TestPlatform.h"
#include "Widgets.h"

using platform::AnsiString;
using platform::Label;

namespace {

class ControlTest : public ::testing::Test {
 protected:
  TestPlatform test;
  platform::Form form{"Form1"};
  Label& label = *form.make<Label>("Label1", form);
};

// The game finds its letters by number many times a step; asked by stem and
// number, a form must answer what the whole name would find, whichever way
// the name's digits split, and only for a number written as decimal writes it.
TEST_F(ControlTest, ComponentFoundByStemAndNumberIsTheOneItsWholeNameFinds) {
  for (const char* const name :
       {"Label10", "Label01", "Label2", "Label2", "7", "Label2000", "Timer"})
    form.make<Label>(name, form);
  const struct {
    const char* stem;
    int number;
  } asked[] = {{"Label", 1},  {"Label", 10}, {"Label1", 0},   {"Label", 2},    {"Label", 0},
               {"Label", 01}, {"Label0", 1}, {"", 7},         {"Label", 2000}, {"Label200", 0},
               {"Timer", 0},  {"Label", -1}, {"Label", 1023}, {"Lab", 2},      {"Label", 3}};
  for (const auto& [stem, number] : asked) {
    SCOPED_TRACE(std::string(stem) + " " + std::to_string(number));
    EXPECT_EQ(form.FindComponent(stem, number),
              form.FindComponent(std::string(stem) + std::to_string(number)));
  }
  EXPECT_EQ(form.FindComponent("Label", 1), &label);
  EXPECT_NE(form.FindComponent("Label", 2), nullptr);
  EXPECT_EQ(form.FindComponent("Label0", 1)->name(), "Label01");
}

TEST_F(ControlTest, AutoSizeLabelTakesTheMeasuredSizeAtOnce) {
  test.measurer.setWidthForCaption("W", 129);
  test.measurer.setWidthForFont("Letters", 88);
  label.font().setSize(200);

  label.setCaption("W");
  EXPECT_EQ(label.width(), 129);
  EXPECT_EQ(label.height(), 200);

  label.setCaption("i");
  EXPECT_EQ(label.width(), 117);

  label.font().setName("Letters");
  EXPECT_EQ(label.width(), 88);

  label.setCaption("a\nb");
  EXPECT_EQ(label.height(), 400);
}

// A letter is made in one font and size and given another before the window
// shows; each step measured would look fonts up at sizes nobody sees.
TEST_F(ControlTest, LabelOfAHiddenFormMeasuresOnceWhenItsSizeIsRead) {
  test.measurer.setWidthForFont("Letters", 88);
  label.setBounds(-300, 8, 129, 200);
  label.font().setName("Mincho");
  label.font().setSize(200);
  label.setCaption("L");
  label.font().setName("Letters");
  EXPECT_EQ(test.measurer.measurements(), 0);

  EXPECT_EQ(label.width(), 88);
  EXPECT_EQ(label.height(), 200);
  EXPECT_EQ(label.left(), -300);
  EXPECT_EQ(test.measurer.measurements(), 1);
}

QWidget* onlyWidgetIn(const platform::Form& form) {
  const auto children =
      platform::widgetOf(form)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  return children.size() == 1 ? children.front() : nullptr;
}

// Nobody reads the size here: the showing itself must bring the widget up to
// date, and once shown every change takes effect at once, as before.
TEST_F(ControlTest, ShownLabelHasTheSizeOfItsLastCaptionAndFont) {
  test.measurer.setWidthForCaption("W", 129);
  label.setBounds(641, 8, 0, 0);
  label.setCaption("W");
  label.font().setSize(200);
  form.Show();
  QWidget* const widget = onlyWidgetIn(form);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->geometry(), QRect(641, 8, 129, 200));

  label.setCaption("i");
  EXPECT_EQ(widget->geometry(), QRect(641, 8, 117, 200));
  label.font().setSize(20);
  EXPECT_EQ(widget->geometry(), QRect(641, 8, 117, 20));
}

// What follows a caption change on a hidden form sees the size that change gave.
TEST_F(ControlTest, ChangesAfterAnUnreadCaptionStartFromItsSize) {
  test.measurer.setWidthForCaption("W", 129);
  struct Case {
    const char* what;
    std::function<void(Label&)> then;
    QRect expected;
  };
  const Case cases[] = {
      {"auto-size turned off",
       [](Label& l) {
         l.setAutoSize(false);
         l.setCaption("i");
       },
       QRect(0, 0, 129, 12)},
      {"moved", [](Label& l) { l.setLeft(5); }, QRect(5, 0, 129, 12)},
      {"lowered", [](Label& l) { l.setTop(7); }, QRect(0, 7, 129, 12)},
      {"narrowed", [](Label& l) { l.setWidth(40); }, QRect(0, 0, 40, 12)},
      {"flattened", [](Label& l) { l.setHeight(3); }, QRect(0, 0, 129, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Form hidden{"Form2"};
    Label& fresh = *hidden.make<Label>("Label1", hidden);
    fresh.setCaption("W");
    c.then(fresh);
    EXPECT_EQ(QRect(fresh.left(), fresh.top(), fresh.width(), fresh.height()), c.expected);
  }
}

// Measured on the open list itself: every row takes the item height, also
// after it changes between openings, and the list is no taller than the
// rows it shows, well short of the screen, with 42 items as the level list has.
TEST_F(ControlTest, OpenListRowsTakeTheItemHeight) {
  platform::ComboBox& box = *form.make<platform::ComboBox>("ComboBox1", form);
  box.setBounds(8, 5, 441, 24);
  box.font().setSize(16);
  for (int item = 0; item < 42; ++item) box.addItem("level " + std::to_string(item));
  form.Show();
  auto& list = static_cast<QComboBox&>(*platform::widgetOf(box));
  const int screenHeight = list.screen()->geometry().height();
  for (const int height : {16, 20, 16}) {
    SCOPED_TRACE(height);
    box.setItemHeight(height);
    list.showPopup();
    QWidget* const popup = list.view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    for (int row = 0; row < list.count(); ++row) {
      EXPECT_EQ(list.view()->visualRect(list.model()->index(row, 0)).height(), height)
          << "row " << row;
    }
    const int shown = std::min(list.count(), list.maxVisibleItems());
    const int frames = popup->height() - list.view()->viewport()->height();
    EXPECT_EQ(list.view()->viewport()->height(), shown * height);
    EXPECT_LE(frames, 8) << "popup " << popup->height() << " high for " << shown << " rows";
    EXPECT_LT(popup->height(), screenHeight / 2);
    list.hidePopup();
  }
}

TEST_F(ControlTest, FixedSizeLabelKeepsItsBounds) {
  label.setAutoSize(false);
  label.setBounds(112, 32, 30, 20);
  label.setCaption("12345");
  label.font().setSize(200);
  EXPECT_EQ(label.width(), 30);
  EXPECT_EQ(label.height(), 20);
}

TEST_F(ControlTest, CaptionEndsAtItsFirstByteZero) {
  test.measurer.setWidthForCaption("", 40);
  label.setCaption("x");
  label.setCaption(AnsiString("a\0b", 3));
  EXPECT_EQ(label.caption(), "a");
  label.setCaption(AnsiString(1, '\0'));
  EXPECT_EQ(label.caption(), "");
  EXPECT_EQ(label.width(), 40);
}

// Letters drift without bound; the game reads their positions back.
TEST_F(ControlTest, PositionsKeepTheirFull32Bits) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  label.setCaption("W");
  for (const std::int32_t left : {kMin + 5, -300 - 16 * 50'000'000, kMax}) {
    SCOPED_TRACE(left);
    label.setLeft(left);
    EXPECT_EQ(label.left(), left);
    EXPECT_EQ(label.width(), 117);
  }
  label.setTop(kMin);
  EXPECT_EQ(label.top(), kMin);

  label.setBounds(641, 8, 117, 200);
  EXPECT_EQ(platform::widgetOf(label)->geometry(), QRect(641, 8, 117, 200));
}

int pixelsOf(const QImage& image, const QColor& color) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == color ? 1 : 0;
  }
  return count;
}

// A typed letter turns red where it stands, and a label is loaded with its
// next letter in place; neither may keep showing what was drawn before.
TEST_F(ControlTest, LabelShowsItsTextInTheCurrentFontColour) {
  label.font().assign(platform::Font(platform::toAnsi("ＭＳ Ｐゴシック"), 40));
  label.setCaption(platform::toAnsi("■"));
  form.Show();
  const QImage black = platform::widgetOf(label)->grab().toImage();
  EXPECT_GT(pixelsOf(black, Qt::black), 100);

  label.font().setColor(platform::clRed);
  const QImage red = platform::widgetOf(label)->grab().toImage();
  EXPECT_EQ(pixelsOf(red, Qt::black), 0);
  EXPECT_EQ(pixelsOf(red, Qt::red), pixelsOf(black, Qt::black));

  label.setCaption(" ");
  EXPECT_EQ(pixelsOf(platform::widgetOf(label)->grab().toImage(), Qt::red), 0);
}

// Each face a start looks up costs it a font engine and, for a face the
// application never shows, its fallbacks too.
TEST_F(ControlTest, EditLaysItsLineOutOnlyInItsOwnFont) {
  const QString application = QApplication::font().family();
  form.font().assign(platform::Font(platform::toAnsi("ＭＳ Ｐゴシック"), 12));
  const QString own = platform::widgetOf(form)->font().family();
  ASSERT_NE(own, application);
  const FontRequests requests;
  auto& edit = *form.make<platform::Edit>("Edit1", form);
  edit.setText("5");
  form.Show();
  QCoreApplication::processEvents();
  EXPECT_FALSE(requests.asked(application)) << application.toStdString();
  EXPECT_TRUE(requests.asked(own));
  EXPECT_EQ(QApplication::font().family(), application);
}

TEST_F(ControlTest, CanvasGivesAWhiteBitmapOfTheSizeAtThatMoment) {
  platform::Panel& field = *form.make<platform::Panel>("Panel1", form);
  field.setBounds(0, 0, 641, 233);
  field.setColor(platform::clTeal);
  platform::Image& bar = *form.make<platform::Image>("Image1", field);
  bar.setBounds(10, 216, 113, 9);
  EXPECT_FALSE(bar.hasPicture());

  bar.canvas().MoveTo(0, 0);
  bar.setWidth(500);
  bar.canvas().MoveTo(0, 0);
  ASSERT_TRUE(bar.hasPicture());
  EXPECT_EQ(bar.pictureWidth(), 113);
  EXPECT_EQ(bar.pictureHeight(), 9);
  EXPECT_EQ(bar.pixel(112, 8), 0xFFFFFFu);

  // Drawn unstretched: beyond the bitmap the field shows through.
  const QImage shown = platform::widgetOf(field)->grab().toImage();
  EXPECT_EQ(shown.pixelColor(10 + 50, 220), QColor(Qt::white));
  EXPECT_EQ(shown.pixelColor(10 + 200, 220), QColor(0, 128, 128));
}

}  // namespace
