// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "QtResponder.h"

#include "Form.h"
#include "MessageBox.h"
#include "Widgets.h"

namespace platform {

// Puts messages, errors and modal forms before the player: each box is a temporary that lives just
// for its run() call, while a modal form stays the caller's.
void QtResponder::showMessage(const AnsiString& title, const AnsiString& text) {
  MessageBox(MessageBox::Kind::Message, title, text).run();
}

void QtResponder::showError(const AnsiString& title, const AnsiString& text) {
  MessageBox(MessageBox::Kind::Error, title, text).run();
}

int QtResponder::showModal(Form& form) { return runModal(form); }

}  // namespace platform
