// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "FormWindow.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "Form.h"
#include "FrameExtents.h"
#include "KeyText.h"

namespace platform {
namespace {
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
}  // namespace

FormWindow::FormWindow(Form& form) : form_(form) {
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAutoFillBackground(true);
}

void FormWindow::runModalLoop() {
  QEventLoop loop;
  modalLoop_ = &loop;
  loop.exec(QEventLoop::DialogExec);
  modalLoop_ = nullptr;
}

void FormWindow::endModalRun() {
  if (modalLoop_ != nullptr) modalLoop_->quit();
}

QMargins FormWindow::frame() const { return knownFrameExtents(*this, expectedFrame_); }

void FormWindow::learnFrame() { expectedFrame_ = askFrameExtents(*this); }

void FormWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  Button* const role = isEnter(key)            ? form_.defaultButton()
                       : key == Qt::Key_Escape ? form_.cancelButton()
                                               : nullptr;
  // Held down, Enter and Esc go on pressing their button while it is enabled.
  if (role != nullptr && role->enabled()) {
    role->click();
    return;
  }
  // Keys typed into a control of the form are that control's, even when it ignores them.
  if (form_.windowHasFocus()) deliverKeys(form_.OnKeyPress, &form_, typedText(*event));
}

void FormWindow::inputMethodEvent(QInputMethodEvent* event) {
  if (form_.windowHasFocus()) deliverKeys(form_.OnKeyPress, &form_, event->commitString());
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
