// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <vector>

#include "Application.h"
#include "LabelPicture.h"
#include "LabelText.h"
#include "QtFonts.h"
#include "QtTextMeasurer.h"
#include "Quorrel_Unit.h"
#include "RecordingSound.h"
#include "ScriptedRandom.h"
#include "ScriptedResponder.h"
#include "VirtualClock.h"
#include "WinDialog_Unit.h"

using platform::Label;

namespace {

constexpr int kMargin = 40;

QRect inkOf(const QImage& image) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

// The label's text laid out as its picture lays it out, in the same font,
// on a sheet with room all round, so that ink past the label's edges shows.
QRect inkWithoutEdges(const Label& label) {
  const QFont font = platform::LabelPicture::fontFor(label, label.width());
  const QFontMetrics metrics(font);
  QImage sheet(label.width() + 2 * kMargin, label.height() + 2 * kMargin, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  painter.setFont(font);
  painter.setPen(Qt::black);
  int y = kMargin + metrics.ascent();
  for (const QString& line : platform::displayLines(label.caption())) {
    const platform::LinePieces pieces = platform::layoutLine(line, metrics);
    const int indent =
        label.alignment() == Label::Alignment::Right ? label.width() - pieces.width : 0;
    for (qsizetype i = 0; i < pieces.texts.size(); ++i) {
      painter.drawText(kMargin + indent + pieces.starts[i], y, pieces.texts[i]);
    }
    y += label.font().size();
  }
  painter.end();
  return inkOf(sheet).translated(-kMargin, -kMargin);
}

// Both windows as start-up makes them, their labels measured in the
// installed fonts as the game measures them.
class Captions : public ::testing::Test {
 protected:
  std::vector<const Label*> captions() const {
    return {window.Label12,     window.Label11, window.Label13, window.Label14,
            window.Label15,     window.WordPM,  window.Label17, window.Label16,
            window.MissCounter, window.Label19, dialog.Label1};
  }

  platform::VirtualClock clock;
  platform::ScriptedRandom random;
  platform::QtTextMeasurer measurer;
  platform::ScriptedResponder responder;
  platform::RecordingSound sound;
  platform::Application application{platform::Services{clock, random, measurer, responder, sound}};
  TForm1 window;
  TForm2 dialog;
};

// A full-height kanji's ink is some 85 per cent of the em in these faces;
// at an em taken for the line's height, a tenth smaller, it falls below 80.
TEST_F(Captions, AreDrawnAtTheirCharacterHeight) {
  for (const Label* const label : captions()) {
    SCOPED_TRACE(label->name());
    const int size = label->font().size();
    const QFont drawn = platform::LabelPicture::fontFor(*label, label->width());
    EXPECT_EQ(QFontInfo(drawn).pixelSize(), size);
    QImage sheet(3 * size, 3 * size, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setFont(drawn);
    painter.drawText(size, 2 * size, QStringLiteral("国"));
    painter.end();
    const int inkHeight = inkOf(sheet).height();
    EXPECT_GE(inkHeight * 5, size * 4) << inkHeight;
    EXPECT_LE(inkHeight, size);
  }
  platform::LabelPicture picture(platform::LabelPicture::Source::FreshDrawing);
  picture.of(*window.Label19, QSize(window.Label19->width(), window.Label19->height()), 1);
  EXPECT_GE(picture.ink().height(), 16);
}

// The picture the window shows holds all of the text's ink, none of it
// past the label's edges; the text, as wide as the font it is drawn in makes
// it and as high as its lines, fits the designed size. The dialog's label
// sizes itself to its text, within its designed 282 x 20.
TEST_F(Captions, AreNotCutOffByTheirDesignedRectangles) {
  for (const Label* const label : captions()) {
    SCOPED_TRACE(label->name());
    const QSize designed =
        label == dialog.Label1 ? QSize(282, 20) : QSize(label->width(), label->height());
    const QRect bounds(0, 0, label->width(), label->height());
    EXPECT_LE(bounds.width(), designed.width());
    EXPECT_LE(bounds.height(), designed.height());

    const QFontMetrics drawn(platform::LabelPicture::fontFor(*label, label->width()));
    for (const QString& line : platform::displayLines(label->caption())) {
      EXPECT_LE(platform::layoutLine(line, drawn).width, bounds.width()) << line.toStdString();
    }
    EXPECT_LE(measurer.measure(label->caption(), label->font()).height, bounds.height());

    const QRect ink = inkWithoutEdges(*label);
    EXPECT_TRUE(bounds.contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " in "
        << bounds.width() << "x" << bounds.height();
    platform::LabelPicture picture(platform::LabelPicture::Source::FreshDrawing);
    picture.of(*label, bounds.size(), 1);
    EXPECT_EQ(picture.ink(), ink);
  }
}

}  // namespace
