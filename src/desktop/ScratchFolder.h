// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <optional>

#include "FileDescriptor.h"

// A folder of one run alone in the system's temporary folder, named
// brellik-XXXXXX. The run holds a lock on a file inside for as long as it
// lives, and the lock goes with the process however it ends (a kill, a
// signal, the X server's death), so a later start can tell a folder whose run
// is gone from one still in use, whatever process ids have been reused since.
class ScratchFolder {
 public:
  // A fresh folder, locked for this run; nothing when none can be made.
  static std::optional<ScratchFolder> make();

  const std::filesystem::path& path() const { return path_; }
  // Removes the folder and everything in it; a link inside is removed, never followed.
  void remove() const;

 private:
  ScratchFolder(std::filesystem::path path, platform::FileDescriptor lock)
      : path_(std::move(path)), lock_(std::move(lock)) {}

  std::filesystem::path path_;
  platform::FileDescriptor lock_;
};

// Removes from the temporary folder the scratch folders of runs that are
// gone. Only what is clearly one of them goes: a real folder (not a link)
// under the name this game gives them, owned by this user, holding a lock
// nobody holds. A folder without a lock may be a run just starting, and stays.
void RemoveAbandonedScratchFolders();
