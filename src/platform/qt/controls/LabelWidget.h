// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QWidget>

#include "LabelPicture.h"
#include "Sprite.h"
#include "View.h"

namespace platform {

class Label;

// A label with a widget of its own, for one that sits in a form.
class LabelWidget final : public QWidget {
 public:
  explicit LabelWidget(const Label& label);

  // What the label says, as the player reads it.
  QString shownText() const;
  // Tells a screen reader what the label says, if that has changed since it was last told.
  void tellChangedText();
  // The label made just before `widget` in its parent, which reads as its caption; or null.
  static const LabelWidget* before(const QWidget& widget);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Label& label_;
  LabelPicture picture_;
  QString told_;
};

// The view of a label in a form: what it shows changes on screen and, for a
// screen reader, in words. (A letter in the field is a sprite and tells nothing.)
class LabelView final : public View {
 public:
  explicit LabelView(const Label& label) : View(new LabelWidget(label)) {}

  void invalidate() override;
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
