// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <limits>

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
