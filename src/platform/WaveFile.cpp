// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "WaveFile.h"

namespace platform {

namespace {

// Picks the sound out of a wave file held in memory by walking its chunks in order. An accepted
// format chunk has to come before the data chunk that ends the walk; chunks with other names are
// stepped over. A chunk that claims more bytes than are left refuses the file.
constexpr std::size_t kRiffHeaderBytes = 12;
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kFormatBytes = 16;
constexpr std::uint32_t kPcmTag = 1;

// count bytes from at, which the caller has found inside bytes.
std::uint32_t littleEndian(std::string_view bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  // Goes from the last byte to the first: the bytes 44 AC (hex) give AC, then AC44, which is
  // 44100.
  for (std::size_t i = count; i-- > 0;)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::optional<WaveFile> readFormat(std::string_view body) {
  if (body.size() < kFormatBytes || littleEndian(body, 0, 2) != kPcmTag) return std::nullopt;
  WaveFile wave;
  wave.channels = littleEndian(body, 2, 2);
  wave.rate = littleEndian(body, 4, 4);
  const std::uint32_t bits = littleEndian(body, 14, 2);
  if (bits != 8 && bits != 16) return std::nullopt;
  if (wave.channels < 1 || wave.channels > 2) return std::nullopt;
  if (wave.rate < 1 || wave.rate > WaveFile::kHighestRate) return std::nullopt;
  wave.samples = bits == 8 ? WaveFile::Samples::kUnsigned8 : WaveFile::Samples::kSigned16;
  return wave;
}

}  // namespace

std::optional<WaveFile> decodeWaveFile(std::string_view bytes) {
  if (bytes.size() < kRiffHeaderBytes || bytes.substr(0, 4) != "RIFF" ||
      bytes.substr(8, 4) != "WAVE")
    return std::nullopt;
  std::optional<WaveFile> wave;
  for (std::size_t at = kRiffHeaderBytes; bytes.size() - at >= kChunkHeaderBytes;) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint32_t size = littleEndian(bytes, at + 4, 4);
    at += kChunkHeaderBytes;
    if (size > bytes.size() - at) return std::nullopt;
    const std::string_view body = bytes.substr(at, size);
    // A later format chunk replaces an earlier one, and a refused one clears it.
    if (id == "fmt ") wave = readFormat(body);
    if (id == "data" && wave) {
      // Drops an incomplete last frame: with 4 bytes to a frame, a size of 10 keeps 8.
      wave->frames = body.substr(0, size - size % wave->frameBytes());
      return wave;
    }
    // A chunk of odd size is followed by one byte of padding.
    at += size;
    // The last chunk's padding may be missing; stepping past the end would make the loop's
    // unsigned subtraction wrap.
    if (size % 2 != 0 && at < bytes.size()) ++at;
  }
  return std::nullopt;
}

}  // namespace platform
