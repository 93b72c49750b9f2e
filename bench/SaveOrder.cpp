// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "SaveOrder.h"

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Bounds what stringAt gathers, so an argument with no terminator in reach cannot keep it reading.
constexpr std::size_t kLongestPath = 4096;

fs::path linkOf(const fs::path& link) {
  std::error_code error;
  fs::path target = fs::read_symlink(link, error);
  return error ? fs::path() : target;
}

// A descriptor is an int in a 64-bit argument, so the narrowing drops the upper half. The link
// exists only while the process holds the descriptor open, which is why observe resolves it at the
// entry stop.
fs::path descriptorPath(pid_t process, std::uint64_t descriptor) {
  return linkOf("/proc/" + std::to_string(process) + "/fd/" +
                std::to_string(static_cast<int>(descriptor)));
}

std::string stringAt(pid_t process, std::uint64_t address) {
  std::string text;
  while (text.size() < kLongestPath) {
    // The call returns the word itself, so -1 can be real data. Only errno, cleared first, tells a
    // failure, and a failure ends the string with what was gathered so far.
    errno = 0;
    const long word =
        ::ptrace(PTRACE_PEEKDATA, process, reinterpret_cast<void*>(address + text.size()), nullptr);
    if (errno != 0) break;
    char bytes[sizeof word];
    std::memcpy(bytes, &word, sizeof word);
    for (const char c : bytes) {
      if (c == '\0') return text;
      text += c;
    }
  }
  return text;
}

// A path argument as the kernel will take it, relative to `folder` (a
// descriptor, or AT_FDCWD for the current folder).
fs::path pathArgument(pid_t process, std::uint64_t folder, std::uint64_t address) {
  fs::path path = stringAt(process, address);
  if (path.is_relative()) {
    const fs::path base = static_cast<int>(folder) == AT_FDCWD
                              ? linkOf("/proc/" + std::to_string(process) + "/cwd")
                              : descriptorPath(process, folder);
    path = base / path;
  }
  std::error_code error;
  // Resolves the links in the part that exists and normalises the rest, so the new name of a
  // rename need not exist yet to compare equal to target_.
  fs::path resolved = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal() : resolved;
}

bool isWrite(std::uint64_t number) {
  return number == SYS_write || number == SYS_pwrite64 || number == SYS_writev ||
         number == SYS_pwritev || number == SYS_pwritev2;
}

}  // namespace

// Canonical from the start, because paths are later compared by plain equality with the resolved
// ones from /proc and pathArgument.
SaveOrder::SaveOrder(fs::path target) : target_(fs::weakly_canonical(target)) {}

// The entry stop describes a call and the exit stop applies it. There is one pending_ slot, so the
// entry and exit of one call must arrive together, with no other call between them.
void SaveOrder::observe(pid_t process) {
  __ptrace_syscall_info info{};
  if (::ptrace(PTRACE_GET_SYSCALL_INFO, process, sizeof info, &info) <= 0) return;
  if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
    std::uint64_t arguments[6];
    std::memcpy(arguments, info.entry.args, sizeof arguments);
    // The paths are resolved before the kernel acts, while a rename's source still has its old
    // name.
    pending_ = describe(process, info.entry.nr, arguments);
  } else if (info.op == PTRACE_SYSCALL_INFO_EXIT) {
    // A failed call changed nothing, so it is dropped without moving the clock or the account.
    if (pending_ && !info.exit.is_error) apply(*pending_);
    pending_.reset();
  }
}

std::optional<SaveOrder::Call> SaveOrder::describe(pid_t process, std::uint64_t number,
                                                   const std::uint64_t (&arguments)[6]) const {
  if (isWrite(number)) return Call{Kind::kWrite, descriptorPath(process, arguments[0]), {}};
  if (number == SYS_fsync || number == SYS_fdatasync) {
    return Call{Kind::kSync, descriptorPath(process, arguments[0]), {}};
  }
#ifdef SYS_rename
  if (number == SYS_rename) {
    // Plain rename takes no folder descriptors, so both names count from the current folder.
    return Call{Kind::kRename, pathArgument(process, AT_FDCWD, arguments[0]),
                pathArgument(process, AT_FDCWD, arguments[1])};
  }
#endif
  if (number == SYS_renameat || number == SYS_renameat2) {
    return Call{Kind::kRename, pathArgument(process, arguments[0], arguments[1]),
                pathArgument(process, arguments[2], arguments[3])};
  }
  return std::nullopt;
}

void SaveOrder::apply(const Call& call) {
  if (!concernsTarget(call.path)) return;
  // A counter, not time: it starts at 1 for the first call that concerns the target, which leaves
  // 0 free to mean never written.
  ++clock_;
  switch (call.kind) {
    case Kind::kWrite:
      lastWrite_[call.path] = clock_;
      note("write " + call.path.filename().string());
      break;
    case Kind::kSync:
      lastSync_[call.path] = clock_;
      // A sync of the folder counts only after a replacement, since it is the renamed entry that
      // has to reach the disk.
      if (call.path == target_.parent_path() && replacements_ > 0) folderSynced_ = true;
      note("fsync " + call.path.filename().string());
      break;
    case Kind::kRename:
      // Noted before the target is checked, so renames to other names show in the account too.
      note("rename " + call.path.filename().string() + " -> " + call.renamedTo.filename().string());
      if (call.renamedTo != target_) break;
      ++replacements_;
      const auto synced = lastSync_.find(call.path);
      const auto written = lastWrite_.find(call.path);
      const long writtenAt = written == lastWrite_.end() ? 0 : written->second;
      // Write 1, sync 2, rename 3 passes, as 2 is not below 1. Write 1, sync 2, write 3, rename 4
      // counts as unsynced, as 2 is below 3. A file with no sync on record counts as unsynced even
      // if no write was seen.
      if (synced == lastSync_.end() || synced->second < writtenAt) ++unsynced_;
      break;
  }
}

bool SaveOrder::concernsTarget(const fs::path& path) const {
  // Takes the folder itself and its direct entries, not files in deeper folders.
  return path == target_.parent_path() || path.parent_path() == target_.parent_path();
}

// Runs of one call (a write in pieces) are noted once.
void SaveOrder::note(const std::string& what) {
  // Only direct repeats fold: write a, write a, fsync a, write a is kept as three notes.
  if (what == lastNote_) return;
  account_ += (account_.empty() ? "" : ", ") + what;
  lastNote_ = what;
}
