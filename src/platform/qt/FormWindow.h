// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>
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

  // The frame around the window, known before each showing where the window
  // manager tells; the outer rectangle is the window plus this.
  QMargins frame() const;
  void learnFrame();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  Form& form_;
  QEventLoop* modalLoop_ = nullptr;
  QMargins expectedFrame_;
};

}  // namespace platform
