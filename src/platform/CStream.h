// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "AnsiString.h"
#include "ReplacingFile.h"
#include "TextModeReader.h"

namespace platform {

// A C stream in text mode over the game's relative paths, for regular files
// of at most ReadLimit::kTextFile only: anything else cannot be opened, and
// finding that out never waits.
// Reading streams the file, drops every byte 13 and ends the text at the first
// byte 26. Writing goes to a temporary file beside the target that replaces it
// only when the stream is closed and everything written has reached the disk,
// so an interrupted or failed write leaves the old file as it was. While
// saving is off (SavingOff) nothing opens for writing.
class CStream {
 public:
  // mode is "r" or "w"; null when the file cannot be opened that way.
  static std::unique_ptr<CStream> open(const AnsiString& path, const char* mode,
                                       std::size_t readBuffer = TextModeReader::kBufferSize);
  ~CStream();
  CStream(const CStream&) = delete;
  CStream& operator=(const CStream&) = delete;

  // The next byte 0..255, or EOF with the end-of-file indicator set.
  int getc();
  bool eof() const { return eof_; }
  void rewind();

  // Reads one "%d": 1 when a number was read, 0 when something else stands
  // there (or the number does not fit in 32 bits), EOF when the text ended first.
  int scanInt(std::int32_t& value);

  int print(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // For a written stream, false when the new content could not be put in place.
  bool close();

 private:
  explicit CStream(std::unique_ptr<TextModeReader> source) : source_(std::move(source)) {}
  explicit CStream(std::unique_ptr<ReplacingFile> target) : target_(std::move(target)) {}
  int take();

  std::unique_ptr<TextModeReader> source_;
  bool eof_ = false;
  std::unique_ptr<ReplacingFile> target_;
  bool writeFailed_ = false;
};

}  // namespace platform
