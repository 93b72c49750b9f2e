// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "StageRecord.h"

namespace platform {

// The number the player knows a level by, for its index in the level list.
using LevelNumber = std::function<int(int levelIndex)>;

// A letter of the records (a code page 932 byte) in UTF-8 when it shows as
// itself, nothing for a space, a control character or half of a wide one.
std::optional<std::string> shownLetter(unsigned char letter);

// The stages as a spreadsheet reads them: RFC 4180 CSV in UTF-8, a header
// line, then one line per stage in the order given, each ended by CRLF. A
// field with a comma, a quote, a line break or spaces at an end is quoted.
std::string recordsCsv(const std::vector<StageRecord>& stages, const LevelNumber& levelNumber);

}  // namespace platform
