// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <optional>

#include "AnsiString.h"

namespace platform {

// The game names its files the Windows way: relative to the current folder,
// backslashes between the parts, and letter case of no account
// ("text" and "Text" are one folder).
std::optional<std::filesystem::path> resolveExisting(const AnsiString& path);

// Like resolveExisting, but the last part need not exist yet; its folder must.
std::optional<std::filesystem::path> resolveForWriting(const AnsiString& path);

}  // namespace platform
