// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace platform {

// Colours are 0x00BBGGRR values, so red is 255, as the stored forms expect.
using Color = std::int32_t;

inline constexpr Color clBlack = 0x000000;
inline constexpr Color clRed = 0x0000FF;
inline constexpr Color clBlue = 0xFF0000;
inline constexpr Color clTeal = 0x808000;
inline constexpr Color clWhite = 0xFFFFFF;
inline constexpr Color clBtnFace = 0xF0F0F0;

}  // namespace platform
