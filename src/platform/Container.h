// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace platform {

class Form;

// What a control can sit in: the form itself or a panel.
class Container {
 public:
  virtual ~Container() = default;
  virtual QWidget* containerWidget() const = 0;
  virtual Form& form() = 0;
  virtual int backgroundColor() const = 0;
};

}  // namespace platform
