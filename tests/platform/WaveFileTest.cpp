// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "WaveFile.h"

namespace {

using platform::decodeWaveFile;
using platform::WaveFile;
using Samples = WaveFile::Samples;

// Emits the low byte first: le(22050, 2) takes 0x5622 and yields 0x22, 0x56. Bits above the
// requested bytes are dropped, and bytes must not exceed 4, since shifting a 32-bit value by 32 is
// undefined.
std::string le(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
  return out;
}

// The size field counts the body only, and no padding byte follows an odd body. A case that needs
// one appends '\0' itself, as after the three-byte "LIST" chunk.
std::string chunk(const std::string& id, const std::string& body) {
  return id + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

// A chunk whose header claims size bytes, whatever follows it.
std::string chunkClaiming(const std::string& id, std::uint32_t size, const std::string& body) {
  return id + le(size, 4) + body;
}

// Builds the 16-byte format body without its chunk header, so cases can lengthen, shorten or
// mislabel it. Two channels of 16 bits give an align of 4, and at 44100 a byte rate of 176400.
// Extreme inputs simply wrap or lose high bits: 0xFFFF channels of 16 bits make 131070, stored as
// 0xFFFE.
std::string format(std::uint32_t tag, std::uint32_t channels, std::uint32_t rate,
                   std::uint32_t bits) {
  const std::uint32_t align = channels * bits / 8;
  return le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * align, 4) + le(align, 2) +
         le(bits, 2);
}

std::string fmt(std::uint32_t channels, std::uint32_t rate, std::uint32_t bits) {
  return chunk("fmt ", format(1, channels, rate, bits));
}

// The size covers the four bytes of "WAVE" as well as the chunks, but not the eight bytes before
// it. With no chunks the result is 12 bytes long, which is why the eleven-byte case just misses a
// full header.
std::string riff(const std::string& chunks) {
  return "RIFF" + le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// Eight bytes make four frames in both mono 16-bit and stereo 8-bit. None is zero, so the literal
// converts to a string at full length.
const std::string kSamples = "\x01\x02\x03\x04\x05\x06\x07\x08";

struct Decoded {
  Samples samples;
  unsigned channels;
  std::uint32_t rate;
  std::string frames;
};

// An empty expected means the decoder must return nothing for these bytes.
struct HeaderCase {
  const char* name;
  std::string bytes;
  std::optional<Decoded> expected;
};

// Stays above kCases because globals in one source file are initialised in order, and the table
// copies this value.
const std::optional<Decoded> kRefused;

// Sizes are chosen to sit just past a limit. Seven data bytes at four per frame leave one whole
// frame, and a data chunk claiming 9 has 8 behind it. A claim of 0xFFFFFFF8 plus the eight-byte
// chunk header wraps to 0 in 32 bits. In the unpadded odd chunk, skipping a padding byte swallows
// the 'd' of "data", so the next id starts at "ata".
const HeaderCase kCases[] = {
    // What plays.
    {"Mono16", riff(fmt(1, 22050, 16) + chunk("data", kSamples)),
     Decoded{Samples::kSigned16, 1, 22050, kSamples}},
    {"Stereo8", riff(fmt(2, 11025, 8) + chunk("data", kSamples)),
     Decoded{Samples::kUnsigned8, 2, 11025, kSamples}},
    {"Stereo16CutShortToWholeFrames", riff(fmt(2, 44100, 16) + chunk("data", "\1\2\3\4\5\6\7")),
     Decoded{Samples::kSigned16, 2, 44100, "\1\2\3\4"}},
    {"EmptyData", riff(fmt(1, 8000, 8) + chunk("data", "")),
     Decoded{Samples::kUnsigned8, 1, 8000, ""}},
    {"LongerFormatAndOtherChunks",
     riff(chunk("fmt ", format(1, 1, 22050, 16) + le(0, 2)) + chunk("LIST", "abc") + '\0' +
          chunk("fact", "1234") + chunk("data", kSamples)),
     Decoded{Samples::kSigned16, 1, 22050, kSamples}},
    {"OddDataWithoutPaddingAtTheEnd", riff(fmt(1, 8000, 8) + chunk("data", "\1\2\3")),
     Decoded{Samples::kUnsigned8, 1, 8000, "\1\2\3"}},
    {"LowestAndHighestRate", riff(fmt(1, WaveFile::kHighestRate, 8) + chunk("data", "\1")),
     Decoded{Samples::kUnsigned8, 1, WaveFile::kHighestRate, "\1"}},
    {"RateOne", riff(fmt(1, 1, 8) + chunk("data", "\1")), Decoded{Samples::kUnsigned8, 1, 1, "\1"}},
    // Not a wave file at all.
    {"Empty", "", kRefused},
    {"RiffOnly", "RIFF", kRefused},
    {"ElevenBytes", riff("").substr(0, 11), kRefused},
    {"NotRiff", "RIFX" + riff(fmt(1, 8000, 8) + chunk("data", kSamples)).substr(4), kRefused},
    {"NotWave", "RIFF" + le(4, 4) + "AVI " + fmt(1, 8000, 8) + chunk("data", kSamples), kRefused},
    // Cut short, or chunks that claim what is not there.
    {"TruncatedInTheFormat", riff(fmt(1, 8000, 8)).substr(0, 30), kRefused},
    {"TruncatedInTheDataHeader", riff(fmt(1, 8000, 8) + "data\x08"), kRefused},
    {"FormatPastTheEnd", riff(chunkClaiming("fmt ", 40, format(1, 1, 8000, 8))), kRefused},
    {"DataPastTheEnd", riff(fmt(1, 8000, 8) + chunkClaiming("data", 9, kSamples)), kRefused},
    {"DataOfAllOnes", riff(fmt(1, 8000, 8) + chunkClaiming("data", 0xFFFFFFFF, kSamples)),
     kRefused},
    {"OtherChunkPastTheEnd",
     riff(fmt(1, 8000, 8) + chunkClaiming("LIST", 0xFFFFFFF8, "") + chunk("data", kSamples)),
     kRefused},
    {"FormatTooShort",
     riff(chunk("fmt ", format(1, 1, 8000, 8).substr(0, 14)) + chunk("data", kSamples)), kRefused},
    // Kinds this player does not play.
    {"FloatSamples", riff(chunk("fmt ", format(3, 1, 8000, 32)) + chunk("data", kSamples)),
     kRefused},
    {"Extensible", riff(chunk("fmt ", format(0xFFFE, 1, 8000, 16)) + chunk("data", kSamples)),
     kRefused},
    {"ALaw", riff(chunk("fmt ", format(6, 1, 8000, 8)) + chunk("data", kSamples)), kRefused},
    {"Bits24", riff(fmt(1, 8000, 24) + chunk("data", kSamples)), kRefused},
    {"Bits32", riff(fmt(1, 8000, 32) + chunk("data", kSamples)), kRefused},
    {"Bits0", riff(fmt(1, 8000, 0) + chunk("data", kSamples)), kRefused},
    {"NoChannels", riff(fmt(0, 8000, 16) + chunk("data", kSamples)), kRefused},
    {"ThreeChannels", riff(fmt(3, 8000, 16) + chunk("data", kSamples)), kRefused},
    {"AllChannels", riff(fmt(0xFFFF, 8000, 16) + chunk("data", kSamples)), kRefused},
    {"RateZero", riff(fmt(1, 0, 16) + chunk("data", kSamples)), kRefused},
    {"RateAllOnes", riff(fmt(1, 0xFFFFFFFF, 16) + chunk("data", kSamples)), kRefused},
    {"RatePastTheHighest", riff(fmt(1, WaveFile::kHighestRate + 1, 16) + chunk("data", kSamples)),
     kRefused},
    // Chunks missing or out of place.
    {"NoFormat", riff(chunk("data", kSamples)), kRefused},
    {"NoData", riff(fmt(1, 8000, 8) + chunk("LIST", "ab")), kRefused},
    {"DataBeforeFormat", riff(chunk("data", kSamples) + fmt(1, 8000, 8)), kRefused},
    {"BadFormatAfterAGoodOne",
     riff(fmt(1, 8000, 8) + chunk("fmt ", format(1, 1, 8000, 24)) + chunk("data", kSamples)),
     kRefused},
    // An odd chunk written without its padding byte hides the data after it.
    {"OddChunkWithoutPadding",
     riff(fmt(1, 8000, 8) + chunk("LIST", "abc") + chunk("data", kSamples)), kRefused},
};

TEST(WaveFile, DecodesPcmHeadersAndRefusesTheRest) {
  for (const auto& [name, bytes, expected] : kCases) {
    SCOPED_TRACE(name);
    const std::optional<WaveFile> wave = decodeWaveFile(bytes);
    // Must be fatal: past this line both sides are filled or both empty, so the reads through
    // expected below are valid.
    ASSERT_EQ(wave.has_value(), expected.has_value());
    if (!wave) continue;
    EXPECT_EQ(wave->samples, expected->samples);
    EXPECT_EQ(wave->channels, expected->channels);
    EXPECT_EQ(wave->rate, expected->rate);
    EXPECT_EQ(wave->frames, expected->frames);
  }
}

// Cut anywhere, a file is refused: its data chunk then claims more than is left.
TEST(WaveFile, EveryCutOfAGoodFileIsRefused) {
  // 72 bytes: 12 of header, 24 of format, 12 of "LIST" with its padding, 24 of data. Cuts at 36
  // and 48 fall between chunks and leave no data chunk at all.
  const std::string whole =
      riff(fmt(2, 22050, 16) + chunk("LIST", "abc") + '\0' + chunk("data", kSamples + kSamples));
  for (std::size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    const std::optional<WaveFile> wave = decodeWaveFile(std::string_view(whole).substr(0, size));
    EXPECT_FALSE(wave);
  }
  // Shows that the uncut file does decode, without which a decoder refusing everything would pass
  // the loop. Sixteen data bytes at four per frame give 4.
  EXPECT_EQ(decodeWaveFile(whole)->frameCount(), 4u);
}

}  // namespace
