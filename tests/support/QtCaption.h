// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

// Qt's own drawing of one line of text in a rectangle of `size`, as a label
// of that size with the given alignment shows it, at a pixel ratio, with
// `margin` pixels of background all round so that ink beyond the
// rectangle's edges shows. In device pixels, as 32-bit RGB.
struct QtCaption {
  QString text;
  QFont font;
  QColor pen;
  QColor background;
  Qt::Alignment alignment = Qt::AlignLeft;

  QImage draw(QSize size, qreal ratio, int margin) const;
};

// Where an image shows anything but the background, in its device pixels.
QRect inkOf(const QImage& image, QColor background);

// An image's colours alone, at ratio 1, so that two compare pixel for pixel
// whatever their formats and whatever a painter left in a byte of alpha.
QImage comparable(const QImage& image);

// The rectangle of `size` at `margin` out of an image drawn with that margin,
// as comparable.
QImage withoutMargin(const QImage& image, QSize size, qreal ratio, int margin);
