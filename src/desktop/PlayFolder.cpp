// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "PlayFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <system_error>
#include <vector>

#include "Environment.h"
#include "ReplacingFile.h"
#include "Translatable.h"

namespace fs = std::filesystem;

namespace {

const fs::path kTextFolder = "Text";
// The help in the game's own language, and beside it the English one.
const fs::path kHelpFiles[] = {"Brellik.hlp", "Brellik.en.hlp"};
const std::string kSettingsName = "datafile.dat";
constexpr const char* kLockName = ".folder.lock";

// The XDG rule: a variable set to nothing is not set.
std::optional<std::string> variable(const char* name) {
  std::optional<std::string> value = platform::environmentVariable(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

// The game finds its files regardless of case, so a player's "text05.txt"
// stands for the shipped "Text05.txt".
std::string folded(const fs::path& name) {
  std::string text = name.string();
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::set<std::string> foldedNames(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error))
    names.insert(folded(entry->path().filename()));
  return names;
}

bool present(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// A real folder, made if missing; a link there is never followed.
bool ensureRealFolder(const fs::path& folder) {
  std::error_code error;
  if (!present(folder)) fs::create_directory(folder, error);
  return fs::symlink_status(folder, error).type() == fs::file_type::directory;
}

bool writable(const fs::path& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

bool leadsNowhere(const fs::path& entry) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(entry, error)) &&
         fs::status(entry, error).type() == fs::file_type::not_found;
}

bool endsWith(const fs::path& path, const fs::path& tail) {
  const std::vector<fs::path> parts(path.begin(), path.end());
  const std::vector<fs::path> tailParts(tail.begin(), tail.end());
  return parts.size() >= tailParts.size() &&
         std::equal(tailParts.rbegin(), tailParts.rend(), parts.rbegin());
}

// When a link of the game leads nowhere now (the game was installed under
// another prefix), it is the game's to make again. A player's link that names
// anything else, or leads to something, stays theirs.
bool staleLinkOfTheGame(const fs::path& entry, const fs::path& shippedName) {
  return leadsNowhere(entry) && IsLinkOfTheGame(entry, shippedName);
}

// Links shipped into folder under its own name unless the folder holds that
// name already (shippedName is its name relative to the installed data). A
// name taken since it was looked for, as by a copy of the game from before
// the folder had a lock, is as good as one that was there.
bool linkUnlessPresent(const fs::path& shipped, const fs::path& folder,
                       const std::set<std::string>& namesThere, const fs::path& shippedName) {
  const fs::path name = shipped.filename();
  const fs::path entry = folder / name;
  std::error_code error;
  if (staleLinkOfTheGame(entry, shippedName)) {
    fs::remove(entry, error);
  } else if (namesThere.count(folded(name)) != 0) {
    return true;
  }
  fs::create_symlink(shipped, entry, error);
  return !error || error == std::errc::file_exists;
}

// Text01.txt … as the game names its practice texts (in any letter case), or
// the .old kept beside one.
bool isPracticeTextName(std::string name) {
  const std::string old = ".old";
  if (name.ends_with(old)) name.resize(name.size() - old.size());
  const auto digit = [&](std::size_t at) {
    return std::isdigit(static_cast<unsigned char>(name[at])) != 0;
  };
  return name.size() == 10 && name.starts_with("text") && digit(4) && digit(5) &&
         name.ends_with(".txt");
}

// What a text command left half made when it was cut off, under the lock
// that every text command holds, so no command still at work loses it. The
// settings' own, which a game playing now may be writing, stay for its next
// save to remove.
void removeUnfinishedTexts(const fs::path& text) {
  std::error_code error;
  for (fs::directory_iterator entry(text, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    const std::string target(platform::ReplacingFile::targetOfTemporary(name));
    std::error_code ignored;
    if (isPracticeTextName(folded(target)) && !fs::is_directory(entry->symlink_status(ignored)))
      fs::remove(entry->path(), ignored);
  }
}

// The settings are each player's own: a link to settings in the installed
// data would have every save write through it into what all players read.
bool isSettings(const fs::path& name) {
  return folded(name) == kSettingsName ||
         platform::ReplacingFile::isTemporaryName(kSettingsName, folded(name));
}

// A link to the installed data's settings, as earlier versions could make,
// or one such link that leads nowhere now, is taken away.
void dropSharedSettings(const fs::path& installed, const fs::path& text) {
  const fs::path settings = text / kSettingsName;
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(settings, error))) return;
  const fs::path target = fs::read_symlink(settings, error);
  if (error || !endsWith(target, kTextFolder / kSettingsName)) return;
  if (target.parent_path() == installed / kTextFolder || leadsNowhere(settings))
    fs::remove(settings, error);
}

}  // namespace

