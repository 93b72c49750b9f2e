// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "FieldWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "Sprite.h"
#include "Widgets.h"

namespace platform {

FieldWidget::FieldWidget() {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void FieldWidget::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  update();
}

void FieldWidget::add(Sprite& sprite) {
  sprites_.push_back(&sprite);
  changed();
}

void FieldWidget::remove(Sprite& sprite) {
  std::erase(sprites_, &sprite);
  update(sprite.shown_);
  update(sprite.bounds_);
}

void FieldWidget::changed() {
  if (catchUpPosted_) return;
  catchUpPosted_ = true;
  QMetaObject::invokeMethod(
      this, [this] { catchUp(); }, Qt::QueuedConnection);
}

void FieldWidget::catchUp() {
  catchUpPosted_ = false;
  const bool repaintAll = paintedAhead_;
  paintedAhead_ = false;
  QRect dirty = repaintAll ? rect() : QRect();
  for (Sprite* const sprite : sprites_) {
    const QRect area = areaOf(*sprite);
    if (sprite->stale_ || sprite->bounds_ != sprite->shown_) dirty |= sprite->shownArea_ | area;
    sprite->shown_ = sprite->bounds_;
    sprite->shownArea_ = area;
    sprite->stale_ = false;
  }
  // One rectangle: every separate one costs the paint, and the way to the
  // screen, far more than the few teal pixels between the letters.
  update(dirty);
}

// A sprite's picture covers what lies under it with its own background, so
// only one with nothing under it may be repainted where its ink is.
QRect FieldWidget::areaOf(const Sprite& sprite) const {
  if (!sprite.bounds_.intersects(rect())) return {};
  for (const Sprite* const under : sprites_) {
    if (under == &sprite) return sprite.marked() & rect();
    if (under->bounds_.intersects(sprite.bounds_)) break;
  }
  return sprite.bounds_ & rect();
}

void FieldWidget::paintEvent(QPaintEvent* event) {
  if (catchUpPosted_) paintedAhead_ = true;
  QPainter painter(this);
  const QRect area = event->rect();
  painter.fillRect(area, color_);
  for (const Sprite* const sprite : sprites_) {
    if (sprite->bounds().intersects(area)) sprite->paint(painter);
  }
}

FieldWidget* fieldOf(const Container& container) {
  return dynamic_cast<FieldWidget*>(containerWidgetOf(container));
}

}  // namespace platform
