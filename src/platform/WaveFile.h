// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The samples of a PCM wave file, as the game's sounds are: 8-bit unsigned or
// 16-bit signed little-endian samples, one or two channels, interleaved.
struct WaveFile {
  enum class Samples { kUnsigned8, kSigned16 };
  // No sound device plays faster; a rate beyond it is a broken header.
  static constexpr std::uint32_t kHighestRate = 768000;

  Samples samples = Samples::kSigned16;
  unsigned channels = 1;
  std::uint32_t rate = 22050;
  // Whole frames only: a frame the data chunk cuts short is left out.
  std::string frames;

  std::size_t frameBytes() const { return channels * (samples == Samples::kUnsigned8 ? 1u : 2u); }
  std::size_t frameCount() const { return frames.size() / frameBytes(); }
};

// The wave in a file's bytes: the first data chunk after a PCM format chunk
// of the kind above. Nothing when the bytes are anything else, or when a
// chunk claims more bytes than follow it. Reads nothing outside bytes,
// whatever they hold.
std::optional<WaveFile> decodeWaveFile(std::string_view bytes);

}  // namespace platform
