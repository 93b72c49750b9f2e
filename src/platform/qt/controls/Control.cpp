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

Control::Control(AnsiString name, Container& parent)
    : Component(std::move(name)), parent_(parent), font_(parent.form().font()) {
  font_.setOnChange([this] { fontChanged(); });
}

Control::~Control() = default;

void Control::attach(std::unique_ptr<View> view) {
  view_ = std::move(view);
  QWidget* const widget = view_->widget();
  if (widget != nullptr) {
    widget->setParent(containerWidgetOf(parent_));
    applyWidgetFont();
  }
  syncGeometry();
  if (widget != nullptr) widget->show();
}

void Control::setLeft(std::int32_t left) { setBounds(left, top_, width(), height()); }
void Control::setTop(std::int32_t top) { setBounds(left_, top, width(), height()); }
void Control::setWidth(std::int32_t width) { setBounds(left_, top_, width, height()); }
void Control::setHeight(std::int32_t height) { setBounds(left_, top_, width(), height); }

void Control::setBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                        std::int32_t height) {
  settle();
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  syncGeometry();
}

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

void Control::fontChanged() {
  if (view_ && view_->widget() != nullptr) applyWidgetFont();
}

bool Control::shown() const { return parent_.form().visible(); }

bool Control::leftUntilShown(bool& stale) {
  if (shown()) return false;
  stale = true;
  deferred_ = true;
  return true;
}

// Only a shown widget needs its font: a font set before then would be looked
// up in the font system for nothing if another follows it.
void Control::applyWidgetFont() {
  if (!leftUntilShown(widgetFontStale_)) setWidgetFont();
}

void Control::setWidgetFont() {
  widgetFontStale_ = false;
  view_->widget()->setFont(toQFont(font_));
}

// Reached from const reads; the deferred work changes only what those reads
// would have seen had it been done at once.
void Control::settle() const {
  if (!deferred_) return;
  auto& self = const_cast<Control&>(*this);
  self.deferred_ = false;
  self.settleDeferred();
}

void Control::settleDeferred() {
  if (widgetFontStale_) setWidgetFont();
}

}  // namespace platform
