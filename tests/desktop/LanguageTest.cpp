// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Language.h"

namespace {

using platform::chooseLanguage;
using platform::LocaleEnvironment;

// LANG with and without LANGUAGE, against a game translated into English:
// C and POSIX ignore LANGUAGE as gettext does, C.UTF-8 does not (apt-get
// answers in German under LANG=C.UTF-8 LANGUAGE=de), and a locale without a
// translation keeps the game's own texts.
TEST(Language, FollowsLangAndLanguageAsGettextDoes) {
  struct Case {
    const char* lang;
    const char* language;
    const char* chosen;
  };
  const Case cases[] = {
      {"ja_JP.UTF-8", "", "ja"},
      {"ja_JP.UTF-8", "en", "en"},
      {"ja_JP.UTF-8", "ja", "ja"},
      {"C", "", "ja"},
      {"C", "en", "ja"},
      {"C", "ja", "ja"},
      {"POSIX", "en", "ja"},
      {"", "en", "ja"},
      {"C.UTF-8", "", "ja"},
      {"C.UTF-8", "en", "en"},
      {"C.UTF-8", "ja", "ja"},
      {"en_US.UTF-8", "", "en"},
      {"en_US.UTF-8", "en", "en"},
      {"en_US.UTF-8", "ja", "ja"},
      {"en_GB.UTF-8", "", "en"},
      {"en_GB.UTF-8", "en", "en"},
      {"en_GB.UTF-8", "ja", "ja"},
      {"de_DE.UTF-8", "", "ja"},
      {"de_DE.UTF-8", "en", "en"},
      {"de_DE.UTF-8", "ja", "ja"},
      {"en", "", "en"},
      {"en_US.ISO-8859-1@euro", "", "en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("LANG=") + c.lang + " LANGUAGE=" + c.language);
    EXPECT_EQ(chooseLanguage({c.language, "", "", c.lang}, {"en"}), c.chosen);
  }
}

TEST(Language, TakesTheFirstOfLcAllLcMessagesAndLang) {
  struct Case {
    LocaleEnvironment environment;
    const char* chosen;
  };
  const Case cases[] = {
      {{"", "C", "", "en_US.UTF-8"}, "ja"},
      {{"en", "C", "", "en_US.UTF-8"}, "ja"},
      {{"", "en_US.UTF-8", "", "ja_JP.UTF-8"}, "en"},
      {{"", "", "en_GB.UTF-8", "ja_JP.UTF-8"}, "en"},
      {{"", "", "ja_JP.UTF-8", "en_US.UTF-8"}, "ja"},
      {{"", "ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8"}, "ja"},
      {{"", "", "", ""}, "ja"},
  };
  for (const Case& c : cases) {
    const LocaleEnvironment& e = c.environment;
    SCOPED_TRACE("LANGUAGE=" + e.language + " LC_ALL=" + e.all + " LC_MESSAGES=" + e.messages +
                 " LANG=" + e.lang);
    EXPECT_EQ(chooseLanguage(e, {"en"}), c.chosen);
  }
}

// LANGUAGE is a list by preference that stands in place of the locale's own
// language; the game's own language counts as translated, so it can win.
TEST(Language, TakesTheFirstLanguageListedThatIsThere) {
  struct Case {
    const char* language;
    const char* lang;
    std::vector<std::string> translated;
    const char* chosen;
  };
  const Case cases[] = {
      {"de:en_GB:ja", "de_DE.UTF-8", {"en"}, "en"},
      {"de:ja:en", "de_DE.UTF-8", {"en"}, "ja"},
      {"de", "en_US.UTF-8", {"en"}, "ja"},
      {"::en:", "de_DE.UTF-8", {"en"}, "en"},
      {"en_GB:en", "de_DE.UTF-8", {"en", "en_GB"}, "en_GB"},
      {"en_US", "de_DE.UTF-8", {"en", "en_GB"}, "en"},
      {"", "fr_FR.UTF-8", {"en", "fr"}, "fr"},
      {"", "en_US.UTF-8", {}, "ja"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("LANGUAGE=") + c.language + " LANG=" + c.lang);
    EXPECT_EQ(chooseLanguage({c.language, "", "", c.lang}, c.translated), c.chosen);
  }
}

}  // namespace
