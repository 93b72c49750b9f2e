// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

#include "AnsiString.h"
#include "Exception.h"

namespace platform {

AnsiString IntToStr(std::int64_t value);

// Accepts leading blanks, an optional sign and decimal digits within the
// 32-bit range, or up to eight hexadecimal digits after "$", "x", "X" or "0x".
// Anything else raises EConvertError naming the text.
std::int32_t StrToInt(const AnsiString& text);

// The same for the 64-bit range: decimal digits, or up to sixteen
// hexadecimal digits after the same prefixes.
std::int64_t StrToInt64(const AnsiString& text);

}  // namespace platform
