// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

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

}  // namespace platform
