// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Panel.h"

#include "FieldWidget.h"
#include "QtFonts.h"
#include "View.h"

namespace platform {

// A control whose widget is a FieldWidget, coloured at first as its parent. The attach comes
// before setColor, which reaches the widget through the view.
Panel::Panel(AnsiString name, Container& parent)
    : Control(std::move(name), parent), color_(parent.backgroundColor()) {
  attach(std::make_unique<View>(new FieldWidget));
  setColor(color_);
}

void Panel::setColor(Color color) {
  color_ = color;
  static_cast<FieldWidget*>(view().widget())->setColor(toQColor(color));
}

}  // namespace platform
