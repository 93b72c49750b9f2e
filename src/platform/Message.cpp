// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Message.h"

#include <utility>

namespace platform {

Message::Message(AnsiString text) : text_(std::move(text)) {}

Message Message::composed(const char* pattern, std::vector<AnsiString> arguments) {
  Message message;
  message.pattern_ = pattern;
  // Code page 932 never uses the byte of % inside a character, so the
  // pattern can be filled in after its conversion.
  message.text_ = filledIn(toAnsi(pattern), arguments);
  message.arguments_ = std::move(arguments);
  return message;
}

Message Message::endingWith(std::string ending) const {
  Message message = *this;
  message.text_ += ending;
  message.ending_ += ending;
  return message;
}

std::string filledIn(std::string_view pattern, const std::vector<std::string>& arguments) {
  std::string text;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    const char next = at + 1 < pattern.size() ? pattern[at + 1] : '\0';
    const std::size_t number = next >= '1' && next <= '9' ? std::size_t(next - '0') : 0;
    if (pattern[at] == '%' && number >= 1 && number <= arguments.size()) {
      text += arguments[number - 1];
      ++at;
    } else {
      text += pattern[at];
    }
  }
  return text;
}

}  // namespace platform
