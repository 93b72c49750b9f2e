// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Color.h"

namespace platform {

class Form;
class View;
struct WidgetAccess;

// What a control can sit in: the form itself or a panel.
class Container {
 public:
  virtual ~Container() = default;
  virtual Form& form() = 0;
  virtual Color backgroundColor() const = 0;

 private:
  friend struct WidgetAccess;
  // Where the window system puts the widgets of the controls inside.
  virtual View& containerView() const = 0;
};

}  // namespace platform
