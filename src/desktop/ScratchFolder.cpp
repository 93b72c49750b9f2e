// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "ScratchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "brellik-";
constexpr std::size_t kRandomLetters = 6;  // what mkdtemp puts in place of XXXXXX
constexpr const char* kLock = ".run.lock";
// Made under another name and locked before it takes its own, so that a lock
// file that can be seen is always one that was held.
constexpr const char* kLockBeingMade = ".run.lock.new";
// A scratch folder holds the help, Text/ and what a save leaves there.
constexpr int kDeepestFolder = 8;

bool isScratchName(std::string_view name) {
  if (name.size() != kPrefix.size() + kRandomLetters || !name.starts_with(kPrefix)) return false;
  name.remove_prefix(kPrefix.size());
  return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c); });
}

struct CloseFolder {
  void operator()(DIR* folder) const { ::closedir(folder); }
};
using FolderReader = std::unique_ptr<DIR, CloseFolder>;

// The folder name in parent, opened only if it is a real folder, not a link.
FolderReader openRealFolder(int parent, const char* name) {
  const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* const folder = ::fdopendir(fd);
  if (folder == nullptr) ::close(fd);
  return FolderReader(folder);
}

std::vector<std::string> entriesOf(DIR* folder) {
  std::vector<std::string> names;
  while (const dirent* const entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  return names;
}

// Removes name in parent and, when it is a real folder, all in it. Every
// step goes by the folder already open, so a link never leads it elsewhere.
void removeEntry(int parent, const char* name, int depthLeft) {
  struct stat status {};
  if (::fstatat(parent, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (!S_ISDIR(status.st_mode)) {
    ::unlinkat(parent, name, 0);
    return;
  }
  if (depthLeft == 0) return;
  if (const FolderReader folder = openRealFolder(parent, name)) {
    for (const std::string& entry : entriesOf(folder.get()))
      removeEntry(::dirfd(folder.get()), entry.c_str(), depthLeft - 1);
  }
  ::unlinkat(parent, name, AT_REMOVEDIR);
}

bool ownedByThisUser(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && status.st_uid == ::geteuid();
}

// Whether the scratch folder name in the temporary folder belongs to a run
// that is gone; the lock taken to find that out is held until the answer is used.
bool abandoned(int temporary, const char* name, platform::FileDescriptor& lock) {
  const FolderReader folder = openRealFolder(temporary, name);
  if (!folder || !ownedByThisUser(::dirfd(folder.get()))) return false;
  lock = platform::FileDescriptor(
      ::openat(::dirfd(folder.get()), kLock, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  return lock.valid() && ::flock(lock.get(), LOCK_EX | LOCK_NB) == 0;
}

}  // namespace

std::optional<ScratchFolder> ScratchFolder::make() {
  std::error_code error;
  const fs::path temporary = fs::temp_directory_path(error);
  if (error) return std::nullopt;
  std::string pattern = (temporary / kPrefix).string() + std::string(kRandomLetters, 'X');
  if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  const fs::path folder = pattern;
  platform::FileDescriptor lock(::open((folder / kLockBeingMade).c_str(),
                                       O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (lock.valid() && ::flock(lock.get(), LOCK_EX) == 0 &&
      ::rename((folder / kLockBeingMade).c_str(), (folder / kLock).c_str()) == 0)
    return ScratchFolder(folder, std::move(lock));
  ScratchFolder(folder, {}).remove();
  return std::nullopt;
}

void ScratchFolder::remove() const {
  const platform::FileDescriptor parent(
      ::open(path_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (parent.valid()) removeEntry(parent.get(), path_.filename().c_str(), kDeepestFolder);
}

void RemoveAbandonedScratchFolders() {
  std::error_code error;
  const fs::path temporary = fs::temp_directory_path(error);
  if (error) return;
  const FolderReader folder(::opendir(temporary.c_str()));
  if (!folder) return;
  for (const std::string& name : entriesOf(folder.get())) {
    if (!isScratchName(name)) continue;
    platform::FileDescriptor lock;
    if (abandoned(::dirfd(folder.get()), name.c_str(), lock))
      removeEntry(::dirfd(folder.get()), name.c_str(), kDeepestFolder);
  }
}
