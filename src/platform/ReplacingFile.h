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
// Failures leave errno saying why.
class ReplacingFile {
 public:
  // What the new content replaces.
  enum class Replaced {
    // The regular file the target is, or the one a link there leads to, the
    // link staying as it is.
    kFileLinkedTo,
    // The entry under the target's name itself, which becomes a regular file
    // whatever it was (a link, a file, nothing yet), but for a folder.
    kName,
  };

  // Null when the target cannot be replaced as asked (for kFileLinkedTo: it
  // exists but is no regular file, such as a FIFO, device, folder, socket, or
  // a link to one of them or to nothing), or when no temporary file can be
  // made beside it.
  static std::unique_ptr<ReplacingFile> create(const std::filesystem::path& target,
                                               Replaced replaced = Replaced::kFileLinkedTo);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  void append(std::string_view bytes) { content_ += bytes; }
  bool commit();

  // In place of the entry named target, in one step as a commit: a symbolic
  // link to leadingTo, or a second name for the entry `existing` (a link of
  // it stays a link).
  static bool putSymbolicLink(const std::filesystem::path& target,
                              const std::filesystem::path& leadingTo);
  static bool putSecondName(const std::filesystem::path& target,
                            const std::filesystem::path& existing);

  // Whether `name` is one of the temporary files of a target named `targetName`.
  static bool isTemporaryName(std::string_view targetName, std::string_view name);
  // The name of the target whose temporary file `name` is; empty when it is none.
  static std::string_view targetOfTemporary(std::string_view name);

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
