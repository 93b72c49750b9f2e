// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include "AnsiString.h"
#include "Message.h"

namespace platform {

class Form;

// Everything that waits for the player to answer: message boxes and modal forms.
class Responder {
 public:
  virtual ~Responder() = default;
  virtual void showMessage(const AnsiString& title, const Message& message) = 0;
  virtual void showError(const AnsiString& title, const Message& message) = 0;
  virtual int showModal(Form& form) = 0;
};

}  // namespace platform
