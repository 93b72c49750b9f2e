// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "LabelPicture.h"

#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "LabelText.h"
#include "PictureCache.h"
#include "QtFonts.h"
#include "ShownText.h"

namespace platform {
namespace {

// In the label's own pixels: each one that holds a device pixel of ink.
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
  if (right < 0) return {};
  const qreal ratio = picture.devicePixelRatio();
  const auto own = [ratio](int device) { return static_cast<int>(std::floor(device / ratio)); };
  return {QPoint(own(left), own(top)), QPoint(own(right), own(bottom))};
}

// The narrowest a line is drawn to fit its label, in per cent of its width.
constexpr int kNarrowestStretch = 92;

int widestLine(const QStringList& lines, const QFontMetrics& metrics) {
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, layoutLine(line, metrics).width);
  return widest;
}

}  // namespace

QFont LabelPicture::fontFor(const Label& label, int width) {
  return fontFor(label, displayLines(label.caption()), width);
}

QFont LabelPicture::fontFor(const Label& label, const QStringList& lines, int width) {
  QFont font = toQFont(label.font());
  const int natural = widestLine(lines, QFontMetrics(font));
  if (natural <= width || natural * kNarrowestStretch > width * 100) return font;
  for (int stretch = width * 100 / natural; stretch >= kNarrowestStretch; --stretch) {
    font.setStretch(stretch);
    if (widestLine(lines, QFontMetrics(font)) <= width) return font;
  }
  return toQFont(label.font());
}

LabelPicture::Placement LabelPicture::placementFor(const Label& label, const QStringList& lines,
                                                   QSize size, Words words) {
  Placement placement{fontFor(label, lines, size.width()), 0};
  placement.baseline = QFontMetrics(placement.font).ascent();
  if (words != Words::Translated || lines.size() != 1) return placement;
  const int smallest = placement.font.pixelSize() * 3 / 4;
  for (;;) {
    const QFontMetrics metrics(placement.font);
    // One pixel more than the outline, for the smoothing around it.
    const QRect ink = metrics.tightBoundingRect(lines.front()).adjusted(0, -1, 0, 1);
    if (ink.height() <= size.height() || placement.font.pixelSize() <= smallest) {
      placement.baseline =
          std::max(std::min(metrics.ascent(), size.height() - 1 - ink.bottom()), -ink.top());
      return placement;
    }
    placement.font.setPixelSize(placement.font.pixelSize() - 1);
  }
}

// Asked on every motion step, so the usual answer, the same look, must not copy the caption.
const QPixmap& LabelPicture::of(const Label& label, QSize size, qreal ratio) {
  if (picture_.isNull() || !showsLookOf(label, size, ratio)) {
    drawn_ = lookOf(label, size, ratio);
    render(label);
    image_ = picture_.toImage();
  }
  return picture_;
}

const QImage& LabelPicture::imageOf(const Label& label, QSize size, qreal ratio) {
  of(label, size, ratio);
  return image_;
}

bool LabelPicture::showsLookOf(const Label& label, QSize size, qreal ratio) const {
  const Font& font = label.font();
  return drawn_.size == size && drawn_.ratio == ratio && drawn_.caption == label.caption() &&
         drawn_.fontName == font.name() && drawn_.fontSize == font.size() &&
         drawn_.fontColor == font.color() && drawn_.bold == font.bold() &&
         drawn_.background == label.color() && drawn_.alignment == label.alignment();
}

// Everything the picture shows, as one key for the shared cache.
QByteArray LabelPicture::keyOf(const Look& look) {
  QByteArray key;
  QDataStream out(&key, QIODevice::WriteOnly);
  out << QByteArray::fromStdString(look.caption) << QByteArray::fromStdString(look.fontName)
      << look.fontSize << look.fontColor << look.bold << look.background
      << static_cast<int>(look.alignment) << look.size << look.ratio
      << static_cast<int>(look.words);
  return key;
}

LabelPicture::Look LabelPicture::lookOf(const Label& label, QSize size, qreal ratio) const {
  const Font& font = label.font();
  return {label.caption(), font.name(),       font.size(), font.color(), font.bold(),
          label.color(),   label.alignment(), size,        ratio,        words_};
}

void LabelPicture::render(const Label& label) {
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
  const QSize size = drawn_.size.expandedTo(QSize(1, 1));
  picture_ = QPixmap(QSizeF(QSizeF(size) * drawn_.ratio).toSize().expandedTo(QSize(1, 1)));
  picture_.setDevicePixelRatio(drawn_.ratio);
  picture_.fill(toQColor(label.color()));
  QPainter painter(&picture_);
  const QStringList lines = words_ == Words::Translated ? displayLines(shownText(label.caption()))
                                                        : displayLines(label.caption());
  const Placement placement = placementFor(label, lines, drawn_.size, words_);
  const QFontMetrics metrics(placement.font);
  painter.setFont(placement.font);
  painter.setPen(toQColor(label.font().color()));
  const int lineHeight = label.font().size();
  int y = placement.baseline;
  for (const QString& line : lines) {
    const LinePieces pieces = layoutLine(line, metrics);
    const int indent = label.alignment() == Label::Alignment::Right ? width - pieces.width : 0;
    for (qsizetype i = 0; i < pieces.texts.size(); ++i) {
      painter.drawText(indent + pieces.starts[i], y, pieces.texts[i]);
    }
    y += lineHeight;
  }
  painter.end();
  const QColor background = toQColor(label.color());
  ink_ = inkOf(picture_.toImage().convertToFormat(QImage::Format_RGB32), background.rgb());
}

}  // namespace platform
