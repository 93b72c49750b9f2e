// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>

#include "Message.h"
#include "RecordBook.h"

namespace platform {

// What the player is told when the records cannot be kept: the file's name
// for %1 and, for a damaged file moved aside, its new name for %2.
Message recordTroubleMessage(const RecordTrouble& trouble, const std::filesystem::path& file);

// What the records window says when it cannot show them.
Message readingTroubleMessage(const RecordTrouble& trouble, const std::filesystem::path& file);

}  // namespace platform
