// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// Where a picture's ink lies decides which pixels a step paints afresh, so
// it must hold every pixel that is not the label's colour, and no more.

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>
#include <string>

#include "Form.h"
#include "Label.h"
#include "LabelPicture.h"
#include "Panel.h"
#include "QtFonts.h"
#include "TestPlatform.h"

using platform::Label;
using platform::LabelPicture;
using platform::toAnsi;

namespace {

// Every pixel of the picture looked at, in the label's own pixels.
QRect everyInkPixel(const QImage& drawn, platform::Color background) {
  const QImage picture = drawn.convertToFormat(QImage::Format_RGB32);
  const QRgb bare = platform::toQColor(background).rgb();
  QRect ink;
  const qreal ratio = drawn.devicePixelRatio();
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) == bare) continue;
      const QPoint own(static_cast<int>(std::floor(x / ratio)),
                       static_cast<int>(std::floor(y / ratio)));
      ink |= QRect(own, QSize(1, 1));
    }
  }
  return ink;
}

struct Look {
  const char* face;
  int size;
  const char* caption;
  platform::Color color;
  bool inField;  // on the field's teal, or on the form's white
  Label::Alignment alignment;
  QSize bounds;
};

// Letters of the field, glyphs narrowed to fit and one that meets both sides, lines of a caption
// right-aligned, and nothing to show at all.
constexpr const char* kBrush = "HG正楷書体-PRO";
constexpr const char* kGothic = "ＭＳ Ｐゴシック";
constexpr Label::Alignment kLeft = Label::Alignment::Left;
constexpr Label::Alignment kRight = Label::Alignment::Right;
const Look kLooks[] = {
    {kBrush, 200, "W", platform::clBlack, true, kLeft, {190, 200}},
    {kBrush, 200, "i", platform::clRed, true, kLeft, {80, 200}},
    {kBrush, 200, "g", platform::clBlack, false, kLeft, {60, 150}},
    {kGothic, 200, "■", platform::clBlack, true, kLeft, {50, 200}},
    {kGothic, 200, "■", platform::clRed, true, kRight, {50, 200}},
    {kGothic, 200, "─", platform::clRed, true, kLeft, {200, 200}},
    {kGothic, 20, "12\r\n345", platform::clBlack, false, kRight, {90, 40}},
    {kGothic, 20, "", platform::clBlack, false, kLeft, {50, 20}},
};

TEST(LabelPictureInk, HoldsEveryPixelNotOfTheLabelsColour) {
  TestPlatform test;
  platform::Form form{"Form1"};
  form.setColor(platform::clWhite);
  platform::Panel& field = *form.make<platform::Panel>("Panel1", form);
  field.setColor(platform::clTeal);
  Label& onForm = *form.make<Label>("Label1", form);
  Label& onField = *form.make<Label>("Label2", field);
  for (const Look& look : kLooks) {
    Label& label = look.inField ? onField : onForm;
    label.font().assign(platform::Font(toAnsi(look.face), look.size, look.color));
    label.setAlignment(look.alignment);
    label.setCaption(toAnsi(look.caption));
    for (const qreal ratio : {1.0, 2.0}) {
      LabelPicture picture(LabelPicture::Source::FreshDrawing);
      const QImage& drawn = picture.imageOf(label, look.bounds, ratio);
      EXPECT_EQ(picture.ink(), everyInkPixel(drawn, label.color()))
          << look.caption << " at ratio " << ratio;
    }
  }
}

}  // namespace
