// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Message.h"

namespace platform {

// A modal box titled with the application title, one OK button; returns when
// the player has dismissed it.
void ShowMessage(const Message& message);

}  // namespace platform
