// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

// Follows the system calls of a process traced with PTRACE_O_TRACESYSGOOD and
// judges how it replaced one file. A replacement is safe when the file renamed
// onto the target had its last write synced to the disk (fsync or fdatasync)
// before the rename: only then can a crash leave nothing but the old or the
// new content.
class SaveOrder {
 public:
  explicit SaveOrder(std::filesystem::path target);

  // Called at each system-call stop of `process`, entry and exit alike.
  void observe(pid_t process);

  int replacements() const { return replacements_; }
  int unsyncedReplacements() const { return unsynced_; }
  bool folderSyncedAfterReplacing() const { return folderSynced_; }
  // The calls on the target's folder and the files in it, in their order.
  const std::string& account() const { return account_; }

 private:
  enum class Kind { kWrite, kSync, kRename };
  struct Call {
    Kind kind;
    std::filesystem::path path;
    std::filesystem::path renamedTo;
  };

  std::optional<Call> describe(pid_t process, std::uint64_t number,
                               const std::uint64_t (&arguments)[6]) const;
  void apply(const Call& call);
  bool concernsTarget(const std::filesystem::path& path) const;
  void note(const std::string& what);

  std::filesystem::path target_;
  std::optional<Call> pending_;
  std::map<std::filesystem::path, long> lastWrite_;
  std::map<std::filesystem::path, long> lastSync_;
  long clock_ = 0;
  int replacements_ = 0;
  int unsynced_ = 0;
  bool folderSynced_ = false;
  std::string account_;
  std::string lastNote_;
};
