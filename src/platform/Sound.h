// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

namespace platform {

// Starts a wave file and returns at once; a new sound cuts off the one playing.
// The result says only that the request was made.
bool sndPlaySound(const char* fileName);

}  // namespace platform
