// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "AnsiString.h"

namespace platform {

// The game names its files the Windows way: relative to the current folder,
// backslashes between the parts, and letter case of no account
// ("text" and "Text" are one folder).
std::optional<std::filesystem::path> resolveExisting(const AnsiString& path);

// Like resolveExisting, but the last part need not exist yet; its folder must.
std::optional<std::filesystem::path> resolveForWriting(const AnsiString& path);

// The entry named `name` (UTF-8) in folder, or else one whose name differs
// only in letter case. An entry under the exact name comes first, whatever it
// is (a link that leads nowhere too), so that the answer never depends on the
// order in which the folder lists its entries.
std::optional<std::filesystem::path> findEntry(const std::filesystem::path& folder,
                                               std::string_view name);

}  // namespace platform
