// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "OwnTexts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>

#include "FilePath.h"
#include "OwnTextEncoding.h"
#include "PlayFolder.h"
#include "RegularFile.h"
#include "ReplacingFile.h"

namespace fs = std::filesystem;
using platform::CommandAnswer;

namespace {

// Carries out the commands on the player's practice texts and turns each outcome into an exit
// status with text for output or error. RunTextCommand finds the folders, takes the lock and
// prepares the player's folder before it hands the command to an OwnTexts object. There entryOf
// turns a number into a path, and isShipped and present tell a shipped link, a player's own entry
// and a missing one apart. Adding and resetting both keep an own entry under its .old name before
// they put anything in its place, and stop if that fails.
constexpr int kDone = 0;
constexpr int kFailed = 1;
// Room for the number and where the text comes from on an 80-column terminal.
constexpr std::size_t kWordColumns = 64;

CommandAnswer done(std::string output) { return {kDone, std::move(output), {}}; }
CommandAnswer failed(std::string error) { return {kFailed, {}, "brellik: " + error + "\n"}; }

// The number is padded to two digits, so 3 gives "Text03.txt".
std::string textName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "Text%02d.txt", number);
  return name;
}

fs::path shippedName(int number) { return fs::path("Text") / textName(number); }

// lstat looks at the entry itself, so a symbolic link whose target is gone still counts as present
// and is kept as .old rather than silently overwritten.
bool present(const fs::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

std::string reasonOf(int error) { return std::strerror(error); }

// Why readRegularFile refused a file, for the player; looked up by name
// without opening it, so nothing here can wait on a FIFO either.
std::string whyUnreadable(const fs::path& file) {
  // stat follows links, so the reason given concerns the target of a link. The kind is tested
  // before size and permission, since a size limit means little for a folder or a device.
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
  // Reached when none of the checks finds a cause, for instance because the file changed after the
  // read failed.
  return "cannot be read";
}

// A regular file of these bytes in place of whatever the entry was.
bool replaceWithFile(const fs::path& entry, std::string_view bytes) {
  const std::unique_ptr<platform::ReplacingFile> file =
      platform::ReplacingFile::create(entry, platform::ReplacingFile::Replaced::kName);
  if (!file) return false;
  file->append(bytes);
  return file->commit();
}

fs::path oldName(const fs::path& entry) { return entry.string() + ".old"; }

// The player's own entry, kept under the name with .old added (an earlier
// .old goes) while it still stands where it is: a second name for it, not a
// copy, and a link of theirs stays a link.
bool keepAsOld(const fs::path& entry) {
  // The new name comes first and the existing entry second.
  return platform::ReplacingFile::putSecondName(oldName(entry), entry);
}

// The link itself is examined, not its target: a symbolic link to a folder is not a folder here
// and can be kept and replaced like a file. If the status cannot be read, the answer is false.
bool isFolder(const fs::path& entry) {
  std::error_code error;
  return fs::symlink_status(entry, error).type() == fs::file_type::directory;
}

bool isTextNumber(int number) { return number >= 1 && number <= OwnTexts::kCount; }

CommandAnswer notATextNumber(int number) {
  return failed(std::to_string(number) + " is no text's number: the texts are numbered 1 to " +
                std::to_string(OwnTexts::kCount));
}

// "yours" carries two trailing spaces to match the seven letters of "shipped", which keeps the
// columns of the listing aligned.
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
  // With no matching entry this falls back to the exact shipped name, so callers have a path to
  // write to even when the text is missing.
  return platform::findEntry(textFolder(), textName(number))
      .value_or(textFolder() / textName(number));
}

bool OwnTexts::isShipped(int number) const {
  return IsLinkOfTheGame(entryOf(number), shippedName(number));
}

// Finds the lowest number that still holds the shipped text, or nothing when there is none left to
// give up.
std::optional<int> OwnTexts::firstShipped() const {
  for (int number = 1; number <= kCount; ++number)
    if (isShipped(number)) return number;
  return std::nullopt;
}

