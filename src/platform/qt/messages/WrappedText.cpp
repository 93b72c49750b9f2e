// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "WrappedText.h"

#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A text layout ends a line at a line separator, not at a newline.
QString withLineSeparators(QString text) {
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return text;
}

}  // namespace

// The lines are broken once, here, with the font the widget has at this moment; painting only
// draws them again.
WrappedText::WrappedText(const QString& text, int widestLine, QWidget* parent)
    : QWidget(parent), text_(text), layout_(withLineSeparators(text), font(), this) {
  setAccessibleName(text);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout_.setTextOption(option);
  layout_.setCacheEnabled(true);

  qreal top = 0;
  qreal widest = 0;
  layout_.beginLayout();
  for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
    line.setLineWidth(widestLine);
    line.setPosition(QPointF(0, top));
    // Each line stands below the heights summed so far: two lines of 20 pixels go to 0 and 20 and
    // leave top at 40.
    top += line.height();
    widest = std::max(widest, line.naturalTextWidth());
  }
  layout_.endLayout();
  // Rounded up, since a widest line of 100.2 pixels held in 100 would lose its edge.
  textSize_ = QSize(static_cast<int>(std::ceil(widest)), static_cast<int>(std::ceil(top)));
  setFixedSize(textSize_);
}

void WrappedText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  layout_.draw(&painter, QPointF(0, 0));
}

}  // namespace platform
