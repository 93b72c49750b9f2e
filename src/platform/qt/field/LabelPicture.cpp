// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "LabelPicture.h"

#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "LabelText.h"
#include "PictureCache.h"
#include "QtFonts.h"
#include "ShownText.h"
#include "StretchedWidths.h"

namespace platform {
namespace {

// In the label's own pixels: each one that holds a device pixel of ink. A
// 200-pixel letter is some fifty thousand pixels, looked at each time a look
// is drawn, so the bare rows above and below the ink are compared whole, and
// each row between them only up to the ink already found at its sides.
QRect inkOf(const QImage& picture, QRgb background) {
  const int width = picture.width();
  const int height = picture.height();
  const auto rowAt = [&picture](int y) {
    return reinterpret_cast<const QRgb*>(picture.constScanLine(y));
  };
  const std::vector<QRgb> bareRow(static_cast<std::size_t>(width), background);
  const auto bare = [&](int y) {
    return std::memcmp(rowAt(y), bareRow.data(), bareRow.size() * sizeof(QRgb)) == 0;
  };
  int top = 0;
  while (top < height && bare(top)) ++top;
  if (top == height) return {};
  int bottom = height - 1;
  while (bare(bottom)) --bottom;
  int left = width;
  int right = -1;
  for (int y = top; y <= bottom; ++y) {
    const QRgb* const row = rowAt(y);
    for (int x = 0; x < left; ++x) {
      if (row[x] != background) left = x;
    }
    for (int x = width - 1; x > right; --x) {
      if (row[x] != background) right = x;
    }
  }
  const qreal ratio = picture.devicePixelRatio();
  const auto own = [ratio](int device) { return static_cast<int>(std::floor(device / ratio)); };
  return {QPoint(own(left), own(top)), QPoint(own(right), own(bottom))};
}

// Lines stay whole when they overflow their rectangle, so that a line's
// descenders are clipped by the label's bottom edge alone.
constexpr int kCaptionFlags = Qt::AlignTop | Qt::TextDontClip;

int widestLine(const QStringList& lines, const QFontMetrics& metrics) {
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, layoutLine(line, metrics).width);
  return widest;
}

// Each line from its font's ascent down, its pieces at their tab stops.
void drawLetter(QPainter& painter, const QStringList& lines, const Label& label, int width) {
  const QFontMetrics metrics(painter.font());
  int y = metrics.ascent();
  for (const QString& line : lines) {
    const LinePieces pieces = layoutLine(line, metrics);
    const int indent = label.alignment() == Label::Alignment::Right ? width - pieces.width : 0;
    for (qsizetype i = 0; i < pieces.texts.size(); ++i) {
      painter.drawText(indent + pieces.starts[i], y, pieces.texts[i]);
    }
    y += label.font().size();
  }
}

// Each line as Qt draws text in the line's own rectangle, its top at the
// line's top and, right-aligned, its end at the label's right edge, as a label
// of a fixed size shows it; the picture's edges clip what lies beyond them.
void drawCaption(QPainter& painter, const QStringList& lines, const Label& label, int width) {
  const QFontMetrics metrics(painter.font());
  const int lineHeight = label.font().size();
  const bool right = label.alignment() == Label::Alignment::Right;
  int y = 0;
  for (const QString& line : lines) {
    const LinePieces pieces = layoutLine(line, metrics);
    if (right && pieces.texts.size() == 1) {
      painter.drawText(QRect(0, y, width, lineHeight), kCaptionFlags | Qt::AlignRight, line);
    } else {
      const int indent = right ? width - pieces.width : 0;
      for (qsizetype i = 0; i < pieces.texts.size(); ++i) {
        const QRect room(indent + pieces.starts[i], y, width, lineHeight);
        painter.drawText(room, kCaptionFlags | Qt::AlignLeft, pieces.texts[i]);
      }
    }
    y += lineHeight;
  }
}

// The widest stretch from 1 to 99 that fits, or 0 where none does: from
// where the widths' proportion puts it, since a line narrows about as its
// face does, stepping on as a narrower face is never wider.
int widestFitting(int from, const std::function<bool(int)>& fits) {
  constexpr int kWidest = 99;
  int stretch = std::clamp(from, 1, kWidest);
  if (fits(stretch)) {
    while (stretch < kWidest && fits(stretch + 1)) ++stretch;
    return stretch;
  }
  do {
    if (stretch == 1) return 0;
    --stretch;
  } while (!fits(stretch));
  return stretch;
}

}  // namespace

QStringList LabelPicture::linesOf(const Label& label) const {
  return words_ == Words::Translated ? displayLines(shownText(label.caption()))
                                     : displayLines(label.caption());
}

// The widest stretch at which the lines fit; none where even the narrowest
// does not fit. Each stretch Qt measures loads a font engine of its own, so
// where the face's own advances tell the widths, only the stretch they choose
// is measured, as it is drawn in anyway; elsewhere, or should it not fit,
// each stretch tried is measured.
QFont LabelPicture::fontFor(const Label& label, const QStringList& lines, int width) {
  const QFont natural = toQFont(label.font());
  const int naturalWidth = widestLine(lines, QFontMetrics(natural));
  if (naturalWidth <= width) return natural;
  const auto stretched = [&natural](int stretch) {
    if (stretch == 0) return natural;
    QFont font = natural;
    font.setStretch(stretch);
    return font;
  };
  const auto fits = [&](int stretch) {
    return widestLine(lines, QFontMetrics(stretched(stretch))) <= width;
  };
  // Each glyph's advance is rounded on its own, so the proportion rounded up
  // is as often the answer as the one below it.
  const int proportion = (width * 100 + naturalWidth - 1) / naturalWidth;
  const StretchedWidths widths(natural, lines);
  if (widths.known()) {
    const int chosen =
        widestFitting(proportion, [&](int stretch) { return widths.widestAt(stretch) <= width; });
    if (chosen == 0 || fits(chosen)) return stretched(chosen);
  }
  return stretched(widestFitting(proportion, fits));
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

// Everything the picture shows, as one key for the shared cache: a caption
// in a form by the words it shows, in whichever language is in effect.
QByteArray LabelPicture::keyOf(const Look& look) {
  QByteArray key;
  QDataStream out(&key, QIODevice::WriteOnly);
  out << QByteArray::fromStdString(look.caption) << QByteArray::fromStdString(look.fontName)
      << look.fontSize << look.fontColor << look.bold << look.background
      << static_cast<int>(look.alignment) << look.size << look.ratio
      << static_cast<int>(look.words);
  if (look.words == Words::Translated) out << shownText(look.caption);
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
  const QStringList lines = linesOf(label);
  painter.setFont(fontFor(label, lines, width));
  painter.setPen(toQColor(label.font().color()));
  if (words_ == Words::Translated) {
    drawCaption(painter, lines, label, width);
  } else {
    drawLetter(painter, lines, label, width);
  }
  painter.end();
  const QColor background = toQColor(label.color());
  ink_ = inkOf(picture_.toImage().convertToFormat(QImage::Format_RGB32), background.rgb());
}

}  // namespace platform
