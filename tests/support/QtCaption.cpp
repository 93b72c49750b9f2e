// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "QtCaption.h"

#include <QPainter>

// Draws a caption with Qt and prepares images for pixel comparison. Painting uses logical units,
// while the image holds device pixels: size 100x20 with margin 4 at ratio 2 gives 216x56.
QImage QtCaption::draw(QSize size, qreal ratio, int margin) const {
  const QSize whole = size + QSize(2 * margin, 2 * margin);
  QImage image(QSizeF(QSizeF(whole) * ratio).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(background);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(pen);
  // Without TextDontClip, ink beyond the rectangle would be cut off and never reach the margin.
  painter.drawText(QRect(QPoint(margin, margin), size), alignment | Qt::AlignTop | Qt::TextDontClip,
                   text);
  painter.end();
  return image;
}

QRect inkOf(const QImage& image, QColor background) {
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  QRect ink;
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      // Uniting with a null rectangle gives the other one, so pure background returns a null
      // QRect.
      if (pixels.pixel(x, y) != background.rgb()) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

QImage comparable(const QImage& image) {
  QImage colours = image.convertToFormat(QImage::Format_RGB888);
  colours.setDevicePixelRatio(1);
  return colours;
}

QImage withoutMargin(const QImage& image, QSize size, qreal ratio, int margin) {
  // copy() counts device pixels, so margin 4 at ratio 2 becomes 8.
  const int offset = qRound(margin * ratio);
  return comparable(
      image.copy(QRect(QPoint(offset, offset), QSizeF(QSizeF(size) * ratio).toSize())));
}
