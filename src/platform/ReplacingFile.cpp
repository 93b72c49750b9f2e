// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <random>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryMark = ".brellik-save.";
constexpr std::string_view kNameLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 6;
constexpr int kNameAttempts = 100;

bool isNameLetter(char c) { return kNameLetters.find(c) != std::string_view::npos; }

struct Destination {
  fs::path path;                   // what the temporary file is renamed onto
  std::optional<mode_t> keptMode;  // the old file's permissions, if there is one
};

// A link is written through, so that the file it names gets the new content
// and the link stays; a link that leads nowhere or to no regular file is refused.
std::optional<Destination> fileLinkedTo(const fs::path& target) {
  struct stat status {};
  if (::lstat(target.c_str(), &status) != 0) {
    if (errno != ENOENT) return std::nullopt;
    return Destination{target, std::nullopt};
  }
  if (S_ISLNK(status.st_mode) && ::stat(target.c_str(), &status) != 0) return std::nullopt;
  if (!S_ISREG(status.st_mode)) {
    errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    return std::nullopt;
  }
  std::error_code error;
  fs::path real = fs::canonical(target, error);
  if (error) {
    errno = error.value();
    return std::nullopt;
  }
  return Destination{std::move(real), status.st_mode & 07777};
}

// The name itself: only a regular file there hands on its permissions.
std::optional<Destination> nameItself(const fs::path& target) {
  struct stat status {};
  if (::lstat(target.c_str(), &status) != 0) {
    if (errno != ENOENT) return std::nullopt;
    return Destination{target, std::nullopt};
  }
  if (S_ISDIR(status.st_mode)) {
    errno = EISDIR;
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) return Destination{target, std::nullopt};
  return Destination{target, status.st_mode & 07777};
}

std::string randomLetters(std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> pick(0, kNameLetters.size() - 1);
  std::string letters;
  for (std::size_t i = 0; i < kRandomLetters; ++i) letters += kNameLetters[pick(random)];
  return letters;
}

// Runs make on fresh temporary names beside target until one is free: the
// name made, or nothing with errno set.
std::optional<fs::path> makeBeside(const fs::path& target,
                                   const std::function<bool(const fs::path&)>& make) {
  std::mt19937 random(std::random_device{}());
  const std::string base = target.filename().string() + std::string(kTemporaryMark);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const fs::path temporary = target.parent_path() / (base + randomLetters(random));
    if (make(temporary)) return temporary;
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

// Permissions as a fresh file would get them (0666 less the umask), or the old
// file's when it is replaced.
FileDescriptor makeTemporary(const Destination& destination, fs::path& temporary) {
  FileDescriptor file;
  const std::optional<fs::path> made = makeBeside(destination.path, [&](const fs::path& name) {
    file = FileDescriptor(
        ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    return file.valid();
  });
  if (!made) return {};
  temporary = *made;
  if (destination.keptMode) ::fchmod(file.get(), *destination.keptMode);
  return file;
}

void syncFolder(const fs::path& folder) {
  FileDescriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle.valid()) ::fsync(handle.get());
}

// What was made under a temporary name takes target's place in one step, so
// that target is at every moment either what it was or what it is to be.
bool renameOnto(const fs::path& temporary, const fs::path& target) {
  if (::rename(temporary.c_str(), target.c_str()) != 0) return false;
  syncFolder(target.parent_path());
  return true;
}

bool putInPlace(const fs::path& target, const std::function<bool(const fs::path&)>& make) {
  const std::optional<fs::path> made = makeBeside(target, make);
  if (!made) return false;
  if (renameOnto(*made, target)) return true;
  const int error = errno;
  ::unlink(made->c_str());
  errno = error;
  return false;
}

}  // namespace

std::unique_ptr<ReplacingFile> ReplacingFile::create(const fs::path& target, Replaced replaced) {
  const auto destination = replaced == Replaced::kName ? nameItself(target) : fileLinkedTo(target);
  if (!destination) return nullptr;
  fs::path temporary;
  FileDescriptor file = makeTemporary(*destination, temporary);
  if (!file.valid()) return nullptr;
  return std::unique_ptr<ReplacingFile>(
      new ReplacingFile(destination->path, std::move(temporary), std::move(file)));
}

ReplacingFile::~ReplacingFile() {
  if (committed_) return;
  const int error = errno;
  ::unlink(temporary_.c_str());
  errno = error;
}

bool ReplacingFile::commit() {
  if (committed_) return true;
  const bool written = writeAll() && ::fsync(file_.get()) == 0;
  const int error = errno;
  if (!file_.close() || !written) {
    if (!written) errno = error;
    return false;
  }
  if (!renameOnto(temporary_, target_)) return false;
  committed_ = true;
  removeLeftovers();
  return true;
}

bool ReplacingFile::putSymbolicLink(const fs::path& target, const fs::path& leadingTo) {
  return putInPlace(target, [&](const fs::path& name) {
    return ::symlink(leadingTo.c_str(), name.c_str()) == 0;
  });
}

bool ReplacingFile::putSecondName(const fs::path& target, const fs::path& existing) {
  return putInPlace(target, [&](const fs::path& name) {
    return ::linkat(AT_FDCWD, existing.c_str(), AT_FDCWD, name.c_str(), 0) == 0;
  });
}

bool ReplacingFile::isTemporaryName(std::string_view targetName, std::string_view name) {
  return !targetName.empty() && targetOfTemporary(name) == targetName;
}

std::string_view ReplacingFile::targetOfTemporary(std::string_view name) {
  if (name.size() <= kTemporaryMark.size() + kRandomLetters) return {};
  const std::string_view letters = name.substr(name.size() - kRandomLetters);
  if (!std::all_of(letters.begin(), letters.end(), isNameLetter)) return {};
  name.remove_suffix(kRandomLetters);
  if (!name.ends_with(kTemporaryMark)) return {};
  name.remove_suffix(kTemporaryMark.size());
  return name;
}

// A short write or a full disk leaves the rest unwritten; both are failures.
bool ReplacingFile::writeAll() {
  std::string_view rest(content_);
  while (!rest.empty()) {
    const ssize_t count = ::write(file_.get(), rest.data(), rest.size());
    if (count < 0 && errno == EINTR) continue;
    if (count == 0) errno = ENOSPC;
    if (count <= 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

// Only regular files of our own naming are touched, never anything a link leads to.
void ReplacingFile::removeLeftovers() const {
  const std::string targetName = target_.filename().string();
  std::error_code error;
  for (fs::directory_iterator it(target_.parent_path(), error), end; !error && it != end;
       it.increment(error)) {
    std::error_code statusError;
    if (!isTemporaryName(targetName, it->path().filename().string())) continue;
    if (!fs::is_regular_file(it->symlink_status(statusError))) continue;
    fs::remove(it->path(), statusError);
  }
}

}  // namespace platform
