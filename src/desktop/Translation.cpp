// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Translation.h"

#include <QCoreApplication>
#include <QTranslator>
#include <optional>
#include <system_error>
#include <vector>

#include "PlayFolder.h"
#include "RegularFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Picks a language from the catalogues found in a folder and keeps that catalogue installed in Qt
// while the Translation object lives. The constructor lists the folder, lets chooseLanguage match
// the languages against the environment, then reads, loads and installs the chosen catalogue. If
// any of those steps fails, the language goes back to kSourceLanguage and no catalogue is kept.
constexpr std::string_view kPrefix = "brellik_";
constexpr std::string_view kSuffix = ".qm";

fs::path catalogueFile(const fs::path& folder, const std::string& language) {
  return folder / (std::string(kPrefix) + language + std::string(kSuffix));
}

// The languages of the catalogues in the folder.
std::vector<std::string> cataloguedLanguages(const fs::path& folder) {
  std::vector<std::string> languages;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // The length test leaves out a bare "brellik_.qm", whose 11 characters hold no language;
    // "brellik_de.qm" has 13 and gives "de".
    if (name.size() > kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) &&
        name.ends_with(kSuffix))
      languages.push_back(
          name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size()));
  }
  return languages;
}

}  // namespace

// The translator reads its messages from the bytes for as long as it is
// installed, so they live beside it.
struct Translation::Catalogue {
  std::string bytes;
  QTranslator translator;
};

Translation::Translation(const fs::path& folder, const LocaleEnvironment& environment)
    : language_(chooseLanguage(environment, cataloguedLanguages(folder))) {
  if (language_ == kSourceLanguage) return;
  std::optional<std::string> bytes =
      readRegularFile(catalogueFile(folder, language_), ReadLimit::kCatalogue);
  // On the heap, because the translator keeps a pointer into the bytes, and handing over the
  // unique_ptr below does not move them.
  auto catalogue = std::make_unique<Catalogue>();
  if (bytes) catalogue->bytes = std::move(*bytes);
  const auto* const data = reinterpret_cast<const uchar*>(catalogue->bytes.data());
  if (!bytes || !catalogue->translator.load(data, static_cast<int>(catalogue->bytes.size())) ||
      !QCoreApplication::installTranslator(&catalogue->translator)) {
    language_ = kSourceLanguage;
    return;
  }
  catalogue_ = std::move(catalogue);
}

Translation::~Translation() {
  // Taken out of the application before the members are destroyed and the bytes it reads from go.
  if (catalogue_) QCoreApplication::removeTranslator(&catalogue_->translator);
}

}  // namespace platform

std::filesystem::path CatalogueFolder(const std::filesystem::path& executable) {
  return InstalledData(executable).value_or(executable.parent_path());
}
