// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>
#include <QWidget>

namespace platform {

// What shows a control or a form, deleted with it: a widget of its own, or,
// for a control its container draws itself, no widget at all.
class View {
 public:
  explicit View(QWidget* widget) : widget_(widget) {}
  virtual ~View() { delete widget_; }
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Null when the container draws the control.
  QWidget* widget() const { return widget_; }

  // The control's bounds, already brought within what Qt can hold.
  virtual void place(const QRect& bounds) { widget_->setGeometry(bounds); }
  // What the control shows has changed.
  virtual void invalidate() { widget_->update(); }

 protected:
  View() : widget_(nullptr) {}

 private:
  QWidget* widget_;
};

}  // namespace platform
