// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

// Marks a text the player meets, in the game's own words, for lupdate to
// gather into the catalogues (it reads this as Qt's QT_TRANSLATE_NOOP). The
// text stays as it is: the game keeps and reads back its own bytes, and only
// the Qt side, where a text is shown, puts it into the player's language.
#define TRANSLATABLE(context, text) text
