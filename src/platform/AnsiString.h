// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Every text the game handles is a byte string in code page 932, one byte per
// letter of a practice text; conversion to Unicode happens only where Qt needs it.
using AnsiString = std::string;

// For the game's own literals, which are written in UTF-8 source.
AnsiString toAnsi(std::string_view utf8);

// For logs and tests: undecodable bytes become the substitute character.
std::string toUtf8(const AnsiString& text);

// For text that must arrive whole, such as a player's own practice text: the
// conversion when every character has its code, nothing when one has none or
// the input is malformed.
std::optional<AnsiString> toAnsiExactly(std::string_view utf8);
std::optional<std::string> toUtf8Exactly(std::string_view text);

}  // namespace platform
