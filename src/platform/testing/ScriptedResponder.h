// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "Responder.h"

namespace platform {

// Answers for tests: records every box and modal form, and hands out queued
// modal results (a form with none queued is closed, which gives mrCancel).
class ScriptedResponder final : public Responder {
 public:
  struct Shown {
    enum class Kind { Message, Error, Modal };
    Kind kind;
    AnsiString title;
    AnsiString text;                 // the form's name for a modal form
    Message message = AnsiString();  // as the box has it, to show in the player's language
  };

  void showMessage(const AnsiString& title, const Message& message) override;
  void showError(const AnsiString& title, const Message& message) override;
  int showModal(Form& form) override;

  void queueModalResult(int result) { results_.push_back(result); }
  const std::vector<Shown>& shown() const { return shown_; }
  void clear() { shown_.clear(); }

  // Runs while a box is open, to look at what the game left behind it.
  std::function<void(const Shown&)> whileOpen;

 private:
  void record(Shown shown);

  std::vector<Shown> shown_;
  std::deque<int> results_;
};

}  // namespace platform
