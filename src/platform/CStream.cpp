// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "CStream.h"

#include <cctype>
#include <cstdarg>
#include <string_view>

#include "FilePath.h"
#include "RegularFile.h"
#include "SavingOff.h"

namespace platform {
namespace {

// Reads or writes text through one of two backends: open() fills either source_ or target_, and
// the other stays null. Reading goes byte by byte through take() or by number through scanInt(),
// both of which set eof_ at the end. Writing formats in print() and appends to the replacing file,
// which close() commits unless a print failed.
constexpr char kCarriageReturn = 13;
constexpr std::int64_t kMaxMagnitude = 2147483648;  // |INT32_MIN|

std::string textModeLineEnds(std::string_view text) {
  std::string bytes;
  for (const char c : text) {
    if (c == '\n') bytes += kCarriageReturn;
    bytes += c;
  }
  return bytes;
}

bool isSpace(int c) { return c != EOF && std::isspace(c); }
bool isDigit(int c) { return c != EOF && std::isdigit(c); }
bool isSign(int c) { return c == '+' || c == '-'; }

}  // namespace

std::unique_ptr<CStream> CStream::open(const AnsiString& path, const char* mode,
                                       std::size_t readBuffer) {
  const std::string_view kind(mode);
  if (kind == "w") {
    if (SavingOff::active()) return nullptr;
    const auto resolved = resolveForWriting(path);
    auto target = resolved ? ReplacingFile::create(*resolved) : nullptr;
    if (!target) return nullptr;
    return std::unique_ptr<CStream>(new CStream(std::move(target)));
  }
  if (kind != "r") return nullptr;
  const auto resolved = resolveExisting(path);
  auto source =
      resolved ? TextModeReader::open(*resolved, ReadLimit::kTextFile, readBuffer) : nullptr;
  if (!source) return nullptr;
  return std::unique_ptr<CStream>(new CStream(std::move(source)));
}

// A written stream that was never closed is committed here too, but the outcome is lost.
CStream::~CStream() { close(); }

int CStream::take() {
  const int c = source_ ? source_->next() : TextModeReader::kEnd;
  // Set only by a read past the end, not by reading the last byte.
  if (c == TextModeReader::kEnd) eof_ = true;
  return c == TextModeReader::kEnd ? EOF : c;
}

int CStream::getc() { return take(); }

void CStream::rewind() {
  if (source_) source_->rewind();
  eof_ = false;
}

// A sign without a digit after it stays unread, as does whatever follows the digits.
int CStream::scanInt(std::int32_t& value) {
  if (!source_) return EOF;
  while (isSpace(source_->peek())) source_->next();
  const int first = source_->peek();
  if (first == TextModeReader::kEnd) {
    eof_ = true;
    return EOF;
  }
  if (!isDigit(source_->peek(isSign(first) ? 1 : 0))) return 0;
  const bool negative = isSign(first) && source_->next() == '-';
  std::int64_t magnitude = 0;
  bool fits = true;
  while (isDigit(source_->peek())) {
    const int digit = source_->next() - '0';
    // Once the number is too large it stops growing, so 64 bits cannot overflow, yet the loop
    // still consumes its remaining digits.
    if (fits) magnitude = magnitude * 10 + digit;
    fits = fits && magnitude <= kMaxMagnitude;
  }
  const std::int64_t parsed = negative ? -magnitude : magnitude;
  // 2147483648 passes the loop: with a minus it is INT32_MIN, without one it is refused here and
  // value stays untouched.
  if (!fits || parsed > INT32_MAX) return 0;
  value = static_cast<std::int32_t>(parsed);
  return 1;
}

int CStream::print(const char* format, ...) {
  if (!target_) return -1;
  va_list args;
  va_start(args, format);
  char buffer[512];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  // vsnprintf returns the full length wanted, so 512 or more means cut text; none of it is
  // appended.
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer) {
    writeFailed_ = true;
    return -1;
  }
  target_->append(textModeLineEnds(std::string_view(buffer, length)));
  // Counted before line ends grow: "a\n" returns 2 though three bytes are appended.
  return length;
}

bool CStream::close() {
  source_.reset();
  if (!target_) return true;
  const bool committed = !writeFailed_ && target_->commit();
  // With the target gone, a repeated close() does nothing and returns true.
  target_.reset();
  return committed;
}

}  // namespace platform
