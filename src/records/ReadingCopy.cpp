// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "ReadingCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "FileDescriptor.h"
#include "RegularFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// What SQLite reads beside the file; the -shm is an index it rebuilds.
constexpr std::array<const char*, 3> kCopied = {"", "-wal", "-journal"};
// Tries at a copy during which the files hold still; when the last one fails too, the outcome is
// KeptChanging.
constexpr int kAttempts = 3;

// Enough to tell that a file was written to while it was copied.
struct Seen {
  // Stays false for a file that is absent, so one missing both before and after compares equal.
  bool present = false;
  off_t size = 0;
  std::int64_t modifiedNs = 0;
  // Tells apart a file replaced by another of the same size and time.
  ino_t inode = 0;
  bool operator==(const Seen&) const = default;
};

Seen seen(const fs::path& path) {
  struct stat status {};
  // lstat does not follow a symbolic link, so a link is described as itself.
  if (::lstat(path.c_str(), &status) != 0) return {};
  return {true, status.st_size,
          static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
          status.st_ino};
}

// write() may take only part of the bytes, so the rest is offered again until none is left. An
// interrupted call is repeated; a result of zero counts as failure, which keeps the loop from
// spinning.
bool writeAll(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(fd, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

// Counts the bytes as they are read, since the file may grow after it was opened. With a limit of
// 100000, a first read of 65536 is written, and a second that brings the total to 100001 fails
// before it is written; exactly 100000 passes.
bool copyBytes(int from, int to, std::uintmax_t maxBytes) {
  std::vector<char> buffer(1 << 16);
  std::uintmax_t total = 0;
  for (;;) {
    const ssize_t count = ::read(from, buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) return true;
    total += static_cast<std::uintmax_t>(count);
    if (total > maxBytes || !writeAll(to, buffer.data(), static_cast<std::size_t>(count)))
      return false;
  }
}

// A file that is not there counts as Made, because the journals need not exist.
ReadingCopy::Outcome copyOne(const fs::path& from, const fs::path& to, std::uintmax_t maxBytes) {
  const FileDescriptor source = openRegularFile(from, maxBytes);
  if (!source.valid())
    return seen(from).present ? ReadingCopy::Outcome::TooLarge : ReadingCopy::Outcome::Made;
  // O_EXCL accepts only a new file, so copies from an earlier attempt must be gone by now. Mode
  // 0600 keeps the copy to its owner.
  FileDescriptor target(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  // The close is checked too, as a write error may be reported only then.
  if (!target.valid() || !copyBytes(source.get(), target.get(), maxBytes) || !target.close())
    return ReadingCopy::Outcome::Failed;
  return ReadingCopy::Outcome::Made;
}

std::optional<fs::path> scratchFolder() {
  std::error_code error;
  std::string pattern = (fs::temp_directory_path(error) / "brellik-records-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's, so pattern holds the real folder afterwards.
  if (error || ::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return fs::path(pattern);
}

// Empties the folder but keeps it for the next attempt.
void removeCopies(const fs::path& folder) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    fs::remove(entry.path(), error);
}

// The main file before its journals: whatever a writer moved from a journal
// into the file while it was copied, the journal copied after still holds.
ReadingCopy::Outcome copyAll(const fs::path& file, const fs::path& copy, std::uintmax_t maxBytes) {
  for (const char* const suffix : kCopied) {
    const ReadingCopy::Outcome outcome =
        copyOne(file.string() + suffix, copy.string() + suffix, maxBytes);
    if (outcome != ReadingCopy::Outcome::Made) return outcome;
  }
  return ReadingCopy::Outcome::Made;
}

// Entries follow the order of kCopied, so two results compare file by file.
std::array<Seen, kCopied.size()> seenAll(const fs::path& file) {
  std::array<Seen, kCopied.size()> all;
  for (std::size_t n = 0; n < kCopied.size(); ++n) all[n] = seen(file.string() + kCopied[n]);
  return all;
}

}  // namespace

ReadingCopy::ReadingCopy(fs::path folder, fs::path file)
    : folder_(std::move(folder)), file_(std::move(file)) {}

// Takes along whatever SQLite made beside the copy. Errors are dropped, since a destructor must
// not throw.
ReadingCopy::~ReadingCopy() {
  std::error_code error;
  fs::remove_all(folder_, error);
}

std::unique_ptr<ReadingCopy> ReadingCopy::make(const fs::path& file, std::uintmax_t maxBytes,
                                               Outcome& outcome) {
  const std::optional<fs::path> folder = scratchFolder();
  outcome = Outcome::Failed;
  if (!folder) return nullptr;
  // Owns the folder from here on, so each return of nullptr below removes it. The copy keeps the
  // file's name, and its journals get the matching suffixes.
  std::unique_ptr<ReadingCopy> copy(new ReadingCopy(*folder, *folder / file.filename()));
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    removeCopies(*folder);
    // Taken before the copy and compared after it: a -wal that grows from 4096 to 8192 bytes
    // meanwhile makes the two differ, and the whole set is copied again, because files from
    // different moments may not fit together.
    const auto before = seenAll(file);
    outcome = copyAll(file, copy->file(), maxBytes);
    if (outcome != Outcome::Made) return nullptr;
    if (seenAll(file) == before) return copy;
    outcome = Outcome::KeptChanging;
  }
  return nullptr;
}

}  // namespace platform
