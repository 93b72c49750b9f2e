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
