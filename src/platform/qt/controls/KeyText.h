// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include "Events.h"

class QKeyEvent;

namespace platform {

// What a key press types: its text, or the control character of Enter, Esc
// and Backspace where the window system gave none.
QString typedText(const QKeyEvent& event);

// Hands typed text to a key handler as code page 932 bytes, one call per byte
// and a lead byte first. Tab moves the focus instead and is never handed on.
void deliverKeys(const KeyPressEvent& handler, Object* sender, const QString& text);

}  // namespace platform
