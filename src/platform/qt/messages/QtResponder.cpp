// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "QtResponder.h"

#include "Form.h"
#include "MessageBox.h"
#include "Widgets.h"

namespace platform {

// Each message or error call builds its own box on the stack and runs it until it closes;
// showModal hands the form to runModal and returns its result.
void QtResponder::showMessage(const AnsiString& title, const Message& message) {
  MessageBox(MessageBox::Kind::Message, title, message).run();
}

void QtResponder::showError(const AnsiString& title, const Message& message) {
  MessageBox(MessageBox::Kind::Error, title, message).run();
}

int QtResponder::showModal(Form& form) { return runModal(form); }

}  // namespace platform
