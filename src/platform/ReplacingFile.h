// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "FileDescriptor.h"

namespace platform {

// New content for a file, gathered in a temporary file beside it that takes
// the file's place only once every byte is written, flushed and checked. Until
// then, and after any failure, the file keeps its old bytes; a temporary file
// that is not committed is removed with the object, and those that an
// interrupted save left behind are removed by the next save that commits.
class ReplacingFile {
 public:
  // Null when the target exists but is no regular file (a FIFO, device,
  // folder, socket, or a link to one of them or to nothing), or when no
  // temporary file can be made beside it.
  static std::unique_ptr<ReplacingFile> create(const std::filesystem::path& target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  void append(std::string_view bytes) { content_ += bytes; }
  bool commit();

  // Whether `name` is one of the temporary files of a target named `targetName`.
  static bool isTemporaryName(std::string_view targetName, std::string_view name);

 private:
  ReplacingFile(std::filesystem::path target, std::filesystem::path temporary, FileDescriptor file)
      : target_(std::move(target)), temporary_(std::move(temporary)), file_(std::move(file)) {}
  bool writeAll();
  void removeLeftovers() const;

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  FileDescriptor file_;
  std::string content_;
  bool committed_ = false;
};

}  // namespace platform
