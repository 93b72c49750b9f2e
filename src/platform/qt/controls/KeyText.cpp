// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "KeyText.h"

#include <QKeyEvent>

#include "Application.h"
#include "QtText.h"

namespace platform {
namespace {
// Turns key presses into bytes for a key handler: the text comes from typedText or an input
// method, and deliverKeys converts it and calls the handler byte by byte, each call under the
// application's guard.
constexpr char kTab = '\t';
constexpr char kDelete = '\x7f';
}  // namespace

QString typedText(const QKeyEvent& event) {
  if (!event.text().isEmpty()) return event.text();
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QStringLiteral("\r");
    case Qt::Key_Escape:
      return QStringLiteral("\x1b");
    case Qt::Key_Backspace:
      return QStringLiteral("\b");
    default:
      return {};
  }
}

void deliverKeys(const KeyPressEvent& handler, Object* sender, const QString& text) {
  if (!handler) return;
  for (const char byte : fromQString(text)) {
    if (byte == kTab || byte == kDelete) continue;
    // A copy the handler may change without touching the converted text.
    char key = byte;
    application().guard([&] { handler(sender, key); });
  }
}

}  // namespace platform
