// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Catalogues.h"

#include "PlayFolder.h"

std::filesystem::path CatalogueFolder(const std::filesystem::path& executable) {
  return InstalledData(executable).value_or(executable.parent_path());
}
