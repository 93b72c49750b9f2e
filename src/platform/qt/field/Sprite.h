// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>

#include "ServerField.h"
#include "View.h"

namespace platform {

class FieldWidget;

// A control that the field it sits in draws itself, in place of a widget of
// its own: moving it costs a few numbers, not a widget's bookkeeping.
class Sprite : public View {
 public:
  // Goes on top of the sprites already in the field.
  explicit Sprite(FieldWidget& field);
  ~Sprite() override;

  const QRect& bounds() const { return bounds_; }
  void place(const QRect& bounds) override;
  void invalidate() override;
  // What the control shows, and where: its picture cut to its bounds.
  virtual FieldPiece piece() const = 0;
  // The part of its bounds where it may show something but the field's colour.
  virtual QRect marked() const { return bounds_; }

 protected:
  const FieldWidget& field() const { return field_; }
  // Makes what piece() and marked() answer the control's look at its size and
  // the given pixel ratio. The field asks only after the look, the size or the
  // ratio changed, and only while the sprite is inside it, so a motion step
  // costs the sprite no lookups of its picture.
  virtual void refresh(qreal ratio) { static_cast<void>(ratio); }

 private:
  friend class FieldWidget;

  FieldWidget& field_;
  QRect bounds_;
  QRect shown_;              // where the screen shows it, as of the field's last catch-up
  QRect shownArea_;          // where it must be painted over once it moves or changes
  bool stale_ = false;       // its look changed since the last catch-up
  bool lookChanged_ = true;  // since the last refresh
  QSize refreshedSize_;
  qreal refreshedRatio_ = 0;
};

}  // namespace platform
