// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include "AnsiString.h"
#include "Message.h"

namespace platform {

// The one context of the game's catalogues.
inline constexpr const char* kTranslationContext = "Brellik";

// What the player reads for a text of the game's (code page 932): its
// translation in the catalogue in effect, or the text itself.
QString shownText(const AnsiString& text);
// A message in the player's language: one put together around names or
// numbers by the translation of its pattern, with the same names put in.
QString shownText(const Message& message);

}  // namespace platform
