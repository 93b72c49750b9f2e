// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace platform {

// A private copy of an SQLite file and the journal files beside it, in a
// scratch folder of its own, for reading what SQLite itself reads only by
// writing beside the file: a hot journal it would roll back, or a WAL whose
// index it would build in a new -shm. The copy is SQLite's to change; the
// folder goes with the object. Each file is copied whole and at most
// maxBytes; a file that changes while it is copied is copied again.
class ReadingCopy {
 public:
  enum class Outcome { Made, TooLarge, KeptChanging, Failed };

  static std::unique_ptr<ReadingCopy> make(const std::filesystem::path& file,
                                           std::uintmax_t maxBytes, Outcome& outcome);
  ~ReadingCopy();
  ReadingCopy(const ReadingCopy&) = delete;
  ReadingCopy& operator=(const ReadingCopy&) = delete;

  const std::filesystem::path& file() const { return file_; }

 private:
  explicit ReadingCopy(std::filesystem::path folder, std::filesystem::path file);

  std::filesystem::path folder_;
  std::filesystem::path file_;
};

}  // namespace platform
