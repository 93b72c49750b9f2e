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

  // From now on, the form's commands are offered on its context menu and by their keys.
  void offerCommands();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // Ctrl and a command's letter, pressed on any widget of this window.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Form& form_;
  QEventLoop* modalLoop_ = nullptr;
  QMargins expectedFrame_;
  // The key press whose command is waiting to run: a key a widget ignores
  // goes on to its parents, and must not run the command again there.
  const QEvent* commandKey_ = nullptr;
  bool commandsOffered_ = false;
};

}  // namespace platform
