// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
  fs::path path;                   // the regular file itself, links followed
  std::optional<mode_t> keptMode;  // the old file's permissions, if there is one
};

// A link is written through, so that the file it names gets the new content
// and the link stays; a link that leads nowhere or to no regular file is refused.
std::optional<Destination> destinationOf(const fs::path& target) {
  struct stat status {};
  if (::lstat(target.c_str(), &status) != 0) {
    if (errno != ENOENT) return std::nullopt;
    return Destination{target, std::nullopt};
  }
  if (S_ISLNK(status.st_mode) && ::stat(target.c_str(), &status) != 0) return std::nullopt;
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  std::error_code error;
  fs::path real = fs::canonical(target, error);
  if (error) return std::nullopt;
  return Destination{std::move(real), status.st_mode & 07777};
}

std::string randomLetters(std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> pick(0, kNameLetters.size() - 1);
  std::string letters;
  for (std::size_t i = 0; i < kRandomLetters; ++i) letters += kNameLetters[pick(random)];
  return letters;
}

// Permissions as a fresh file would get them (0666 less the umask), or the old
// file's when it is replaced.
FileDescriptor makeTemporary(const Destination& destination, fs::path& temporary) {
  std::mt19937 random(std::random_device{}());
  const std::string base = destination.path.filename().string() + std::string(kTemporaryMark);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporary = destination.path.parent_path() / (base + randomLetters(random));
    FileDescriptor file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.valid()) {
      if (destination.keptMode) ::fchmod(file.get(), *destination.keptMode);
      return file;
    }
    if (errno != EEXIST) break;
  }
  return {};
}

void syncFolder(const fs::path& folder) {
  FileDescriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle.valid()) ::fsync(handle.get());
}

}  // namespace

std::unique_ptr<ReplacingFile> ReplacingFile::create(const fs::path& target) {
  const auto destination = destinationOf(target);
  if (!destination) return nullptr;
  fs::path temporary;
  FileDescriptor file = makeTemporary(*destination, temporary);
  if (!file.valid()) return nullptr;
  return std::unique_ptr<ReplacingFile>(
      new ReplacingFile(destination->path, std::move(temporary), std::move(file)));
}

ReplacingFile::~ReplacingFile() {
  if (!committed_) ::unlink(temporary_.c_str());
}

bool ReplacingFile::commit() {
  if (committed_) return true;
  const bool written = writeAll() && ::fsync(file_.get()) == 0;
  if (!file_.close() || !written) return false;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
  committed_ = true;
  syncFolder(target_.parent_path());
  removeLeftovers();
  return true;
}

bool ReplacingFile::isTemporaryName(std::string_view targetName, std::string_view name) {
  if (name.size() != targetName.size() + kTemporaryMark.size() + kRandomLetters) return false;
  if (!name.starts_with(targetName)) return false;
  name.remove_prefix(targetName.size());
  if (!name.starts_with(kTemporaryMark)) return false;
  name.remove_prefix(kTemporaryMark.size());
  return std::all_of(name.begin(), name.end(), isNameLetter);
}

// A short write or a full disk leaves the rest unwritten; both are failures.
bool ReplacingFile::writeAll() {
  std::string_view rest(content_);
  while (!rest.empty()) {
    const ssize_t count = ::write(file_.get(), rest.data(), rest.size());
    if (count < 0 && errno == EINTR) continue;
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
