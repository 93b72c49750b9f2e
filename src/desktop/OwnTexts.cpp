// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "OwnTexts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string_view>
#include <system_error>

#include "FileDescriptor.h"
#include "OwnTextEncoding.h"
#include "PlayFolder.h"
#include "RegularFile.h"

namespace fs = std::filesystem;
using platform::CommandAnswer;

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
// Room for the number and where the text comes from on an 80-column terminal.
constexpr std::size_t kWordColumns = 64;
constexpr std::string_view kNameLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kNameAttempts = 100;

CommandAnswer done(std::string output) { return {kDone, std::move(output), {}}; }
CommandAnswer failed(std::string error) { return {kFailed, {}, "brellik: " + error + "\n"}; }

std::string textName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "Text%02d.txt", number);
  return name;
}

fs::path shippedName(int number) { return fs::path("Text") / textName(number); }

bool present(const fs::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::string reasonOf(int error) { return std::strerror(error); }

// Why readRegularFile refused a file, for the player; looked up by name
// without opening it, so nothing here can wait on a FIFO either.
std::string whyUnreadable(const fs::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return reasonOf(errno);
  if (S_ISDIR(status.st_mode)) return "is a folder, not a file";
  if (S_ISFIFO(status.st_mode)) return "is a FIFO, not a regular file";
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "is a device, not a regular file";
  if (!S_ISREG(status.st_mode)) return "is not a regular file";
  if (static_cast<std::uintmax_t>(status.st_size) > platform::ReadLimit::kTextFile)
    return "is larger than a practice text may be (" +
           std::to_string(platform::ReadLimit::kTextFile) + " bytes)";
  if (::access(file.c_str(), R_OK) != 0) return reasonOf(errno);
  return "cannot be read";
}

// Runs make on fresh hidden names beside target until one is free; the
// name made, or nothing with errno set.
std::optional<fs::path> makeBeside(const fs::path& target,
                                   const std::function<bool(const fs::path&)>& make) {
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<std::size_t> pick(0, kNameLetters.size() - 1);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = "." + target.filename().string() + ".brellik-new.";
    for (int i = 0; i < 6; ++i) name += kNameLetters[pick(random)];
    const fs::path fresh = target.parent_path() / name;
    if (make(fresh)) return fresh;
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

// Moves what was made under a fresh name onto target in one step, so that
// target is at every moment either what it was or what it is to be.
bool renameOnto(const fs::path& fresh, const fs::path& target) {
  if (::rename(fresh.c_str(), target.c_str()) == 0) {
    const platform::FileDescriptor folder(
        ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) ::fsync(folder.get());
    return true;
  }
  const int error = errno;
  ::unlink(fresh.c_str());
  errno = error;
  return false;
}

bool writeAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(file, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

// A regular file of these bytes in place of whatever target was.
bool replaceWithFile(const fs::path& target, std::string_view bytes) {
  const std::optional<fs::path> fresh = makeBeside(target, [&](const fs::path& name) {
    platform::FileDescriptor file(
        ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file.valid()) return false;
    const bool written = writeAll(file.get(), bytes) && ::fsync(file.get()) == 0;
    const int error = errno;
    if (file.close() && written) return true;
    ::unlink(name.c_str());
    errno = error != 0 ? error : EIO;
    return false;
  });
  return fresh && renameOnto(*fresh, target);
}

bool replaceWithLink(const fs::path& target, const fs::path& leadingTo) {
  const std::optional<fs::path> fresh = makeBeside(target, [&](const fs::path& name) {
    return ::symlink(leadingTo.c_str(), name.c_str()) == 0;
  });
  return fresh && renameOnto(*fresh, target);
}

fs::path oldName(const fs::path& entry) { return entry.string() + ".old"; }

// The player's own entry, kept under the name with .old added (an earlier
// .old goes) while it still stands where it is: a second name for it, not a
// copy, and a link of theirs stays a link.
bool keepAsOld(const fs::path& entry) {
  const std::optional<fs::path> fresh = makeBeside(entry, [&](const fs::path& name) {
    return ::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, name.c_str(), 0) == 0;
  });
  return fresh && renameOnto(*fresh, oldName(entry));
}

bool isFolder(const fs::path& entry) {
  std::error_code error;
  return fs::symlink_status(entry, error).type() == fs::file_type::directory;
}

bool isTextNumber(int number) { return number >= 1 && number <= OwnTexts::kCount; }

CommandAnswer notATextNumber(int number) {
  return failed(std::to_string(number) + " is no text's number: the texts are numbered 1 to " +
                std::to_string(OwnTexts::kCount));
}

std::string origin(bool shipped) { return shipped ? "shipped" : "yours  "; }

std::string paddedNumber(int number) {
  char text[8];
  std::snprintf(text, sizeof text, "%2d", number);
  return text;
}

}  // namespace

// The entry the game opens for the number: its name as shipped, or else one
// that differs only in case, as the game matches names.
fs::path OwnTexts::entryOf(int number) const {
  const fs::path exact = textFolder() / textName(number);
  if (present(exact)) return exact;
  std::error_code error;
  for (fs::directory_iterator it(textFolder(), error), end; !error && it != end;
       it.increment(error)) {
    if (sameIgnoringCase(it->path().filename().string(), textName(number))) return it->path();
  }
  return exact;
}

bool OwnTexts::isShipped(int number) const {
  return IsLinkOfTheGame(entryOf(number), shippedName(number));
}

std::optional<int> OwnTexts::firstShipped() const {
  for (int number = 1; number <= kCount; ++number)
    if (isShipped(number)) return number;
  return std::nullopt;
}

CommandAnswer OwnTexts::add(const std::string& file, std::optional<int> number, bool force) const {
  if (number && !isTextNumber(*number)) return notATextNumber(*number);
  const std::optional<std::string> bytes =
      platform::readRegularFile(file, platform::ReadLimit::kTextFile);
  if (!bytes) return failed(file + ": " + whyUnreadable(file));
  const OwnTextEncoding encoded = EncodeOwnText(*bytes);
  if (!encoded.problem.empty()) {
    const std::string where = encoded.line > 0 ? ":" + std::to_string(encoded.line) : "";
    return failed(file + where + ": " + encoded.problem);
  }
  if (!number) number = firstShipped();
  if (!number)
    return failed("every text is your own already: name a number and add --force to replace it");
  return write(*number, file, encoded.text, force);
}

CommandAnswer OwnTexts::write(int number, const std::string& file, const std::string& text,
                              bool force) const {
  const fs::path entry = entryOf(number);
  const bool own = present(entry) && !isShipped(number);
  if (own && !force)
    return failed("Text " + std::to_string(number) + " is your own (" + entry.string() +
                  "): add --force to replace it; it is kept then as " +
                  oldName(entry).filename().string());
  if (own && isFolder(entry)) return failed(entry.string() + " is a folder: move it away first");
  if (own && !keepAsOld(entry))
    return failed("cannot keep " + entry.string() + " as " + oldName(entry).string() + ": " +
                  reasonOf(errno));
  if (!replaceWithFile(entry, text))
    return failed("cannot write " + entry.string() + ": " + reasonOf(errno));
  std::string said =
      "Text " + std::to_string(number) + " is now " + file + " (" + entry.string() + ")\n";
  if (own)
    said += "Your earlier text " + std::to_string(number) + " is kept as " +
            oldName(entry).string() + "\n";
  return done(said);
}

CommandAnswer OwnTexts::list() const {
  std::string listing;
  for (int number = 1; number <= kCount; ++number) {
    const fs::path entry = entryOf(number);
    const std::optional<std::string> text =
        platform::readRegularFile(entry, platform::ReadLimit::kTextFile);
    std::string words = text ? FirstWords(*text, kWordColumns) : "(" + whyUnreadable(entry) + ")";
    if (words.empty()) words = "(empty)";
    listing += paddedNumber(number) + "  " + origin(isShipped(number)) + "  " + words + "\n";
  }
  return done(listing + "The texts are in " + textFolder().string() +
              "; brellik --add-text FILE adds one of yours.\n");
}

CommandAnswer OwnTexts::reset(int number) const {
  if (!isTextNumber(number)) return notATextNumber(number);
  const std::string named = "Text " + std::to_string(number);
  if (isShipped(number)) return done(named + " is the shipped one already\n");
  const fs::path entry = entryOf(number);
  const fs::path exact = textFolder() / textName(number);
  const bool own = present(entry);
  if (own && isFolder(entry)) return failed(entry.string() + " is a folder: move it away first");
  if (own && !keepAsOld(entry))
    return failed("cannot keep " + entry.string() + " as " + oldName(entry).string() + ": " +
                  reasonOf(errno));
  if (!replaceWithLink(exact, installed_ / shippedName(number)))
    return failed("cannot link " + exact.string() + ": " + reasonOf(errno));
  std::error_code ignored;
  if (own && entry != exact) fs::remove(entry, ignored);
  if (!own) return done(named + " is the shipped one again\n");
  return done(named + " is the shipped one again; yours is kept as " + oldName(entry).string() +
              "\n");
}

CommandAnswer RunTextCommand(const platform::TextCommand& command, const fs::path& installed,
                             const fs::path& player) {
  if (!PreparePlayerFolder(installed, player))
    return failed("cannot make or write the player's folder " + player.string());
  const OwnTexts texts(installed, player);
  switch (command.action) {
    case platform::TextCommand::Action::kAdd:
      return texts.add(command.file, command.number, command.force);
    case platform::TextCommand::Action::kReset:
      return texts.reset(command.number.value_or(0));
    case platform::TextCommand::Action::kList:
      break;
  }
  return texts.list();
}

CommandAnswer RunTextCommand(const platform::TextCommand& command) {
  const std::optional<fs::path> installed = InstalledData(RunningExecutable());
  if (!installed)
    return failed(
        "this build is not installed, so it has no player's folder: it plays the texts in "
        "the Text folder of the folder it is started in");
  const std::optional<fs::path> player = PlayerFolder(PlayerEnvironment::current());
  if (!player) return failed("neither XDG_DATA_HOME nor HOME names a folder for your texts");
  return RunTextCommand(command, *installed, *player);
}
