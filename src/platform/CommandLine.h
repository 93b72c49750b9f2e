// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>

namespace platform {

// Answers --help and --version and refuses every other argument, before any
// window exists (so both work on a console without a display). Returns the
// exit status when the program should end here, nothing when the game starts.
std::optional<int> handleCommandLine(int argc, char** argv);

}  // namespace platform
