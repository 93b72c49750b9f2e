// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>

#include "AnsiString.h"
#include "Message.h"

namespace platform {

// The platform's own message box: no icon for a message, a stop sign for an
// error; word-wrapped at half the screen's width, centred on the screen.
class MessageBox final : public QDialog {
 public:
  enum class Kind { Message, Error };
  MessageBox(Kind kind, const AnsiString& title, const Message& message);

  void run();
};

}  // namespace platform
