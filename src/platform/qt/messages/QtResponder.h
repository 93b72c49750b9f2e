// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Responder.h"

namespace platform {

// Real modal boxes: the rest of the program's windows take no input until the
// player answers, while the event loop goes on.
class QtResponder final : public Responder {
 public:
  void showMessage(const AnsiString& title, const Message& message) override;
  void showError(const AnsiString& title, const Message& message) override;
  int showModal(Form& form) override;
};

}  // namespace platform
