// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Button.h"

#include <QKeyEvent>
#include <QPushButton>

#include "Form.h"
#include "KeyText.h"
#include "ShownText.h"
#include "View.h"
#include "Widgets.h"

namespace platform {
namespace {

class ButtonWidget final : public QPushButton {
 public:
  explicit ButtonWidget(Button& button) : button_(button) {
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] { button_.click(); });
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // A focused button takes Enter for itself, ahead of the form's default
      // button, and a held Enter goes on clicking it.
      button_.click();
      event->accept();
      return;
    }
    if (key == Qt::Key_Escape && hasEnabledCancelButton()) {
      event->ignore();
      return;
    }
    // The key handler sees a space before the button reacts to it, so a space
    // counts as a key and then clicks on release. Esc with no cancel button
    // to press is a key like any other.
    deliverKeys(button_.OnKeyPress, &button_, typedText(*event));
    QPushButton::keyPressEvent(event);
  }

 private:
  bool hasEnabledCancelButton() const {
    const Button* const cancel = button_.parent().form().cancelButton();
    return cancel != nullptr && cancel->enabled();
  }

  Button& button_;
};

QPushButton& pushButtonOf(const Button& button) {
  return static_cast<QPushButton&>(*widgetOf(button));
}

}  // namespace

Button::Button(AnsiString name, Container& parent) : Control(std::move(name), parent) {
  attach(std::make_unique<View>(new ButtonWidget(*this)));
}

void Button::setCaption(const AnsiString& caption) {
  caption_ = caption;
  pushButtonOf(*this).setText(shownText(caption));
}

void Button::setDefault(bool isDefault) {
  default_ = isDefault;
  // Drawn as the default button; Enter is routed by the form, not by Qt.
  pushButtonOf(*this).setDefault(isDefault);
}

void Button::click() {
  if (!enabled()) return;
  Form& form = parent().form();
  if (modalResult_ != mrNone) form.setModalResult(modalResult_);
  fire(OnClick, this);
}

}  // namespace platform
