// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "AnsiString.h"

namespace platform {

// A text the game shows in a box. Most are one of the game's own texts and
// are put into the player's language whole. A message the game puts together
// around names or numbers keeps the pattern it was made from (%1, %2 for what
// goes in) and what went in, so the player's language comes from the same
// definition that made the game's own bytes, never from reading them back.
class Message {
 public:
  // One of the game's own texts, or any text, shown as a whole.
  Message(AnsiString text);  // NOLINT(google-explicit-constructor): any text is a message
  Message(const char* text) : Message(AnsiString(text)) {}
  // The pattern, in the UTF-8 of the source, with the arguments (the game's
  // bytes, put in as they are) in place of %1, %2, ...
  static Message composed(const char* pattern, std::vector<AnsiString> arguments);

  // What the game itself shows, in code page 932.
  const AnsiString& text() const { return text_; }
  // The pattern it was made from; empty for a text shown as a whole.
  const std::string& pattern() const { return pattern_; }
  const std::vector<AnsiString>& arguments() const { return arguments_; }
  // A mark that follows the message in every language, such as the period
  // an error's box puts after it.
  const std::string& ending() const { return ending_; }
  Message endingWith(std::string ending) const;

 private:
  Message() = default;

  AnsiString text_;
  std::string pattern_;
  std::vector<AnsiString> arguments_;
  std::string ending_;
};

// The pattern with each %N (N from 1 to 9) replaced by the Nth argument; a %
// followed by anything else stays as it is.
std::string filledIn(std::string_view pattern, const std::vector<std::string>& arguments);

}  // namespace platform
