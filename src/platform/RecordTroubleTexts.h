// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include "RecordBook.h"

namespace platform {

// What the player is told when the records cannot be kept, one message for
// each way, in UTF-8: %1 stands for the records file, %2 for the name a
// damaged one was given. The game fills them in; the Qt side finds a message
// by its pattern to show it in the player's language.
const char* recordTroublePattern(const RecordTrouble& trouble);

// Every one of them, for the Qt side.
extern const char* const kRecordTroublePatterns[11];

}  // namespace platform
