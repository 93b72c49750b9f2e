// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include "Events.h"

namespace platform {

// Hands typed text to a key handler as code page 932 bytes, one call per byte
// and a lead byte first. Tab moves the focus instead and is never handed on.
void deliverKeys(const KeyPressEvent& handler, Object* sender, const QString& text);

}  // namespace platform
