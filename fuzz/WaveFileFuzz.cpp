// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// The wave decoder on any bytes: what it accepts is a kind of wave the
// player takes, its frames are whole frames and bytes of the input itself,
// after at least the headers a wave needs; and a plain wave made of what it
// decoded decodes to the same again.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzPlatform.h"
#include "WaveFile.h"

namespace {

using platform::WaveFile;

// RIFF and WAVE, the format chunk's header and body, the data chunk's header.
constexpr std::size_t kLeastHeaders = 12 + 8 + 16 + 8;

std::string le(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
  return out;
}

std::string plainWave(const WaveFile& wave) {
  const auto bits = static_cast<std::uint32_t>(wave.frameBytes() / wave.channels * 8);
  const auto align = static_cast<std::uint32_t>(wave.frameBytes());
  const std::string format = le(1, 2) + le(wave.channels, 2) + le(wave.rate, 4) +
                             le(wave.rate * align, 4) + le(align, 2) + le(bits, 2);
  const std::string body = "WAVE" + std::string("fmt ") + le(16, 4) + format + "data" +
                           le(static_cast<std::uint32_t>(wave.frames.size()), 4) + wave.frames;
  return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<WaveFile> wave = platform::decodeWaveFile(bytes);
  if (!wave) return 0;
  FUZZ_CHECK(wave->channels == 1 || wave->channels == 2,
             std::to_string(wave->channels) + " channels");
  FUZZ_CHECK(wave->rate >= 1 && wave->rate <= WaveFile::kHighestRate,
             "rate " + std::to_string(wave->rate));
  FUZZ_CHECK(wave->frames.size() % wave->frameBytes() == 0,
             std::to_string(wave->frames.size()) + " bytes of frames");
  FUZZ_CHECK(wave->frames.size() + kLeastHeaders <= size, std::to_string(wave->frames.size()) +
                                                              " bytes of frames from " +
                                                              std::to_string(size) + " bytes");
  FUZZ_CHECK(bytes.find(wave->frames) != std::string_view::npos, "frames not from the input");

  const std::optional<WaveFile> again = platform::decodeWaveFile(plainWave(*wave));
  FUZZ_CHECK(again.has_value(), "its plain wave is refused");
  FUZZ_CHECK(again->samples == wave->samples && again->channels == wave->channels &&
                 again->rate == wave->rate && again->frames == wave->frames,
             "its plain wave decodes differently");
  return 0;
}
