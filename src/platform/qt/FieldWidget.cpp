// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "FieldWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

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
  updatePending_ = true;
}

void FieldWidget::add(Sprite& sprite) {
  sprites_.push_back(&sprite);
  changed();
}

void FieldWidget::remove(Sprite& sprite) {
  std::erase(sprites_, &sprite);
  update(sprite.shown_);
  update(sprite.bounds_);
  updatePending_ = true;
}

void FieldWidget::changed() {
  if (catchUpPosted_) return;
  catchUpPosted_ = true;
  QMetaObject::invokeMethod(
      this, [this] { catchUp(); }, Qt::QueuedConnection);
}

namespace {

// How far a sprite on show moved along its row, or 0 when it did anything else.
int shiftOf(const Sprite& sprite, const QRect& area) {
  const QRect& bounds = sprite.bounds();
  const QRect& shown = sprite.shown();
  if (!shown.intersects(area) && !bounds.intersects(area)) return 0;
  if (bounds.size() != shown.size() || bounds.top() != shown.top()) return 0;
  const int shift = bounds.left() - shown.left();
  return std::abs(shift) < area.width() ? shift : 0;
}

}  // namespace

void FieldWidget::catchUp() {
  catchUpPosted_ = false;
  if (!isVisible()) {
    // Nothing is on screen: the next showing paints the whole field.
    for (Sprite* const sprite : sprites_) keepAsShown(*sprite);
    paintedAhead_ = false;
    return;
  }
  if (paintedAhead_) update();
  const int shift = paintedAhead_ || !canScroll() ? 0 : commonShift();
  paintedAhead_ = false;
  if (shift != 0) scroll(shift, 0, scrollArea(shift));
  for (Sprite* const sprite : sprites_) {
    if (sprite->stale_ || sprite->bounds_ != sprite->shown_.translated(shift, 0)) {
      // The scroll may have carried part of what was shown along.
      update(sprite->shown_);
      update(sprite->shown_.translated(shift, 0));
      update(sprite->bounds_);
    }
    keepAsShown(*sprite);
  }
  updatePending_ = true;
}

void FieldWidget::keepAsShown(Sprite& sprite) {
  sprite.shown_ = sprite.bounds_;
  sprite.stale_ = false;
}

// Few sprites: counting each candidate's votes in place beats any map.
int FieldWidget::commonShift() const {
  int best = 0;
  int bestVotes = 0;
  for (const Sprite* const candidate : sprites_) {
    const int shift = shiftOf(*candidate, rect());
    if (shift == 0 || shift == best) continue;
    const auto votes = std::count_if(sprites_.begin(), sprites_.end(), [&](const Sprite* sprite) {
      return shiftOf(*sprite, rect()) == shift;
    });
    if (votes > bestVotes) {
      best = shift;
      bestVotes = static_cast<int>(votes);
    }
  }
  return best;
}

// Only where the sprites that moved alike were and are; the rest holds still.
QRect FieldWidget::scrollArea(int shift) const {
  QRect area;
  for (const Sprite* const sprite : sprites_) {
    if (sprite->bounds_ == sprite->shown_.translated(shift, 0)) {
      area |= sprite->shown_ | sprite->bounds_;
    }
  }
  return area & rect();
}

// Scrolling would also carry child widgets' pixels along, and pending parts
// are safest drawn before what is on screen moves.
bool FieldWidget::canScroll() const {
  if (updatePending_) return false;
  const QObjectList& children = this->children();
  return std::none_of(children.begin(), children.end(),
                      [](const QObject* child) { return child->isWidgetType(); });
}

void FieldWidget::paintEvent(QPaintEvent* event) {
  if (catchUpPosted_) paintedAhead_ = true;
  updatePending_ = false;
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
