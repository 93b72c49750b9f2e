// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include "AnsiString.h"

namespace platform {

// The one context of the game's catalogues.
inline constexpr const char* kTranslationContext = "Brellik";

// What the player reads for a text of the game's (code page 932): its
// translation in the catalogue in effect, or the text itself. A message the
// game puts together around a name or a number is found by its pattern.
QString shownText(const AnsiString& text);

}  // namespace platform
