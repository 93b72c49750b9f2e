// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Form.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPalette>

#include "Application.h"
#include "FormWindow.h"
#include "KeyText.h"
#include "QtFonts.h"
#include "QtText.h"

namespace platform {
namespace {

// CustomizeWindowHint switches off the default title bar buttons, so a window gets just those
// listed here.
Qt::WindowFlags flagsFor(Form::BorderStyle style) {
  Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  if (style == Form::BorderStyle::Single) return flags | Qt::Window | Qt::WindowMinimizeButtonHint;
  return flags | Qt::Dialog;
}

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

Form::Form(AnsiString name) : Component(std::move(name)), window_(new FormWindow(*this)) {
  font_.setOnChange([this] { window_->setFont(toQFont(font_)); });
  // The member already holds this colour; the call is what puts it into the window's palette.
  setColor(color_);
}

Form::~Form() {
  // The controls delete their own widgets before the window goes.
  destroyComponents();
  delete window_;
}

void Form::setCaption(const AnsiString& caption) {
  caption_ = caption;
  window_->setWindowTitle(toQString(caption));
}

void Form::setBorder(BorderStyle style, std::int32_t clientWidth, std::int32_t clientHeight) {
  borderStyle_ = style;
  clientWidth_ = clientWidth;
  clientHeight_ = clientHeight;
  // Changing the flags makes Qt hide a window that is showing, so a later border change needs
  // another Show.
  window_->setWindowFlags(flagsFor(style));
  window_->setFixedSize(clientWidth, clientHeight);
}

void Form::setColor(Color color) {
  color_ = color;
  QPalette palette = window_->palette();
  palette.setColor(QPalette::Window, toQColor(color));
  window_->setPalette(palette);
}

std::int32_t Form::left() const { return window_->frameGeometry().x(); }
std::int32_t Form::top() const { return window_->frameGeometry().y(); }
std::int32_t Form::width() const { return window_->frameGeometry().width(); }
std::int32_t Form::height() const { return window_->frameGeometry().height(); }
void Form::setLeft(std::int32_t left) { moveFrameTo(left, top()); }
void Form::setTop(std::int32_t top) { moveFrameTo(left(), top); }

// Qt places a window by its client area once it knows the frame, so the
// frame's own corner is reached through the client's.
void Form::moveFrameTo(std::int32_t left, std::int32_t top) {
  const QRect frame = window_->frameGeometry();
  const QPoint client = window_->geometry().topLeft();
  // Moves the client by as much as the frame has to move. With the frame at (100, 100) and the
  // client at (104, 130), asking for (0, 0) puts the client at (4, 30).
  window_->setGeometry(QRect(client + QPoint(left, top) - frame.topLeft(), window_->size()));
}

bool Form::visible() const { return window_->isVisible(); }

void Form::Show() {
  if (window_->isVisible()) return;
  // A window that exists on the screen knows its frame, so OnShow sees the outer size.
  window_->winId();
  fire(OnShow, this);
  window_->show();
  // Later calls leave the focus where it was when the window was hidden.
  if (!shownBefore_) focusFirstControl();
  shownBefore_ = true;
}

void Form::Close() { window_->close(); }

void Form::SetFocus() {
  if (!window_->isActiveWindow()) window_->activateWindow();
}

int Form::ShowModal() { return application().services().responder.showModal(*this); }

// The result is cleared before Show because OnShow may already set one. Modality is set before
// Show too, as Qt ignores a change to it while the window is visible.
int Form::execModal() {
  modalResult_ = mrNone;
  window_->setWindowModality(Qt::ApplicationModal);
  Show();
  // Every opening starts on the first control, wherever the last one left the focus.
  focusFirstControl();
  window_->activateWindow();
  QEventLoop loop;
  modalLoop_ = &loop;
  // A result set during Show found no loop to quit, so waiting here would miss it. The loop is
  // local, hence modalLoop_ is cleared as soon as it ends.
  if (modalResult_ == mrNone) loop.exec(QEventLoop::DialogExec);
  modalLoop_ = nullptr;
  window_->hide();
  window_->setWindowModality(Qt::NonModal);
  return modalResult_;
}

// mrNone never ends a modal run. Outside a run the value is just stored, and the next execModal
// clears it.
void Form::setModalResult(int result) {
  modalResult_ = result;
  if (modalLoop_ != nullptr && result != mrNone) modalLoop_->quit();
}

// Qt links widgets in pairs: A, B, C becomes A to B, then B to C. The stored list also decides the
// first focus and which buttons answer Enter and Escape, so a button left out of it gets neither
// role.
void Form::setTabOrder(std::initializer_list<Control*> order) {
  tabOrder_.assign(order);
  for (std::size_t i = 1; i < tabOrder_.size(); ++i) {
    QWidget::setTabOrder(tabOrder_[i - 1]->widget(), tabOrder_[i]->widget());
  }
}

// The first match in tab order wins; nullptr when no button has the role.
Button* Form::buttonWhere(bool (Button::*role)() const) const {
  for (Control* control : tabOrder_) {
    auto* const button = dynamic_cast<Button*>(control);
    if (button != nullptr && (button->*role)()) return button;
  }
  return nullptr;
}

Button* Form::defaultButton() const { return buttonWhere(&Button::isDefault); }
Button* Form::cancelButton() const { return buttonWhere(&Button::isCancel); }

void Form::focusFirstControl() {
  for (Control* control : tabOrder_) {
    QWidget* const widget = control->widget();
    // Disabled controls and those that Tab can't reach are passed over. If none is left, the
    // window itself takes the focus.
    if (control->enabled() && widget->focusPolicy() & Qt::TabFocus) {
      widget->setFocus(Qt::TabFocusReason);
      return;
    }
  }
  focusWindow();
}

void Form::focusWindow() { window_->setFocus(Qt::OtherFocusReason); }

// Also true when no widget in the window has been given the focus yet.
bool Form::windowHasFocus() const {
  const QWidget* const focused = window_->focusWidget();
  return focused == nullptr || focused == window_;
}

QWidget* Form::containerWidget() const { return window_; }
QWidget* Form::window() const { return window_; }

void Form::keyPressed(QKeyEvent* event) {
  const int key = event->key();
  Button* const role = isEnter(key)            ? defaultButton()
                       : key == Qt::Key_Escape ? cancelButton()
                                               : nullptr;
  // A disabled button doesn't take the key, which then goes on to OnKeyPress below. Auto-repeats
  // are swallowed without a click, so holding Enter clicks once.
  if (role != nullptr && role->enabled()) {
    if (!event->isAutoRepeat()) role->click();
    return;
  }
  // Keys typed into a control of the form are that control's, even when it ignores them.
  if (windowHasFocus()) deliverKeys(OnKeyPress, this, event->text());
}

void Form::textCommitted(const QString& text) {
  if (windowHasFocus()) deliverKeys(OnKeyPress, this, text);
}

bool Form::closeRequested() {
  // In a modal run, closing ends the loop, with mrCancel unless a result is already set. Neither
  // OnClose nor onClosed_ is called on this path.
  if (modalLoop_ != nullptr) {
    if (modalResult_ == mrNone) setModalResult(mrCancel);
    return true;
  }
  CloseAction action = CloseAction::Hide;
  // Without a handler the action stays Hide and the close is granted. If guard returns false, the
  // window stays open and onClosed_ does not run.
  if (OnClose && !application().guard([&] { OnClose(this, action); })) return false;
  if (action == CloseAction::None) return false;
  if (onClosed_) onClosed_();
  return true;
}

}  // namespace platform