platform::Message PlayFolderProblem(const fs::path& player) {
  return platform::Message::composed(
      TRANSLATABLE("Brellik",
                   "データフォルダ「%1」を作れないか、書き込めません。"
                   "インストールされたデータで遊びますが、レベルとスピードは記録されません。"),
      {platform::toAnsi(player.string())});
}

namespace {

// A fresh folder of links to the installed data, under the system's
// temporary folder.
std::optional<ScratchFolder> scratchFolder(const fs::path& installed) {
  std::optional<ScratchFolder> scratch = ScratchFolder::make();
  if (!scratch || PreparePlayerFolder(installed, scratch->path())) return scratch;
  scratch->remove();
  return std::nullopt;
}

}  // namespace

// The game links a shipped file under its own name to the installed copy, so
// a link it made leads to that same name (Text/Text01.txt, Brellik.hlp) in
// some installed data folder.
bool IsLinkOfTheGame(const fs::path& entry, const fs::path& shippedName) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(entry, error))) return false;
  const fs::path target = fs::read_symlink(entry, error);
  return !error && endsWith(target, shippedName);
}

PlayerEnvironment PlayerEnvironment::current() {
  return {variable("XDG_DATA_HOME"), variable("HOME")};
}

fs::path RunningExecutable() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : executable;
}

std::optional<fs::path> InstalledData(const fs::path& executable) {
  if (executable.empty()) return std::nullopt;
  std::error_code error;
  const fs::path data =
      fs::weakly_canonical(executable.parent_path() / BRELLIK_DATA_FROM_GAMES_DIR, error);
  if (error || !fs::is_directory(data / kTextFolder, error)) return std::nullopt;
  return data;
}

std::optional<fs::path> PlayerFolder(const PlayerEnvironment& environment) {
  if (environment.dataHome && fs::path(*environment.dataHome).is_absolute())
    return fs::path(*environment.dataHome) / "brellik";
  if (environment.home && fs::path(*environment.home).is_absolute())
    return fs::path(*environment.home) / ".local" / "share" / "brellik";
  return std::nullopt;
}

std::optional<PlayerFolderLock> PlayerFolderLock::take(const fs::path& player) {
  std::error_code error;
  fs::create_directories(player.parent_path(), error);
  if (!ensureRealFolder(player)) return std::nullopt;
  platform::FileDescriptor lock(
      ::open((player / kLockName).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!lock.valid()) return std::nullopt;
  int locked = 0;
  while ((locked = ::flock(lock.get(), LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (locked != 0) return std::nullopt;
  return PlayerFolderLock(std::move(lock));
}

bool PreparePlayerFolder(const fs::path& installed, const fs::path& player) {
  const std::optional<PlayerFolderLock> lock = PlayerFolderLock::take(player);
  return lock && PreparePlayerFolder(installed, player, *lock);
}

bool PreparePlayerFolder(const fs::path& installed, const fs::path& player,
                         const PlayerFolderLock&) {
  std::error_code error;
  const fs::path text = player / kTextFolder;
  if (!ensureRealFolder(text)) return false;

  bool complete = true;
  for (const fs::path& help : kHelpFiles) {
    if (fs::exists(installed / help, error))
      complete = linkUnlessPresent(installed / help, player, foldedNames(player), help) && complete;
  }
  dropSharedSettings(installed, text);
  removeUnfinishedTexts(text);
  const std::set<std::string> presentTexts = foldedNames(text);
  for (fs::directory_iterator entry(installed / kTextFolder, error), end; !error && entry != end;
       entry.increment(error)) {
    const fs::path name = entry->path().filename();
    if (entry->is_regular_file() && !isSettings(name))
      complete =
          linkUnlessPresent(entry->path(), text, presentTexts, kTextFolder / name) && complete;
  }
  return !error && complete && writable(text);
}

PlayFolder ChoosePlayFolder(const fs::path& executable, const PlayerEnvironment& environment) {
  const std::optional<fs::path> installed = InstalledData(executable);
  if (!installed) return {};
  RemoveAbandonedScratchFolders();
  const std::optional<fs::path> player = PlayerFolder(environment);
  if (player && PreparePlayerFolder(*installed, *player)) return {*player, {}, {}, false};
  const platform::Message problem = PlayFolderProblem(player.value_or("~/.local/share/brellik"));
  if (std::optional<ScratchFolder> scratch = scratchFolder(*installed)) {
    const fs::path folder = scratch->path();
    return {folder, problem, std::move(scratch), false};
  }
  return {*installed, problem, {}, true};
}

void ForgetPlayFolder(const PlayFolder& playFolder) {
  if (playFolder.scratch) playFolder.scratch->remove();
}
