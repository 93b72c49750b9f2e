// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

class QEventLoop;

namespace platform {

class Form;

// The top-level window of a form: hands its keys, typed text and close
// requests to the form, and runs the form's modal loop.
class FormWindow final : public QWidget {
 public:
  explicit FormWindow(Form& form);

  // Shows the window and returns once the form has a modal result.
  void runModalLoop();
  bool inModalRun() const { return modalLoop_ != nullptr; }
  void endModalRun();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  Form& form_;
  QEventLoop* modalLoop_ = nullptr;
};

}  // namespace platform
