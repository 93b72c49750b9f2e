// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

#include "LabelPicture.h"
#include "Sprite.h"

namespace platform {

class Label;

// A label with a widget of its own, for one that sits in a form.
class LabelWidget final : public QWidget {
 public:
  explicit LabelWidget(const Label& label);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Label& label_;
  LabelPicture picture_;
};

// A label its field draws, for one of the letters that drift across it.
class LabelSprite final : public Sprite {
 public:
  LabelSprite(FieldWidget& field, const Label& label);

  FieldPiece piece() const override;
  QRect marked() const override;

 protected:
  void refresh(qreal ratio) override;

 private:
  const Label& label_;
  LabelPicture picture_;
  QImage shown_;          // the picture as last refreshed
  QRect ink_;             // where its ink lies, in the label's own pixels
  bool inkOnly_ = false;  // the label is of the field's colour, so shows only its ink
};

}  // namespace platform
