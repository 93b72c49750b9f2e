// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "ButtonWidget.h"

#include <QKeyEvent>

#include "Button.h"
#include "KeyText.h"

namespace platform {

ButtonWidget::ButtonWidget(Button& button) : button_(button) {
  setAutoDefault(false);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QPushButton::clicked, this, [this] { button_.click(); });
}

void ButtonWidget::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // A focused button takes Enter for itself, ahead of the form's default button.
    if (!event->isAutoRepeat()) button_.click();
    event->accept();
    return;
  }
  if (key == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  // The key handler sees a space before the button reacts to it, so a space
  // counts as a key and then clicks on release.
  deliverKeys(button_.OnKeyPress, &button_, event->text());
  QPushButton::keyPressEvent(event);
}

}  // namespace platform
