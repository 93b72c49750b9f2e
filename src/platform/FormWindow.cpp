// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "FormWindow.h"

#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "Form.h"

namespace platform {

FormWindow::FormWindow(Form& form) : form_(form) {
  // A click on bare window area brings the focus back here, but Tab doesn't stop on it.
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  // Without this Qt would not fill the window from the palette that Form::setColor changes.
  setAutoFillBackground(true);
}

void FormWindow::keyPressEvent(QKeyEvent* event) { form_.keyPressed(event); }

void FormWindow::inputMethodEvent(QInputMethodEvent* event) {
  // Text still being composed is not passed on.
  form_.textCommitted(event->commitString());
  event->accept();
}

void FormWindow::closeEvent(QCloseEvent* event) {
  if (form_.closeRequested()) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace platform
