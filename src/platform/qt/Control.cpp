// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Control.h"

#include <QWidget>
#include <algorithm>

#include "Form.h"
#include "QtFonts.h"
#include "View.h"
#include "Widgets.h"

namespace platform {
namespace {

// Far enough out that nothing of a clamped control shows, near enough that
// Qt's own geometry arithmetic cannot overflow.
constexpr std::int32_t kWidgetLimit = 1 << 20;

int widgetCoordinate(std::int32_t value) { return std::clamp(value, -kWidgetLimit, kWidgetLimit); }

}  // namespace

// The control starts with a copy of its form's font. It has no view yet: the deriving class's
// constructor calls attach(), and bounds set before that are only stored.
Control::Control(AnsiString name, Container& parent)
    : Component(std::move(name)), parent_(parent), font_(parent.form().font()) {
  font_.setOnChange([this] { fontChanged(); });
}

Control::~Control() = default;

// Takes ownership of the view and brings its widget up to date with the font and bounds held so
// far. setParent() hides a widget, so show() comes last, once the geometry is right. A view
// without a widget is still placed.
void Control::attach(std::unique_ptr<View> view) {
  view_ = std::move(view);
  QWidget* const widget = view_->widget();
  if (widget != nullptr) {
    widget->setParent(containerWidgetOf(parent_));
    widget->setFont(toQFont(font_));
  }
  syncGeometry();
  if (widget != nullptr) widget->show();
}

void Control::setLeft(std::int32_t left) { setBounds(left, top_, width_, height_); }
void Control::setTop(std::int32_t top) { setBounds(left_, top, width_, height_); }
void Control::setWidth(std::int32_t width) { setBounds(left_, top_, width, height_); }
void Control::setHeight(std::int32_t height) { setBounds(left_, top_, width_, height); }

void Control::setBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                        std::int32_t height) {
  // Unchanged bounds end here, so setting the same position again costs no work in the view.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  syncGeometry();
}

// The stored bounds stay as the caller gave them; only what the view receives is clamped. A left
// of 2000000 reaches it as 1048576, and a width of -5 as 0.
void Control::syncGeometry() {
  if (!view_) return;
  view_->place(QRect(widgetCoordinate(left_), widgetCoordinate(top_),
                     std::clamp(width_, 0, kWidgetLimit), std::clamp(height_, 0, kWidgetLimit)));
}

void Control::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  QWidget* const widget = view_ ? view_->widget() : nullptr;
  if (widget == nullptr) return;
  // A disabled control hands the keyboard to its form, not to the next control.
  const bool hadFocus = widget->window()->focusWidget() == widget;
  widget->setEnabled(enabled);
  if (!enabled && hadFocus) parent_.form().focusWindow();
}

// Runs on each change of font_. Before attach() there is nothing to update, and attach() applies
// the font itself.
void Control::fontChanged() {
  if (view_ && view_->widget() != nullptr) view_->widget()->setFont(toQFont(font_));
}

}  // namespace platform
