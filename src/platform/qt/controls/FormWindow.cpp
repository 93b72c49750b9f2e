// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "FormWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>

#include "Application.h"
#include "Form.h"
#include "FrameExtents.h"
#include "KeyText.h"
#include "ShownText.h"

namespace platform {
namespace {
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Ctrl and the letter alone: with Shift, Alt or another modifier it is some other key.
bool isCtrlLetter(const QKeyEvent& event, char letter) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  return modifiers == Qt::ControlModifier && event.key() == Qt::Key_A + (letter - 'A');
}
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

// The keys reach whichever widget of the window has the focus, so they are
// watched on their way there; a command that is not offered lets them pass.
void FormWindow::offerCommands() {
  if (commandsOffered_) return;
  commandsOffered_ = true;
  qApp->installEventFilter(this);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
      static_cast<QWidget*>(watched)->window() != this)
    return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  // The key still goes where it always went (the window's key handler takes
  // it as any typed letter); the command runs once that is done.
  if (event == commandKey_) return false;
  for (const Form::Command& command : form_.commands()) {
    if (!isCtrlLetter(key, command.ctrlLetter) || !command.offered()) continue;
    commandKey_ = event;
    QMetaObject::invokeMethod(
        this,
        [this, run = command.run] {
          commandKey_ = nullptr;
          application().guard(run);
        },
        Qt::QueuedConnection);
    break;
  }
  return false;
}

void FormWindow::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  for (const Form::Command& command : form_.commands()) {
    if (!command.offered()) continue;
    const std::function<void()> run = command.run;
    menu.addAction(shownText(command.caption), [run] { application().guard(run); });
  }
  if (menu.isEmpty()) return event->ignore();
  menu.exec(event->globalPos());
}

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
