// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Language.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "Environment.h"

namespace platform {
namespace {

// gettext's rule: a variable set to nothing is not set.
std::string variable(const char* name) { return environmentVariable(name).value_or(""); }

// Reduces the locale variables to one language name. chooseLanguage first settles the locale for
// messages, which can end the search at once, then walks the preferred entries in order and
// returns the first that match accepts. An empty string means unset throughout, so the code falls
// through to the next variable, and finally to "C", without a separate flag.
std::string localeForMessages(const LocaleEnvironment& environment) {
  for (const std::string* const value :
       {&environment.all, &environment.messages, &environment.lang})
    if (!value->empty()) return *value;
  return "C";
}

// Only these two names make gettext leave LANGUAGE aside; "C.UTF-8" does not.
bool isCLocale(const std::string& locale) { return locale == "C" || locale == "POSIX"; }

std::vector<std::string> preferences(const LocaleEnvironment& environment,
                                     const std::string& locale) {
  if (environment.language.empty()) return {locale};
  std::vector<std::string> entries;
  std::string::size_type start = 0;
  // Empty entries are skipped, so "de::fr" gives "de" and "fr", and ":" alone gives no entries,
  // which leads to the source language. A missing final colon is clamped to the size, so start
  // then passes the end and the loop stops.
  while (start <= environment.language.size()) {
    const std::string::size_type end =
        std::min(environment.language.find(':', start), environment.language.size());
    if (end > start) entries.push_back(environment.language.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

// "en_GB.UTF-8@euro" is tried as "en_GB", then as "en".
std::vector<std::string> namesOf(const std::string& entry) {
  const std::string territorial = entry.substr(0, entry.find_first_of(".@"));
  const std::string language = territorial.substr(0, territorial.find('_'));
  if (language == territorial) return {language};
  return {territorial, language};
}

std::optional<std::string> match(const std::string& entry,
                                 const std::vector<std::string>& translated) {
  for (const std::string& name : namesOf(entry)) {
    // The source language is accepted before the list is searched, so it need not appear in
    // translated.
    if (name == kSourceLanguage) return std::string(kSourceLanguage);
    if (std::find(translated.begin(), translated.end(), name) != translated.end()) return name;
  }
  return std::nullopt;
}

}  // namespace

LocaleEnvironment LocaleEnvironment::current() {
  return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

std::string chooseLanguage(const LocaleEnvironment& environment,
                           const std::vector<std::string>& translated) {
  const std::string locale = localeForMessages(environment);
  // This has to come before preferences, which would otherwise let LANGUAGE override the C locale.
  if (isCLocale(locale)) return kSourceLanguage;
  for (const std::string& entry : preferences(environment, locale))
    if (const std::optional<std::string> chosen = match(entry, translated)) return *chosen;
  return kSourceLanguage;
}

}  // namespace platform
