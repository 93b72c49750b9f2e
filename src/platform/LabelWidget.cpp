/*
 * Paints a label from its caption, font, colours and alignment, read afresh at each paint. The
 * caption is split into lines, each line is laid out in pieces, and the pieces are drawn at their
 * offsets.
 */
#include "LabelWidget.h"

#include <QPainter>

#include "Label.h"
#include "LabelText.h"
#include "QtFonts.h"

namespace platform {

LabelWidget::LabelWidget(const Label& label) : label_(label) {
  // Qt skips clearing the background, so paintEvent must fill the whole rectangle first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LabelWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), toQColor(label_.color()));
  const QFont font = toQFont(label_.font());
  const QFontMetrics metrics(font);
  painter.setFont(font);
  painter.setPen(toQColor(label_.font().color()));
  const int lineHeight = label_.font().size();
  // This is a baseline: ascent 10 and size 12 give 10, 22, 34.
  int y = metrics.ascent();
  for (const QString& line : displayLines(label_.caption())) {
    const LinePieces pieces = layoutLine(line, metrics);
    const int indent = label_.alignment() == Label::Alignment::Right ? width() - pieces.width : 0;
    for (qsizetype i = 0; i < pieces.texts.size(); ++i) {
      painter.drawText(indent + pieces.starts[i], y, pieces.texts[i]);
    }
    y += lineHeight;
  }
}

}  // namespace platform
