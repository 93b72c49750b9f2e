// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "LabelWidget.h"

#include <QPainter>

#include "Label.h"
#include "LabelText.h"
#include "QtFonts.h"

namespace platform {

// Shows a label by copying a pixmap that render() fills with the label's colour and text. A null
// picture_ means it is out of date: invalidate() and a resize only drop it, and the next paint
// draws it again, so several changes in a row cost one drawing. The picture covers the whole
// widget, which is what the opaque paint attribute promises Qt.
LabelWidget::LabelWidget(const Label& label) : label_(label) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LabelWidget::invalidate() {
  picture_ = QPixmap();
  update();
}

void LabelWidget::resizeEvent(QResizeEvent*) { picture_ = QPixmap(); }

void LabelWidget::paintEvent(QPaintEvent*) {
  if (picture_.isNull() || picture_.size() != size()) render();
  QPainter(this).drawPixmap(0, 0, picture_);
}

void LabelWidget::render() {
  picture_ = QPixmap(size().expandedTo(QSize(1, 1)));
  picture_.fill(toQColor(label_.color()));
  QPainter painter(&picture_);
  const QFont font = toQFont(label_.font());
  const QFontMetrics metrics(font);
  painter.setFont(font);
  painter.setPen(toQColor(label_.font().color()));
  const int lineHeight = label_.font().size();
  // drawText() takes the baseline, so the first line starts one ascent down to keep its top inside
  // the picture.
  int y = metrics.ascent();
  for (const QString& line : displayLines(label_.caption())) {
    const LinePieces pieces = layoutLine(line, metrics);
    // Right-aligned text 60 wide in a widget of 100 starts at 40.
    const int indent = label_.alignment() == Label::Alignment::Right ? width() - pieces.width : 0;
    for (qsizetype i = 0; i < pieces.texts.size(); ++i) {
      painter.drawText(indent + pieces.starts[i], y, pieces.texts[i]);
    }
    y += lineHeight;
  }
}

}  // namespace platform
