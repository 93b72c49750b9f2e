// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

namespace platform {

class Container;
class Sprite;

// The widget of a panel. The labels and images in it are sprites it paints
// itself, in the order they were made, over its colour. Changes are caught up
// with once the handler that made them is done: when the sprites on show all
// moved by the same step, what is on screen is scrolled by it and only the
// strip that came in and the sprites that did not move alike are painted.
class FieldWidget final : public QWidget {
 public:
  FieldWidget();

  void setColor(const QColor& color);

  void add(Sprite& sprite);
  void remove(Sprite& sprite);
  // A sprite moved or its look changed.
  void changed();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void catchUp();
  // The step most of the moved sprites on show took, 0 when there is none to scroll by.
  int commonShift() const;
  QRect scrollArea(int shift) const;
  bool canScroll() const;
  static void keepAsShown(Sprite& sprite);

  QColor color_;
  std::vector<Sprite*> sprites_;  // bottom first
  bool catchUpPosted_ = false;
  // The screen holds parts drawn after a change it has not caught up with.
  bool paintedAhead_ = false;
  // Parts asked for are not drawn yet.
  bool updatePending_ = false;
};

// The field that draws the controls put in the container, or null when they
// have widgets of their own.
FieldWidget* fieldOf(const Container& container);

}  // namespace platform
