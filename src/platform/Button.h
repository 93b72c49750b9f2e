// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

// Implemented on Qt, in qt/controls/Button.cpp.

#include "Control.h"
#include "Events.h"

namespace platform {

inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

class Button : public Control {
 public:
  Button(AnsiString name, Container& parent);

  const AnsiString& caption() const { return caption_; }
  void setCaption(const AnsiString& caption);

  // Enter anywhere in the form presses the default button, Esc the cancel button.
  bool isDefault() const { return default_; }
  void setDefault(bool isDefault);
  bool isCancel() const { return cancel_; }
  void setCancel(bool isCancel) { cancel_ = isCancel; }

  // A button with a modal result ends its form's modal run with that result.
  int modalResult() const { return modalResult_; }
  void setModalResult(int result) { modalResult_ = result; }

  void click();

  NotifyEvent OnClick;
  KeyPressEvent OnKeyPress;

 private:
  AnsiString caption_;
  bool default_ = false;
  bool cancel_ = false;
  int modalResult_ = mrNone;
};

}  // namespace platform
