// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

#include "AnsiString.h"

// After the settings were saved at close: when the file does not hold the
// level index and the speed just saved (the save failed, or what stands
// there is no file), tells the player once that they will not be there next
// time. A save that failed keeps the file as it was, so reading it back is
// the one way to learn whether they are remembered. Nothing while saving is off.
void TellWhenSettingsNotKept(const platform::AnsiString& file, int levelIndex, std::int32_t speed);
