// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

// Implemented on Qt, in qt/controls/Edit.cpp.

#include "Control.h"
#include "Events.h"

namespace platform {

class Edit : public Control {
 public:
  Edit(AnsiString name, Container& parent);

  AnsiString text() const;
  // Runs OnChange, as the player's typing does.
  void setText(const AnsiString& text);

  const AnsiString& imeName() const { return imeName_; }
  void setImeName(const AnsiString& name) { imeName_ = name; }

  NotifyEvent OnChange;

 private:
  AnsiString imeName_;
};

}  // namespace platform
