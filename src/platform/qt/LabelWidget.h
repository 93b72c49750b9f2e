// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPixmap>
#include <QWidget>

namespace platform {

class Label;

// Draws a label's text once into a picture and then only copies that picture,
// since a 200-pixel brush glyph is far too slow to draw from its outline on
// every motion step.
class LabelWidget final : public QWidget {
 public:
  explicit LabelWidget(const Label& label);

  // The caption, font, colours or size changed: draw afresh at the next paint.
  void invalidate();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void render();

  const Label& label_;
  QPixmap picture_;
};

}  // namespace platform
