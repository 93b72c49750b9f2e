// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "TextModeReader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "RegularFile.h"

namespace platform {
namespace {

// Hands out a file's bytes one at a time through two stages. nextFromFile filters the read buffer,
// and peek parks its results in pending_, which next empties before it asks the file again. The
// end sticks until rewind, which starts over with both stages empty.
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kEndOfText = 26;

}  // namespace

std::unique_ptr<TextModeReader> TextModeReader::open(const std::filesystem::path& path,
                                                     std::uintmax_t maxBytes,
                                                     std::size_t bufferSize) {
  FileDescriptor file = openRegularFile(path, maxBytes);
  // A read into an empty buffer would return 0 and pass for the end of the text.
  if (!file.valid() || bufferSize == 0) return nullptr;
  return std::unique_ptr<TextModeReader>(new TextModeReader(std::move(file), bufferSize));
}

int TextModeReader::next() {
  if (pendingCount_ == 0) return nextFromFile();
  const int byte = pending_[0];
  std::copy(pending_.begin() + 1, pending_.end(), pending_.begin());
  --pendingCount_;
  return byte;
}

// The end is parked like a byte, so peeking past it works and next still returns kEnd afterwards.
int TextModeReader::peek(std::size_t ahead) {
  if (ahead >= kLookahead) throw std::out_of_range("text reader looks at most two bytes ahead");
  while (pendingCount_ <= ahead) pending_[pendingCount_++] = nextFromFile();
  return pending_[ahead];
}

void TextModeReader::rewind() {
  ::lseek(file_.get(), 0, SEEK_SET);
  position_ = 0;
  filled_ = 0;
  ended_ = false;
  pendingCount_ = 0;
}

int TextModeReader::nextFromFile() {
  while (!ended_) {
    if (position_ == filled_ && !refill()) break;
    const unsigned char byte = buffer_[position_++];
    if (byte == kEndOfText) break;
    if (byte != kCarriageReturn) return byte;
  }
  // Remembered so that later calls do not read on into the bytes behind a 26.
  ended_ = true;
  return kEnd;
}

// A failing read ends the text where it failed, as a C stream's error does.
bool TextModeReader::refill() {
  ssize_t count = 0;
  do {
    count = ::read(file_.get(), buffer_.data(), buffer_.size());
  } while (count < 0 && errno == EINTR);
  position_ = 0;
  filled_ = count > 0 ? static_cast<std::size_t>(count) : 0;
  return filled_ > 0;
}

}  // namespace platform
