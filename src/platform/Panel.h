// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Control.h"

namespace platform {

// A plain coloured area that other controls sit in.
class Panel : public Control, public Container {
 public:
  Panel(AnsiString name, Container& parent);

  Color color() const { return color_; }
  void setColor(Color color);

  QWidget* containerWidget() const override { return widget(); }
  Form& form() override { return parent().form(); }
  int backgroundColor() const override { return color_; }

 private:
  Color color_;
};

}  // namespace platform
