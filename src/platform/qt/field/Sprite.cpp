// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Sprite.h"

#include "FieldWidget.h"

namespace platform {

Sprite::Sprite(FieldWidget& field) : field_(field) { field_.add(*this); }

// The field must outlive the sprite, which still calls it here.
Sprite::~Sprite() { field_.remove(*this); }

void Sprite::place(const QRect& bounds) {
  if (bounds == bounds_) return;
  bounds_ = bounds;
  field_.changed();
}

void Sprite::invalidate() {
  // Two flags, as a sprite outside the field can be caught up yet still await its refresh.
  stale_ = true;
  lookChanged_ = true;
  field_.changed();
}

}  // namespace platform
