// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "LabelWidget.h"

#include <QAccessible>
#include <QPainter>

#include "FieldWidget.h"
#include "Label.h"
#include "QtFonts.h"
#include "ShownText.h"

namespace platform {

// Shows a label in one of two ways. In a form, LabelView owns a LabelWidget, which paints the
// label's picture and reports changed text to screen readers; in the field, LabelSprite keeps the
// image from its last refresh and hands it to the field as a piece.
LabelWidget::LabelWidget(const Label& label)
    : label_(label), picture_(LabelPicture::Source::SharedCache, LabelPicture::Words::Translated) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  told_ = shownText();
}

QString LabelWidget::shownText() const { return platform::shownText(label_.caption()); }

void LabelWidget::tellChangedText() {
  QString now = shownText();
  if (now == told_) return;
  told_ = std::move(now);
  // By now told_ is up to date, so text that changed while accessibility was off is not announced
  // later.
  if (!QAccessible::isActive()) return;
  QAccessibleEvent changed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

const LabelWidget* LabelWidget::before(const QWidget& widget) {
  if (widget.parentWidget() == nullptr) return nullptr;
  const QObjectList& siblings = widget.parentWidget()->children();
  const qsizetype at = siblings.indexOf(&widget);
  // Rules out both a first child (0) and a widget not found (-1).
  return at > 0 ? dynamic_cast<const LabelWidget*>(siblings.at(at - 1)) : nullptr;
}

void LabelWidget::paintEvent(QPaintEvent*) {
  QPainter(this).drawPixmap(0, 0, picture_.of(label_, size(), devicePixelRatioF()));
}

void LabelView::invalidate() {
  View::invalidate();
  static_cast<LabelWidget*>(widget())->tellChangedText();
}

LabelSprite::LabelSprite(FieldWidget& field, const Label& label) : Sprite(field), label_(label) {}

FieldPiece LabelSprite::piece() const {
  if (bounds().isEmpty()) return {};
  return {shown_, bounds()};
}

// A label of the field's own colour shows only its ink.
QRect LabelSprite::marked() const {
  if (bounds().isEmpty()) return {};
  if (!inkOnly_) return bounds();
  // Ink at (2, 3) in a label placed at (10, 20) is marked at (12, 23) in the field.
  return ink_.translated(bounds().topLeft());
}

void LabelSprite::refresh(qreal ratio) {
  if (bounds().isEmpty()) return;
  shown_ = picture_.imageOf(label_, bounds().size(), ratio);
  ink_ = picture_.ink();
  // FieldWidget::setColor marks its sprites for refresh, so this comparison is made again with the
  // new colour.
  inkOnly_ = toQColor(label_.color()) == field().color();
}

}  // namespace platform
