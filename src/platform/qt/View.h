// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

namespace platform {

// The widget that shows a control or a form, deleted with it.
class View {
 public:
  explicit View(QWidget* widget) : widget_(widget) {}
  ~View() { delete widget_; }
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  QWidget* widget() const { return widget_; }

 private:
  QWidget* widget_;
};

}  // namespace platform
