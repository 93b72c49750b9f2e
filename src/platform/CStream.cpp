// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "CStream.h"

#include <QFile>
#include <QSaveFile>
#include <cctype>
#include <cstdarg>
#include <optional>
#include <string_view>

#include "FilePath.h"

namespace platform {
namespace {

constexpr char kCarriageReturn = 13;
constexpr char kEndOfText = 26;

std::string textModeContent(const std::string& bytes) {
  std::string text;
  for (const char byte : bytes) {
    if (byte == kEndOfText) break;
    if (byte != kCarriageReturn) text += byte;
  }
  return text;
}

std::string textModeLineEnds(std::string_view text) {
  std::string bytes;
  for (const char c : text) {
    if (c == '\n') bytes += kCarriageReturn;
    bytes += c;
  }
  return bytes;
}

// A folder, or a file that fails while it is read, cannot be opened, as with fopen.
std::optional<std::string> readWhole(const std::filesystem::path& path) {
  QFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes.toStdString();
}

std::unique_ptr<QSaveFile> openForWriting(const AnsiString& path) {
  const auto resolved = resolveForWriting(path);
  if (!resolved) return nullptr;
  auto file = std::make_unique<QSaveFile>(QString::fromStdString(resolved->string()));
  if (!file->open(QIODevice::WriteOnly)) return nullptr;
  return file;
}

}  // namespace

std::unique_ptr<CStream> CStream::open(const AnsiString& path, const char* mode) {
  const std::string_view kind(mode);
  if (kind == "w") {
    auto target = openForWriting(path);
    if (!target) return nullptr;
    return std::unique_ptr<CStream>(new CStream(std::move(target)));
  }
  if (kind != "r") return nullptr;
  const auto resolved = resolveExisting(path);
  if (!resolved) return nullptr;
  const auto bytes = readWhole(*resolved);
  if (!bytes) return nullptr;
  return std::unique_ptr<CStream>(new CStream(textModeContent(*bytes)));
}

CStream::CStream(std::string content) : content_(std::move(content)) {}

CStream::CStream(std::unique_ptr<QSaveFile> target) : target_(std::move(target)) {}

CStream::~CStream() { close(); }

int CStream::getc() {
  if (position_ >= content_.size()) {
    eof_ = true;
    return EOF;
  }
  return static_cast<unsigned char>(content_[position_++]);
}

void CStream::rewind() {
  position_ = 0;
  eof_ = false;
}

int CStream::scanInt(std::int32_t& value) {
  while (position_ < content_.size() &&
         std::isspace(static_cast<unsigned char>(content_[position_]))) {
    ++position_;
  }
  if (position_ >= content_.size()) {
    eof_ = true;
    return EOF;
  }
  std::size_t end = position_;
  if (content_[end] == '+' || content_[end] == '-') ++end;
  const std::size_t digitsStart = end;
  while (end < content_.size() && std::isdigit(static_cast<unsigned char>(content_[end]))) ++end;
  if (end == digitsStart) return 0;
  const std::string number = content_.substr(position_, end - position_);
  position_ = end;
  try {
    const long long parsed = std::stoll(number);
    if (parsed < INT32_MIN || parsed > INT32_MAX) return 0;
    value = static_cast<std::int32_t>(parsed);
  } catch (const std::out_of_range&) {
    return 0;
  }
  return 1;
}

int CStream::print(const char* format, ...) {
  if (!target_) return -1;
  va_list args;
  va_start(args, format);
  char buffer[512];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer) return -1;
  const std::string bytes = textModeLineEnds(std::string_view(buffer, length));
  if (target_->write(bytes.data(), static_cast<qint64>(bytes.size())) !=
      static_cast<qint64>(bytes.size())) {
    writeFailed_ = true;
    return -1;
  }
  return length;
}

bool CStream::close() {
  if (!target_) return true;
  if (writeFailed_) target_->cancelWriting();
  const bool committed = target_->commit();
  target_.reset();
  return committed && !writeFailed_;
}

}  // namespace platform
