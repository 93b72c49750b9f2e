// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <utility>

#include "AnsiString.h"
#include "Object.h"

namespace platform {

// A named part of a form.
class Component : public Object {
 public:
  explicit Component(AnsiString name) : name_(std::move(name)) {}

  const AnsiString& name() const { return name_; }

 private:
  AnsiString name_;
};

}  // namespace platform
