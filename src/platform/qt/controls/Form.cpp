// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Form.h"

#include <QPalette>

#include "Application.h"
#include "FormWindow.h"
#include "GameWindows.h"
#include "QtFonts.h"
#include "ShownText.h"
#include "View.h"
#include "Widgets.h"

namespace platform {
namespace {

// Keeps a form's state, such as caption, colour, border, tab order and modal result, and passes it
// on to the FormWindow it owns. Positions are those of the outer frame, counted from the game
// screen's corner, while Qt works with the client area. Show() readies the window, fires OnShow
// and settles the controls' deferred work before anything is visible. execModal() wraps that in a
// modal run, which ends when setModalResult() gets a result other than mrNone; closeRequested()
// decides whether a close goes through.
Qt::WindowFlags flagsFor(Form::BorderStyle style) {
  Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  if (style == Form::BorderStyle::Single) return flags | Qt::Window | Qt::WindowMinimizeButtonHint;
  return flags | Qt::Dialog;
}

}  // namespace

Form::Form(AnsiString name)
    : Component(std::move(name)), view_(std::make_unique<View>(new FormWindow(*this))) {
  font_.setOnChange([this] { window().setFont(toQFont(font_)); });
  setColor(color_);
}

Form::~Form() {
  // The controls delete their own widgets before the window goes.
  destroyComponents();
}

FormWindow& Form::window() const { return static_cast<FormWindow&>(*view_->widget()); }

void Form::setCaption(const AnsiString& caption) {
  caption_ = caption;
  window().setWindowTitle(shownText(caption));
}

void Form::setBorder(BorderStyle style, std::int32_t clientWidth, std::int32_t clientHeight) {
  borderStyle_ = style;
  clientWidth_ = clientWidth;
  clientHeight_ = clientHeight;
  // Qt hides a visible window when its flags change, so a form restyled while open has to be shown
  // again.
  window().setWindowFlags(flagsFor(style));
  window().setFixedSize(clientWidth, clientHeight);
}

void Form::setColor(Color color) {
  color_ = color;
  QPalette palette = window().palette();
  palette.setColor(QPalette::Window, toQColor(color));
  window().setPalette(palette);
}

std::int32_t Form::left() const {
  // With the screen at x 1920, the client at 2028 and a left frame of 8, the form's left is 100.
  return window().geometry().x() - window().frame().left() - gameScreenGeometry().x();
}
std::int32_t Form::top() const {
  return window().geometry().y() - window().frame().top() - gameScreenGeometry().y();
}
std::int32_t Form::width() const {
  const QMargins frame = window().frame();
  return window().width() + frame.left() + frame.right();
}
std::int32_t Form::height() const {
  const QMargins frame = window().frame();
  return window().height() + frame.top() + frame.bottom();
}
void Form::setLeft(std::int32_t left) { moveFrameTo(left, top()); }
void Form::setTop(std::int32_t top) { moveFrameTo(left(), top); }

// Qt places a window by its client area, so the frame's own corner is
// reached through the client's; both count from the game's screen's corner.
void Form::moveFrameTo(std::int32_t left, std::int32_t top) {
  FormWindow& window = this->window();
  const QMargins frame = window.frame();
  const QPoint corner = gameScreenGeometry().topLeft() + QPoint(left, top);
  window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window.size()));
}

bool Form::visible() const { return window().isVisible(); }

void Form::Show() {
  // A form already on screen does not get OnShow a second time.
  if (window().isVisible()) return;
  // The window manager says what frame the window will get, so OnShow sees the outer size.
  window().winId();
  ownByMainWindow(window());
  window().learnFrame();
  fire(OnShow, this);
  // After OnShow, so a font the handler sets is looked up once, and before show(), so the first
  // painting has it.
  settleControls();
  window().show();
  if (!shownBefore_) focusFirstControl();
  shownBefore_ = true;
}

void Form::settleControls() const {
  for (const auto& component : components()) {
    if (const auto* const control = dynamic_cast<const Control*>(component.get()))
      control->settle();
  }
}

void Form::Close() { window().close(); }

void Form::SetFocus() {
  if (!window().isActiveWindow()) window().activateWindow();
}

int Form::ShowModal() {
  const Application::NestedLoop waiting(application());
  return application().services().responder.showModal(*this);
}

int Form::execModal() {
  FormWindow& window = this->window();
  // Cleared before Show(), because an OnShow handler may already set a result.
  modalResult_ = mrNone;
  // Qt applies a change of modality only when a window is next shown, so this precedes Show().
  window.setWindowModality(Qt::ApplicationModal);
  Show();
  // Every opening starts on the first control, wherever the last one left the focus.
  focusFirstControl();
  window.activateWindow();
  // A result set during OnShow came before there was a loop to end, so the loop is not entered.
  if (modalResult_ == mrNone) window.runModalLoop();
  window.hide();
  window.setWindowModality(Qt::NonModal);
  return modalResult_;
}

void Form::setModalResult(int result) {
  modalResult_ = result;
  if (result != mrNone) window().endModalRun();
}

void Form::setTabOrder(std::initializer_list<Control*> order) {
  tabOrder_.assign(order);
  // Links neighbours in pairs: three controls make two links, and fewer than two make none.
  for (std::size_t i = 1; i < tabOrder_.size(); ++i) {
    QWidget::setTabOrder(widgetOf(*tabOrder_[i - 1]), widgetOf(*tabOrder_[i]));
  }
}

// Searches the tab order alone, so a button left out of setTabOrder() is not found; of several
// with the role, the first wins.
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
    QWidget* const widget = widgetOf(*control);
    // Passes over disabled controls and those Tab cannot reach; if none is left, the window itself
    // takes the focus.
    if (control->enabled() && widget->focusPolicy() & Qt::TabFocus) {
      widget->setFocus(Qt::TabFocusReason);
      return;
    }
  }
  focusWindow();
}

void Form::addCommand(Command command) {
  commands_.push_back(std::move(command));
  window().offerCommands();
}

void Form::focusWindow() { window().setFocus(Qt::OtherFocusReason); }

bool Form::windowHasFocus() const {
  const FormWindow& window = this->window();
  // No focused widget counts as the window's own focus; only a focused child makes this false.
  const QWidget* const focused = window.focusWidget();
  return focused == nullptr || focused == &window;
}

bool Form::closeRequested() {
  if (window().inModalRun()) {
    // Closing a modal form cancels it, but a result already chosen stands. OnClose is not asked in
    // a modal run.
    if (modalResult_ == mrNone) setModalResult(mrCancel);
    return true;
  }
  CloseAction action = CloseAction::Hide;
  // The form stays open when guard() reports failure, just as when the handler picks
  // CloseAction::None.
  if (OnClose && !application().guard([&] { OnClose(this, action); })) return false;
  if (action == CloseAction::None) return false;
  if (onClosed_) onClosed_();
  return true;
}

}  // namespace platform
