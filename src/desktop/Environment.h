// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>

namespace platform {

// A variable of the process's environment, or nothing when it is not set at
// all. A variable set to nothing is the empty text: what that means is the
// reader's to say (Qt tells it from a missing one; the XDG and locale rules
// take it as not set).
std::optional<std::string> environmentVariable(const char* name);

}  // namespace platform
