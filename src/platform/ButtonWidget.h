// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPushButton>

namespace platform {

class Button;

class ButtonWidget final : public QPushButton {
 public:
  explicit ButtonWidget(Button& button);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Button& button_;
};

}  // namespace platform