// The number, the file and its encoding are checked before write is called, so a refused text
// leaves the player's entries untouched.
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
  // A number picked here belongs to a shipped text, so write does not ask for --force.
  if (!number) number = firstShipped();
  if (!number)
    return failed("every text is your own already: name a number and add --force to replace it");
  return write(*number, file, encoded.text, force);
}

CommandAnswer OwnTexts::write(int number, const std::string& file, const std::string& text,
                              bool force) const {
  const fs::path entry = entryOf(number);
  // Only an entry that exists and is not the shipped link counts as the player's own. A missing
  // entry or a shipped link is replaced without --force, and no .old is made for it.
  const bool own = present(entry) && !isShipped(number);
  if (own && !force)
    return failed("Text " + std::to_string(number) + " is your own (" + entry.string() +
                  "): add --force to replace it; it is kept then as " +
                  oldName(entry).filename().string());
  // This holds even with --force: keepAsOld gives the entry a second name, which a folder cannot
  // be given as a hard link.
  if (own && isFolder(entry)) return failed(entry.string() + " is a folder: move it away first");
  // The second name must exist before the entry is replaced, or the player's earlier text would be
  // lost.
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
    // An unreadable entry shows its reason in parentheses in place of its words, so one bad text
    // does not stop the listing.
    std::string words = text ? FirstWords(*text, kWordColumns) : "(" + whyUnreadable(entry) + ")";
    // FirstWords also returns nothing for a text made up of blanks alone, so such a text is listed
    // as empty too.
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
  // The entry found may differ in case from the shipped name. For an entry "TEXT03.TXT" the link
  // is made as "Text03.txt", while the player's text is kept as "TEXT03.TXT.old".
  const fs::path exact = textFolder() / textName(number);
  const bool own = present(entry);
  if (own && isFolder(entry)) return failed(entry.string() + " is a folder: move it away first");
  if (own && !keepAsOld(entry))
    return failed("cannot keep " + entry.string() + " as " + oldName(entry).string() + ": " +
                  reasonOf(errno));
  if (!platform::ReplacingFile::putSymbolicLink(exact, installed_ / shippedName(number)))
    return failed("cannot link " + exact.string() + ": " + reasonOf(errno));
  std::error_code ignored;
  // The differently cased entry goes only after the link is in place, so a failed link leaves it
  // standing. When both paths are equal the link has already taken the entry's place, and removing
  // it would delete the new link.
  if (own && entry != exact) fs::remove(entry, ignored);
  if (!own) return done(named + " is the shipped one again\n");
  return done(named + " is the shipped one again; yours is kept as " + oldName(entry).string() +
              "\n");
}

// The lock is held from the first look at the folder to the last rename, so a
// second command started at once sees what the first made of a text.
CommandAnswer RunTextCommand(const platform::TextCommand& command, const fs::path& installed,
                             const fs::path& player) {
  // The lock is a local of the whole function, so it is released only after the answer has been
  // computed. PreparePlayerFolder is reached only with the lock held.
  const std::optional<PlayerFolderLock> lock = PlayerFolderLock::take(player);
  if (!lock || !PreparePlayerFolder(installed, player, *lock))
    return failed("cannot make or write the player's folder " + player.string());
  const OwnTexts texts(installed, player);
  switch (command.action) {
    case platform::TextCommand::Action::kAdd:
      return texts.add(command.file, command.number, command.force);
    case platform::TextCommand::Action::kReset:
      // A reset without a number becomes 0, which reset refuses as out of range before touching
      // any entry.
      return texts.reset(command.number.value_or(0));
    case platform::TextCommand::Action::kList:
      break;
  }
  return texts.list();
}

// Resolves the two folders from the running program and the environment, and gives up with a
// message before any lock is taken if either is missing.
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
