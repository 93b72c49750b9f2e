// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Button.h"

#include "ButtonWidget.h"
#include "Form.h"
#include "QtText.h"

namespace platform {

// Ties a push button widget to its caption and click handling; the widget calls click() for the
// mouse and for Enter.
Button::Button(AnsiString name, Container& parent)
    : Control(std::move(name), parent), view_(new ButtonWidget(*this)) {
  attach(view_);
}

void Button::setCaption(const AnsiString& caption) {
  caption_ = caption;
  view_->setText(toQString(caption));
}

void Button::click() {
  if (!enabled()) return;
  Form& form = parent().form();
  // The form receives the result first, so OnClick runs with it already passed on.
  if (modalResult_ != mrNone) form.setModalResult(modalResult_);
  fire(OnClick, this);
}

}  // namespace platform
