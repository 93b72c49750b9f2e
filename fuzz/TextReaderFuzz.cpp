// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// The text-mode stream against a model of its rules: the text is the file up
// to its first byte 26 with every byte 13 left out; getc gives it byte by byte
// and then EOF, setting the end-of-file indicator only by reading past the
// end; rewind starts again and clears it; "%d" skips white space and reads an
// optional sign and decimal digits. The input is the reader's buffer size (0
// for the one the game uses, else 1 to 64 bytes, so that short files already
// cross its edges), a script of operations, and the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "CStream.h"
#include "FuzzPlatform.h"
#include "TextModel.h"

namespace {

constexpr std::size_t kLongRead = 1500;

void compareGetc(platform::CStream& stream, TextModel& model, std::size_t step) {
  const int expected = model.getc();
  const int got = stream.getc();
  FUZZ_CHECK(got == expected, "getc at step " + std::to_string(step) + " gave " +
                                  std::to_string(got) + ", not " + std::to_string(expected));
  FUZZ_CHECK(stream.eof() == model.eof(), "end-of-file indicator at step " + std::to_string(step));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzPlatform& platform = FuzzPlatform::get();
  if (size < 2) return 0;
  const std::size_t buffer =
      data[0] == 0 ? platform::TextModeReader::kBufferSize : 1 + data[0] % 64u;
  const std::size_t scriptLength = std::min<std::size_t>(data[1], size - 2);
  const std::string_view script(reinterpret_cast<const char*>(data) + 2, scriptLength);
  const std::string_view file(reinterpret_cast<const char*>(data) + 2 + scriptLength,
                              size - 2 - scriptLength);
  platform.write("Text/Text01.txt", file);

  const auto stream = platform::CStream::open("text\\TEXT01.TXT", "r", buffer);
  FUZZ_CHECK(stream != nullptr, "a regular file must open");
  TextModel model(file);
  for (std::size_t step = 0; step < script.size(); ++step) {
    switch (static_cast<unsigned char>(script[step]) % 4) {
      case 0:
        compareGetc(*stream, model, step);
        break;
      case 1:
        for (std::size_t i = 0; i < kLongRead; ++i) compareGetc(*stream, model, step);
        break;
      case 2:
        stream->rewind();
        model.rewind();
        FUZZ_CHECK(!stream->eof(), "rewind clears the end-of-file indicator");
        break;
      default: {
        std::int32_t got = 42;
        std::int32_t expected = 42;
        const int result = stream->scanInt(got);
        FUZZ_CHECK(result == model.scanInt(expected), "%d result at step " + std::to_string(step));
        FUZZ_CHECK(got == expected, "%d value at step " + std::to_string(step));
        FUZZ_CHECK(stream->eof() == model.eof(), "end-of-file after %d");
      }
    }
  }
  // Whatever the script did, the text reads to its end from a rewind.
  stream->rewind();
  model.rewind();
  while (!model.eof()) compareGetc(*stream, model, script.size());
  return 0;
}
