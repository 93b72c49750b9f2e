// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>

#include "RecordsCsv.h"

namespace platform {

class Form;

// Shows the player's records kept in `file`, read only, in a window of their
// own over `owner`, which takes no input while it is open; returns at once.
void showRecords(const std::filesystem::path& file, const LevelNumber& levelNumber, Form& owner);

// Shows them with no other window, until the player closes it.
void runRecords(const std::filesystem::path& file, const LevelNumber& levelNumber);

}  // namespace platform
