// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>

namespace platform {

// Answers --help and --version and refuses every other argument (status 2),
// before any window exists, so both work on a console without a display, and
// before Qt sees the arguments, so it takes none of them for itself. An answer
// that cannot be written to standard output in full ends with status 1.
// Returns the exit status when the program should end here, nothing when the
// game starts.
std::optional<int> handleCommandLine(int argc, char** argv);

}  // namespace platform
