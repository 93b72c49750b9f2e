// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "FileDescriptor.h"
#include "Message.h"
#include "ScratchFolder.h"

// The game opens its texts, sounds, help and settings by names relative to
// the current folder. An installed game plays in a folder of the player's
// own, so that it starts from anywhere, remembers their level and takes their
// own texts; a build that is not installed plays where it is started.

// What the game is told of the player's environment.
struct PlayerEnvironment {
  std::optional<std::string> dataHome;  // XDG_DATA_HOME
  std::optional<std::string> home;      // HOME
  static PlayerEnvironment current();
};

struct PlayFolder {
  // The folder to play in; empty to stay in the current one.
  std::filesystem::path folder;
  // For the player, when their own folder could not be used.
  std::optional<platform::Message> problem;
  // A folder of links to the installed data for this run alone, so that the
  // settings it writes are forgotten and never land in the installed data.
  std::optional<ScratchFolder> scratch;
  // Playing in the installed data itself, which every player shares: nothing
  // may be saved there.
  bool savingOff = false;
};

// Where this program runs from, as the system reports it.
std::filesystem::path RunningExecutable();

// The installed data beside an installed executable; nothing for a build
// that is not installed.
std::optional<std::filesystem::path> InstalledData(const std::filesystem::path& executable);

// $XDG_DATA_HOME/brellik, or ~/.local/share/brellik when that is not set
// (a relative XDG_DATA_HOME is not a valid setting and counts as unset).
std::optional<std::filesystem::path> PlayerFolder(const PlayerEnvironment& environment);

// Held by a copy of the game while it fills the player's folder or changes a
// text in it, so that two copies started at once never both decide what a
// name there is to hold: the second waits, then finds what the first made.
// The lock goes with the process however it ends.
class PlayerFolderLock {
 public:
  // Makes the folder if it is missing (a real one: nothing is made through a
  // link in its place) and waits for its lock; nothing when either cannot be had.
  static std::optional<PlayerFolderLock> take(const std::filesystem::path& player);

 private:
  explicit PlayerFolderLock(platform::FileDescriptor lock) : lock_(std::move(lock)) {}

  platform::FileDescriptor lock_;
};

// Makes the player's folder hold every shipped file, linking what is missing
// to the installed copy. A name that is there already, of whatever kind, is
// the player's and stays as it is, but for a link the game made that leads
// nowhere now, which is made again; nothing is created through a link in
// place of the folder or its Text folder. The settings are each player's
// own: they are never linked. What a text command that was cut off left
// half made goes. True when the game can play and save there.
bool PreparePlayerFolder(const std::filesystem::path& installed,
                         const std::filesystem::path& player);
// The same while the caller holds the folder's lock, and keeps holding it.
bool PreparePlayerFolder(const std::filesystem::path& installed,
                         const std::filesystem::path& player, const PlayerFolderLock& held);

// Whether entry is a link the game made to a shipped file (shippedName is its
// name relative to the installed data, such as Text/Text01.txt), not a file
// or link of the player's own.
bool IsLinkOfTheGame(const std::filesystem::path& entry, const std::filesystem::path& shippedName);

// The player's folder when it can be used. Otherwise a scratch folder, or the
// installed data itself with saving off when not even that can be made, with
// the problem. Scratch folders that earlier runs left behind go first.
PlayFolder ChoosePlayFolder(const std::filesystem::path& executable,
                            const PlayerEnvironment& environment);

// What the player is told when their folder cannot be made or written.
platform::Message PlayFolderProblem(const std::filesystem::path& player);

// Removes a scratch folder with the links in it; any other folder stays.
void ForgetPlayFolder(const PlayFolder& playFolder);
