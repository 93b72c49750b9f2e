// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "FileDescriptor.h"

namespace platform {

// The one way the game opens a file to read it. Only a regular file (or a
// link to one) opens, and finding out never waits: a FIFO, a device, a folder
// or a socket is a file that is not there. Each kind of file has a largest
// size that makes sense for it; a bigger one is refused as well, so no file
// can make the game read without end or keep gigabytes.
struct ReadLimit {
  // A practice text or the settings file, read through a C stream: the game
  // ships texts of about a kilobyte, and passes over one on every wrap.
  static constexpr std::uintmax_t kTextFile = 1 << 20;
  static constexpr std::uintmax_t kSound = 8 << 20;
  // The help document and each picture it shows.
  static constexpr std::uintmax_t kHelp = 4 << 20;
  // A compiled catalogue of the game's texts in one language: some kilobytes.
  static constexpr std::uintmax_t kCatalogue = 1 << 20;
  // The records of every stage, which SQLite reads itself once the file has
  // been found to be one: a few hundred bytes a stage, so years of play.
  static constexpr std::uintmax_t kRecords = 256 << 20;
};

// An open descriptor for reading, or an invalid one for anything that is not
// a regular file of at most maxBytes.
FileDescriptor openRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// The whole content, read through openRegularFile; nothing when the file is
// refused, when reading fails, or when it has grown past maxBytes meanwhile.
std::optional<std::string> readRegularFile(const std::filesystem::path& path,
                                           std::uintmax_t maxBytes);

}  // namespace platform
