// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Panel.h"

#include <QPalette>
#include <QWidget>

#include "QtFonts.h"

namespace platform {

// The parent's colour is copied once, so later changes to it do not reach the panel.
Panel::Panel(AnsiString name, Container& parent)
    : Control(std::move(name), parent), color_(parent.backgroundColor()) {
  auto* const view = new QWidget;
  view->setAutoFillBackground(true);
  view->setFocusPolicy(Qt::NoFocus);
  attach(view);
  // Must follow attach, because setColor writes to the palette of the attached widget.
  setColor(color_);
}

void Panel::setColor(Color color) {
  color_ = color;
  QPalette palette = widget()->palette();
  palette.setColor(QPalette::Window, toQColor(color));
  widget()->setPalette(palette);
}

}  // namespace platform
