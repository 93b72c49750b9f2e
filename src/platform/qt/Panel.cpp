// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Panel.h"

#include <QPalette>
#include <QWidget>

#include "QtFonts.h"
#include "View.h"

namespace platform {

// A child widget filled with one colour, at first its parent's. setColor() changes the palette's
// Window role, which Qt's automatic background fill paints, and it needs the widget, so the
// constructor attaches the view before calling it.
Panel::Panel(AnsiString name, Container& parent)
    : Control(std::move(name), parent), color_(parent.backgroundColor()) {
  auto* const area = new QWidget;
  area->setAutoFillBackground(true);
  area->setFocusPolicy(Qt::NoFocus);
  attach(std::make_unique<View>(area));
  setColor(color_);
}

void Panel::setColor(Color color) {
  color_ = color;
  QWidget* const area = view().widget();
  QPalette palette = area->palette();
  palette.setColor(QPalette::Window, toQColor(color));
  area->setPalette(palette);
}

}  // namespace platform
