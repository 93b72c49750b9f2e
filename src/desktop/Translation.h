// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Language.h"

namespace platform {

// The catalogue of the player's language, in effect for as long as this
// lives: every text the game shows is looked up in it. The catalogues are
// the files brellik_<language>.qm in one folder; with the game's own
// language, or none to match, the game shows its own texts.
class Translation {
 public:
  Translation(const std::filesystem::path& folder, const LocaleEnvironment& environment);
  ~Translation();
  Translation(const Translation&) = delete;
  Translation& operator=(const Translation&) = delete;

  // The language chosen, kSourceLanguage when no catalogue is in effect.
  const std::string& language() const { return language_; }

 private:
  struct Catalogue;
  std::string language_;
  std::unique_ptr<Catalogue> catalogue_;
};

}  // namespace platform

// The folder of the catalogues: an installed game's lie among its data, a
// build's beside its executable.
std::filesystem::path CatalogueFolder(const std::filesystem::path& executable);
