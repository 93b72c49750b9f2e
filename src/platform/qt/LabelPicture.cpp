// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "LabelPicture.h"

#include <QPainter>

#include "LabelText.h"
#include "QtFonts.h"

namespace platform {

const QPixmap& LabelPicture::of(const Label& label, QSize size) {
  Look look = lookOf(label, size);
  if (picture_.isNull() || look != drawn_) {
    drawn_ = std::move(look);
    render(label);
  }
  return picture_;
}

LabelPicture::Look LabelPicture::lookOf(const Label& label, QSize size) {
  const Font& font = label.font();
  return {label.caption(), font.name(),   font.size(),       font.color(),
          font.bold(),     label.color(), label.alignment(), size};
}

void LabelPicture::render(const Label& label) {
  const int width = drawn_.size.width();
  picture_ = QPixmap(drawn_.size.expandedTo(QSize(1, 1)));
  picture_.fill(toQColor(label.color()));
  QPainter painter(&picture_);
  const QFont font = toQFont(label.font());
  const QFontMetrics metrics(font);
  painter.setFont(font);
  painter.setPen(toQColor(label.font().color()));
  const int lineHeight = label.font().size();
  int y = metrics.ascent();
  for (const QString& line : displayLines(label.caption())) {
    const LinePieces pieces = layoutLine(line, metrics);
    const int indent = label.alignment() == Label::Alignment::Right ? width - pieces.width : 0;
    for (qsizetype i = 0; i < pieces.texts.size(); ++i) {
      painter.drawText(indent + pieces.starts[i], y, pieces.texts[i]);
    }
    y += lineHeight;
  }
}

}  // namespace platform
