// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>

// The folder of the catalogues that translate the game's texts: an installed
// game's lie among its data, a build's beside its executable.
std::filesystem::path CatalogueFolder(const std::filesystem::path& executable);
