// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

// Implemented on Qt, in qt/field/Panel.cpp.

#include "Control.h"

namespace platform {

// A plain coloured area that other controls sit in.
class Panel : public Control, public Container {
 public:
  Panel(AnsiString name, Container& parent);

  Color color() const { return color_; }
  void setColor(Color color);

  Form& form() override { return parent().form(); }
  Color backgroundColor() const override { return color_; }

 private:
  View& containerView() const override { return view(); }

  Color color_;
};

}  // namespace platform
