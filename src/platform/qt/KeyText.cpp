// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "KeyText.h"

#include "Application.h"
#include "QtText.h"

namespace platform {
namespace {
// Typed text is turned into bytes, and those other than Tab and Delete go to the handler one at a
// time.
constexpr char kTab = '\t';
constexpr char kDelete = '\x7f';
}  // namespace

void deliverKeys(const KeyPressEvent& handler, Object* sender, const QString& text) {
  if (!handler) return;
  for (const char byte : fromQString(text)) {
    if (byte == kTab || byte == kDelete) continue;
    char key = byte;
    // Guarded byte by byte, so a std::exception thrown for one does not hold back the rest.
    application().guard([&] { handler(sender, key); });
  }
}

}  // namespace platform
