// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

namespace platform {

class Form;

// Turns Qt's key, input method and close events into calls on its form.
class FormWindow final : public QWidget {
 public:
  explicit FormWindow(Form& form);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The form deletes this window in its own destructor.
  Form& form_;
};

}  // namespace platform
