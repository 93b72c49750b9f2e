// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "LabelPicture.h"

#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "LabelText.h"
#include "PictureCache.h"
#include "QtFonts.h"
#include "ShownText.h"

namespace platform {
namespace {

// Draws a label's caption into a pixmap and finds the rectangle its ink covers. of() compares the
// label with the look last drawn and on a difference records the new look in drawn_, then has
// render() fetch the picture from the shared cache or draw it. The ink rectangle travels with the
// picture through the cache, so ink() always belongs to what of() last returned. Callers therefore
// ask for the picture first and the ink second.
QRect inkOf(const QImage& picture, QRgb background) {
  const int width = picture.width();
  const int height = picture.height();
  int left = width;
  int right = -1;
  int top = height;
  int bottom = -1;
  for (int y = 0; y < height; ++y) {
    const auto* const row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      if (row[x] == background) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Both corners are inclusive: ink in columns 3 to 7 gives a width of 5. If no pixel differs from
  // the background, right is still -1 and the result is an empty rectangle.
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

// Asked on every motion step, so the usual answer, the same look, must not copy the caption.
const QPixmap& LabelPicture::of(const Label& label, QSize size) {
  if (picture_.isNull() || !showsLookOf(label, size)) {
    // Recorded before render(), which builds the cache key and takes the picture's size from
    // drawn_.
    drawn_ = lookOf(label, size);
    render(label);
    image_ = picture_.toImage();
  }
  return picture_;
}

const QImage& LabelPicture::imageOf(const Label& label, QSize size) {
  of(label, size);
  return image_;
}

// Compares field by field rather than through lookOf(), which would build a whole Look. words_ is
// left out because it is fixed when the object is constructed.
bool LabelPicture::showsLookOf(const Label& label, QSize size) const {
  const Font& font = label.font();
  return drawn_.size == size && drawn_.caption == label.caption() &&
         drawn_.fontName == font.name() && drawn_.fontSize == font.size() &&
         drawn_.fontColor == font.color() && drawn_.bold == font.bold() &&
         drawn_.background == label.color() && drawn_.alignment == label.alignment();
}

// Everything the picture shows, as one key for the shared cache.
QByteArray LabelPicture::keyOf(const Look& look) {
  QByteArray key;
  QDataStream out(&key, QIODevice::WriteOnly);
  // QDataStream writes each byte array's length before its bytes, so caption "ab" with font "c"
  // cannot give the same key as caption "a" with font "bc". words is part of the key because the
  // same caption may be drawn translated or as it stands.
  out << QByteArray::fromStdString(look.caption) << QByteArray::fromStdString(look.fontName)
      << look.fontSize << look.fontColor << look.bold << look.background
      << static_cast<int>(look.alignment) << look.size << static_cast<int>(look.words);
  return key;
}

LabelPicture::Look LabelPicture::lookOf(const Label& label, QSize size) const {
  const Font& font = label.font();
  return {label.caption(), font.name(),       font.size(), font.color(), font.bold(),
          label.color(),   label.alignment(), size,        words_};
}

void LabelPicture::render(const Label& label) {
  // A fresh drawing neither reads the cache nor adds to it.
  if (source_ == Source::FreshDrawing) {
    draw(label);
    return;
  }
  const QByteArray key = keyOf(drawn_);
  PictureCache& cache = PictureCache::shared();
  if (const Drawing* const known = cache.find(key)) {
    picture_ = known->picture;
    ink_ = known->ink;
    return;
  }
  draw(label);
  cache.keep(key, {picture_, ink_});
}

void LabelPicture::draw(const Label& label) {
  const int width = drawn_.size.width();
  // At least one pixel each way, since a painter cannot open on an empty pixmap.
  picture_ = QPixmap(drawn_.size.expandedTo(QSize(1, 1)));
  picture_.fill(toQColor(label.color()));
  QPainter painter(&picture_);
  const QFont font = toQFont(label.font());
  const QFontMetrics metrics(font);
  painter.setFont(font);
  painter.setPen(toQColor(label.font().color()));
  // Lines are spaced by the font's size, not by the metrics' line height. With size 20 and an
  // ascent of 17 the baselines lie at 17, 37 and 57.
  const int lineHeight = label.font().size();
  int y = metrics.ascent();
  const QStringList lines = words_ == Words::Translated ? displayLines(shownText(label.caption()))
                                                        : displayLines(label.caption());
  for (const QString& line : lines) {
    const LinePieces pieces = layoutLine(line, metrics);
    // In a label 100 wide, a right-aligned line of 60 starts at 40. A line wider than the label
    // gets a negative indent and loses its beginning instead of its end.
    const int indent = label.alignment() == Label::Alignment::Right ? width - pieces.width : 0;
    for (qsizetype i = 0; i < pieces.texts.size(); ++i) {
      painter.drawText(indent + pieces.starts[i], y, pieces.texts[i]);
    }
    y += lineHeight;
  }
  // The painter must let go of the pixmap before its pixels are read back below.
  painter.end();
  const QColor background = toQColor(label.color());
  // RGB32 gives inkOf() the 32-bit pixels it reads, with an opaque alpha that matches the one in
  // background.rgb().
  ink_ = inkOf(picture_.toImage().convertToFormat(QImage::Format_RGB32), background.rgb());
}

}  // namespace platform
