// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>

namespace platform {

// Whether the window system the runtime would use can be reached, asked
// before the runtime exists (which could only abort without one). When none
// can, says so in one line on standard error and returns the exit status.
std::optional<int> refuseWithoutDisplay();

}  // namespace platform
