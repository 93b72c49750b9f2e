// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "PlayFolder.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Decides which folder the game plays in: the player's own folder filled with symbolic links to
// the installed data, else a temporary folder filled the same way, else the installed data itself.
// ChoosePlayFolder tries these in that order, and PreparePlayerFolder fills both kinds of linked
// folder. The PlayFolder it returns also carries the message for the player and whether the folder
// is temporary, which ForgetPlayFolder needs to know what it may delete.
const fs::path kTextFolder = "Text";
const fs::path kHelpFile = "Brellik.hlp";

// An empty variable counts as unset, so an empty XDG_DATA_HOME lets PlayerFolder go on to HOME.
std::optional<std::string> variable(const char* name) {
  const char* const value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

// The game finds its files regardless of case, so a player's "text05.txt"
// stands for the shipped "Text05.txt".
std::string folded(const fs::path& name) {
  std::string text = name.string();
  // The lambda takes an unsigned char because std::tolower is undefined for the negative values
  // other bytes above 127 could have.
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

// The status is that of a link itself, so a dangling link counts as present, and so does a path
// that cannot be examined.
bool present(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// A real folder, made if missing; a link there is never followed.
bool ensureRealFolder(const fs::path& folder) {
  std::error_code error;
  if (!present(folder)) fs::create_directory(folder, error);
  // What stands at the path now decides, not the result of create_directory, so a folder another
  // process made in between is accepted too.
  return fs::symlink_status(folder, error).type() == fs::file_type::directory;
}

bool writable(const fs::path& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

// Links shipped into folder under its own name unless the folder holds that name already.
bool linkUnlessPresent(const fs::path& shipped, const fs::path& folder,
                       const std::set<std::string>& namesThere) {
  const fs::path name = shipped.filename();
  if (namesThere.count(folded(name)) != 0) return true;
  std::error_code error;
  fs::create_symlink(shipped, folder / name, error);
  return !error;
}

std::string problemWith(const fs::path& player) {
  return "データフォルダ「" + player.string() +
         "」を作れないか、書き込めません。インストールされたデータで遊びますが、"
         "レベルとスピードは記録されません。";
}

// A fresh folder of links to the installed data, under the system's
// temporary folder.
std::optional<fs::path> scratchFolder(const fs::path& installed) {
  std::error_code error;
  const fs::path temporary = fs::temp_directory_path(error);
  if (error) return std::nullopt;
  std::string pattern = (temporary / "brellik-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's, so pattern holds the real folder's path only
  // after this call.
  if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  const fs::path scratch = pattern;
  if (PreparePlayerFolder(installed, scratch)) return scratch;
  // Removes a partly filled folder; remove_all deletes the links in it, not the installed files
  // they point to.
  fs::remove_all(scratch, error);
  return std::nullopt;
}

}  // namespace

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
  // The Text folder must exist there, which rules out an executable with no data at that relative
  // place.
  if (error || !fs::is_directory(data / kTextFolder, error)) return std::nullopt;
  return data;
}

// Relative values are passed over: XDG_DATA_HOME "data" with HOME "/home/player" gives
// "/home/player/.local/share/brellik".
std::optional<fs::path> PlayerFolder(const PlayerEnvironment& environment) {
  if (environment.dataHome && fs::path(*environment.dataHome).is_absolute())
    return fs::path(*environment.dataHome) / "brellik";
  if (environment.home && fs::path(*environment.home).is_absolute())
    return fs::path(*environment.home) / ".local" / "share" / "brellik";
  return std::nullopt;
}

bool PreparePlayerFolder(const fs::path& installed, const fs::path& player) {
  std::error_code error;
  fs::create_directories(player.parent_path(), error);
  const fs::path text = player / kTextFolder;
  // The order matters, as create_directory makes a single level: player must exist before Text can
  // be made in it.
  if (!ensureRealFolder(player) || !ensureRealFolder(text)) return false;

  bool complete = linkUnlessPresent(installed / kHelpFile, player, foldedNames(player));
  const std::set<std::string> presentTexts = foldedNames(text);
  // Opening the iterator resets error, so a failure left by create_directories does not count
  // below. A link that fails does not stop the loop; the remaining texts are still linked.
  for (fs::directory_iterator entry(installed / kTextFolder, error), end; !error && entry != end;
       entry.increment(error))
    if (entry->is_regular_file())
      complete = linkUnlessPresent(entry->path(), text, presentTexts) && complete;
  return !error && complete && writable(text);
}

PlayFolder ChoosePlayFolder(const fs::path& executable, const PlayerEnvironment& environment) {
  const std::optional<fs::path> installed = InstalledData(executable);
  if (!installed) return {};
  const std::optional<fs::path> player = PlayerFolder(environment);
  if (player && PreparePlayerFolder(*installed, *player)) return {*player, {}, false};
  const std::string problem = problemWith(player.value_or("~/.local/share/brellik"));
  if (const std::optional<fs::path> scratch = scratchFolder(*installed))
    return {*scratch, problem, true};
  // The scratch flag stays false here, or ForgetPlayFolder would delete the installed data.
  return {*installed, problem, false};
}

void ForgetPlayFolder(const PlayFolder& playFolder) {
  std::error_code ignored;
  if (playFolder.scratch) fs::remove_all(playFolder.folder, ignored);
}
