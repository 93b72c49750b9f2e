// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace platform {

// The game's own texts are Japanese; every other language is a translation.
inline constexpr const char* kSourceLanguage = "ja";

// The variables that name the player's language, as the C library reads them
// for messages; an unset variable is an empty one.
struct LocaleEnvironment {
  std::string language;  // LANGUAGE
  std::string all;       // LC_ALL
  std::string messages;  // LC_MESSAGES
  std::string lang;      // LANG
  static LocaleEnvironment current();
};

// The language the player reads, by GNU gettext's rule: the locale for
// messages is the first of LC_ALL, LC_MESSAGES and LANG that is set; the
// C (or POSIX) locale, or none, keeps the game's own texts and ignores
// LANGUAGE; any other locale (C.UTF-8 among them) reads LANGUAGE first, a
// list of languages by preference, which then stands in place of the
// locale's own. Each entry, "en_GB.UTF-8" say, is tried as "en_GB" and then
// "en". The first that is Japanese or one of translated wins; when none is,
// the game's own texts stay. Returns that entry of translated, or
// kSourceLanguage.
std::string chooseLanguage(const LocaleEnvironment& environment,
                           const std::vector<std::string>& translated);

}  // namespace platform
