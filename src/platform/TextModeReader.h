// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "FileDescriptor.h"

namespace platform {

// Reads a regular file through one fixed buffer, with the text-mode rules of
// the game's C library: every byte 13 is dropped and the first byte 26 ends the
// text. Opening costs the same whatever the size, and memory stays the buffer.
class TextModeReader {
 public:
  static constexpr std::size_t kBufferSize = 4096;
  static constexpr int kEnd = -1;

  // Null for anything openRegularFile refuses: not a regular file, or one
  // past maxBytes. A smaller buffer puts its edges where a test wants them.
  static std::unique_ptr<TextModeReader> open(const std::filesystem::path& path,
                                              std::uintmax_t maxBytes,
                                              std::size_t bufferSize = kBufferSize);

  // The next byte 0..255 of the text, or kEnd once it has ended.
  int next();
  // The byte `ahead` places after the next one, without taking anything.
  int peek(std::size_t ahead = 0);
  void rewind();

 private:
  TextModeReader(FileDescriptor file, std::size_t bufferSize)
      : file_(std::move(file)), buffer_(bufferSize) {}
  int nextFromFile();
  bool refill();

  static constexpr std::size_t kLookahead = 2;

  FileDescriptor file_;
  std::vector<unsigned char> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool ended_ = false;
  std::array<int, kLookahead> pending_{};
  std::size_t pendingCount_ = 0;
};

}  // namespace platform
