// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "ScriptedResponder.h"

#include "Button.h"
#include "Form.h"

namespace platform {

// Boxes and modal forms return at once, with no one to answer them. Each is first added to the
// record, then handed to whileOpen if that is set, so a test can look at the game's state before
// the call returns.
void ScriptedResponder::record(Shown shown) {
  shown_.push_back(shown);
  if (whileOpen) whileOpen(shown_.back());
}

void ScriptedResponder::showMessage(const AnsiString& title, const Message& message) {
  record({Shown::Kind::Message, title, message.text(), message});
}

void ScriptedResponder::showError(const AnsiString& title, const Message& message) {
  record({Shown::Kind::Error, title, message.text(), message});
}

int ScriptedResponder::showModal(Form& form) {
  // Runs before the record is made, so the caption recorded is the one the handler leaves.
  fire(form.OnShow, &form);
  record({Shown::Kind::Modal, form.caption(), form.name()});
  if (results_.empty()) return mrCancel;
  const int result = results_.front();
  results_.pop_front();
  return result;
}

}  // namespace platform
