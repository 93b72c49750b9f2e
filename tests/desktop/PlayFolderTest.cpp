// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// Where an installed game plays: the player's own folder, filled from the
// installed data on every start without ever taking a file of theirs.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../support/LockWait.h"
#include "PlayFolder.h"

namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every entry below a folder, with what a link points to or a file holds.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_symlink())
      entries[name] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_directory())
      entries[name] = "folder";
    else
      entries[name] = readBytes(entry.path());
  }
  return entries;
}

// An installed tree (games/brellik beside share/games/brellik) and a home.
class PlayFolderTest : public ::testing::Test {
 protected:
  PlayFolderTest() {
    fs::create_directories(executable.parent_path());
    writeBytes(executable, "");
    fs::create_directories(installed / "Text");
    writeBytes(installed / "Brellik.hlp", "<html>help</html>");
    writeBytes(installed / "Brellik.en.hlp", "<html>English help</html>");
    for (const char* const name : {"Text01.txt", "Text05.txt", "pon.wav", "Clear.wav"})
      writeBytes(installed / "Text" / name, std::string("shipped ") + name);
    fs::create_directories(home);
    fs::create_directories(temporary);
    ::setenv("TMPDIR", temporary.c_str(), 1);
  }
  ~PlayFolderTest() override {
    ::unsetenv("TMPDIR");
    std::error_code ignored;
    fs::permissions(playerFolder(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
  }

  fs::path playerFolder() const { return home / ".local/share/brellik"; }
  PlayFolder start() const { return ChoosePlayFolder(executable, {std::nullopt, home.string()}); }

  static fs::path freshFolder() {
    std::string pattern = (fs::temp_directory_path() / "brellik-play-XXXXXX").string();
    return ::mkdtemp(pattern.data());
  }

  const fs::path root_ = freshFolder();
  const fs::path executable = root_ / "usr/games/brellik";
  const fs::path installed = root_ / "usr/share/games/brellik";
  const fs::path home = root_ / "home/player";
  const fs::path temporary = root_ / "tmp";
};

// A run whose player's folder failed plays in a scratch folder of links to the
// installed data, which goes again when the game ends.
void expectScratchOfInstalledData(const PlayFolder& chosen, const fs::path& installed,
                                  const fs::path& temporary) {
  ASSERT_TRUE(chosen.scratch);
  EXPECT_FALSE(chosen.savingOff);
  EXPECT_EQ(chosen.folder.parent_path(), temporary);
  EXPECT_EQ(fs::read_symlink(chosen.folder / "Text/Text01.txt"),
            fs::canonical(installed / "Text/Text01.txt"));
  ForgetPlayFolder(chosen);
  EXPECT_FALSE(fs::exists(chosen.folder));
  EXPECT_TRUE(fs::exists(installed / "Text/Text01.txt"));
}

TEST_F(PlayFolderTest, FreshHomeGetsEveryShippedFileLinkedToTheInstalledOne) {
  const PlayFolder chosen = start();
  EXPECT_EQ(chosen.folder, playerFolder());
  EXPECT_FALSE(chosen.problem);
  for (const char* const name : {"Brellik.hlp", "Brellik.en.hlp", "Text/Text01.txt",
                                 "Text/Text05.txt", "Text/pon.wav", "Text/Clear.wav"}) {
    SCOPED_TRACE(name);
    const fs::path entry = playerFolder() / name;
    ASSERT_TRUE(fs::is_symlink(entry));
    EXPECT_EQ(fs::read_symlink(entry), fs::canonical(installed / name));
    EXPECT_EQ(readBytes(entry), readBytes(installed / name));
  }
  EXPECT_TRUE(fs::is_directory(playerFolder() / "Text"));
  EXPECT_FALSE(fs::is_symlink(playerFolder() / "Text"));
}

TEST_F(PlayFolderTest, SecondStartChangesNothing) {
  start();
  writeBytes(playerFolder() / "Text/datafile.dat", "7 12");
  const auto before = snapshot(playerFolder());
  EXPECT_EQ(start().folder, playerFolder());
  EXPECT_EQ(snapshot(playerFolder()), before);
}

// Whatever the player has put under a shipped name stays exactly as it is.
TEST_F(PlayFolderTest, PlayersOwnFilesUnderShippedNamesSurvive) {
  const fs::path text = playerFolder() / "Text";
  fs::create_directories(text);
  writeBytes(text / "Text05.txt", "my own practice");
  writeBytes(text / "CLEAR.WAV", "my own fanfare");
  const fs::path elsewhere = root_ / "elsewhere.txt";
  writeBytes(elsewhere, "not the game's");
  fs::create_symlink(elsewhere, text / "Text01.txt");
  fs::create_symlink(root_ / "gone", playerFolder() / "Brellik.hlp");

  EXPECT_EQ(start().folder, playerFolder());
  EXPECT_EQ(readBytes(text / "Text05.txt"), "my own practice");
  EXPECT_FALSE(fs::exists(text / "Clear.wav") &&
               !fs::equivalent(text / "Clear.wav", text / "CLEAR.WAV"));
  EXPECT_EQ(readBytes(text / "CLEAR.WAV"), "my own fanfare");
  EXPECT_EQ(fs::read_symlink(text / "Text01.txt"), elsewhere);
  EXPECT_EQ(readBytes(elsewhere), "not the game's");
  EXPECT_EQ(fs::read_symlink(playerFolder() / "Brellik.hlp"), root_ / "gone");
  EXPECT_TRUE(fs::is_symlink(text / "pon.wav"));
}

// Two copies started at once: the second waits while the first fills the
// folder, then finds it filled and plays there too.
TEST_F(PlayFolderTest, TwoStartsAtOnceBothPlayInThePlayersFolder) {
  HeldBackChild second([&] {
    const PlayFolder chosen = start();
    return chosen.folder == playerFolder() && !chosen.problem ? 0 : 1;
  });
  std::optional<PlayerFolderLock> first = PlayerFolderLock::take(playerFolder());
  ASSERT_TRUE(first);
  second.go();
  int status = 0;
  ASSERT_TRUE(WaitsForALock(second.pid(), status)) << "it ran at once, status " << status;
  ASSERT_TRUE(PreparePlayerFolder(installed, playerFolder(), *first));
  const auto filled = snapshot(playerFolder());
  first.reset();
  EXPECT_EQ(ExitStatusOf(second.pid()), 0);
  EXPECT_EQ(snapshot(playerFolder()), filled);
}

TEST_F(PlayFolderTest, NewShippedFileReachesAnExistingFolder) {
  start();
  writeBytes(installed / "Text/Text06.txt", "added by an upgrade");
  start();
  EXPECT_EQ(readBytes(playerFolder() / "Text/Text06.txt"), "added by an upgrade");
}

// When the player's folder cannot be used the game plays from the installed
// data and tells them, and nothing is made anywhere a link points to.
TEST_F(PlayFolderTest, UnusableFolderPlaysFromTheInstalledData) {
  const fs::path elsewhere = root_ / "elsewhere";
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"a file where the folder goes",
       [&] {
         fs::create_directories(playerFolder().parent_path());
         writeBytes(playerFolder(), "");
       }},
      {"a file where its parent goes",
       [&] {
         fs::create_directories(home / ".local");
         writeBytes(home / ".local/share", "");
       }},
      {"a link in place of the folder",
       [&] {
         fs::create_directories(playerFolder().parent_path());
         fs::create_symlink(elsewhere, playerFolder());
       }},
      {"a link in place of its Text folder",
       [&] {
         fs::create_directories(playerFolder());
         fs::create_symlink(elsewhere, playerFolder() / "Text");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home);
    fs::remove_all(elsewhere);
    fs::create_directories(home);
    fs::create_directories(elsewhere);
    c.arrange();
    const PlayFolder chosen = start();
    ASSERT_TRUE(chosen.problem);
    EXPECT_NE(chosen.problem->text().find(playerFolder().string()), std::string::npos)
        << chosen.problem->text();
    EXPECT_TRUE(fs::is_empty(elsewhere));
    expectScratchOfInstalledData(chosen, installed, temporary);
  }
}

TEST_F(PlayFolderTest, ReadOnlyFolderPlaysFromTheInstalledData) {
  if (::geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop root";
  start();
  fs::permissions(playerFolder() / "Text", fs::perms::owner_write, fs::perm_options::remove);
  const PlayFolder chosen = start();
  fs::permissions(playerFolder() / "Text", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(chosen.problem);
  expectScratchOfInstalledData(chosen, installed, temporary);
}

TEST_F(PlayFolderTest, NoHomeAtAllPlaysFromTheInstalledData) {
  const PlayFolder chosen = ChoosePlayFolder(executable, {std::nullopt, std::nullopt});
  EXPECT_TRUE(chosen.problem);
  expectScratchOfInstalledData(chosen, installed, temporary);
}

// Without even a temporary folder the game still plays, in the installed data,
// with saving off. Paths under a regular file fail for root too.
TEST_F(PlayFolderTest, NoScratchFolderEitherPlaysInTheInstalledDataWithSavingOff) {
  writeBytes(root_ / "a-file", "");
  ::setenv("TMPDIR", (root_ / "a-file/tmp").c_str(), 1);
  const auto before = snapshot(installed);
  const PlayFolder chosen =
      ChoosePlayFolder(executable, {(root_ / "a-file/data").string(), home.string()});
  EXPECT_EQ(chosen.folder, fs::canonical(installed));
  EXPECT_FALSE(chosen.scratch);
  EXPECT_TRUE(chosen.savingOff);
  ASSERT_TRUE(chosen.problem);
  EXPECT_NE(chosen.problem->text().find(root_ / "a-file/data/brellik"), std::string::npos);
  ForgetPlayFolder(chosen);
  EXPECT_EQ(snapshot(installed), before);
}

// A link the game made leads to the shipped name in an installed data folder;
// once that folder is gone (installed under another prefix now) the link is
// made again. The player's own files and links stay, dangling or not.
TEST_F(PlayFolderTest, LinksIntoAnEarlierInstallAreMadeAgain) {
  const fs::path text = playerFolder() / "Text";
  fs::create_directories(text);
  const fs::path earlier = root_ / "opt/games/brellik";
  fs::create_symlink(earlier / "Text/Text01.txt", text / "Text01.txt");
  fs::create_symlink(earlier / "Text/pon.wav", text / "pon.wav");
  fs::create_symlink(earlier / "Brellik.hlp", playerFolder() / "Brellik.hlp");
  fs::create_symlink(root_ / "gone/mine.txt", text / "Text05.txt");  // the player's, dangling
  const fs::path kept = root_ / "mine.wav";
  writeBytes(kept, "my own fanfare");
  fs::create_symlink(kept, text / "Clear.wav");
  // Into another install that is still there: the player chose it, it stays.
  const fs::path other = root_ / "usr/local/share/games/brellik/Brellik.en.hlp";
  fs::create_directories(other.parent_path());
  writeBytes(other, "<html>help of the other install</html>");
  fs::create_symlink(other, playerFolder() / "Brellik.en.hlp");

  EXPECT_EQ(start().folder, playerFolder());
  for (const char* const name : {"Text/Text01.txt", "Text/pon.wav", "Brellik.hlp"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(fs::read_symlink(playerFolder() / name), fs::canonical(installed / name));
  }
  EXPECT_EQ(fs::read_symlink(text / "Text05.txt"), root_ / "gone/mine.txt");
  EXPECT_EQ(fs::read_symlink(text / "Clear.wav"), kept);
  EXPECT_EQ(fs::read_symlink(playerFolder() / "Brellik.en.hlp"), other);
}

// Settings in the installed data (left by an earlier version) are never
// linked, and a link to them made then is taken away, so that no save writes
// into what every player reads.
TEST_F(PlayFolderTest, SettingsAreNeverLinkedToTheInstalledData) {
  writeBytes(installed / "Text/datafile.dat", "7 30");
  writeBytes(installed / "Text/datafile.dat.brellik-save.abc123", "7 3");
  const PlayFolder fresh = start();
  EXPECT_FALSE(fs::exists(fs::symlink_status(playerFolder() / "Text/datafile.dat")));
  EXPECT_FALSE(
      fs::exists(fs::symlink_status(playerFolder() / "Text/datafile.dat.brellik-save.abc123")));

  fs::create_symlink(fs::canonical(installed) / "Text/datafile.dat",
                     playerFolder() / "Text/datafile.dat");
  start();
  EXPECT_FALSE(fs::exists(fs::symlink_status(playerFolder() / "Text/datafile.dat")));

  const fs::path own = root_ / "synced/Text/datafile.dat";
  fs::create_directories(own.parent_path());
  writeBytes(own, "2 5");
  fs::create_symlink(own, playerFolder() / "Text/datafile.dat");
  start();
  EXPECT_EQ(fs::read_symlink(playerFolder() / "Text/datafile.dat"), own);
}

// Runs body in a child process that ends without cleaning up after itself,
// as a killed game would.
pid_t inChild(const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    body();
    ::_exit(0);
  }
  return child;
}

// A scratch folder whose run has ended goes at the next start; one whose run
// still lives stays, as does everything that is not clearly one of them.
TEST_F(PlayFolderTest, ScratchFoldersOfEndedRunsGoAtTheNextStart) {
  int ready[2], finish[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(finish), 0);
  const pid_t living = inChild([&] {
    const std::optional<ScratchFolder> scratch = ScratchFolder::make();
    const std::string path = scratch ? scratch->path().string() + "\n" : "\n";
    (void)!::write(ready[1], path.data(), path.size());
    char done;
    (void)!::read(finish[0], &done, 1);
  });
  ::close(ready[1]);
  ::close(finish[0]);
  std::string livePath;
  for (char c; ::read(ready[0], &c, 1) == 1 && c != '\n';) livePath += c;
  ::close(ready[0]);
  ASSERT_FALSE(livePath.empty());

  // A run that was killed while playing in its scratch folder.
  const pid_t killed = inChild([&] {
    std::optional<ScratchFolder> scratch = ScratchFolder::make();
    if (scratch) PreparePlayerFolder(installed, scratch->path());
    if (scratch) fs::create_symlink(root_ / "outside", scratch->path() / "Text/outside");
  });
  int status = 0;
  ASSERT_EQ(::waitpid(killed, &status, 0), killed);
  fs::create_directories(root_ / "outside");
  writeBytes(root_ / "outside/keep.txt", "not the game's");

  // Not clearly a scratch folder of this game whose run ended: without a lock,
  // a link (to a folder with a lock nobody holds), another name, another owner.
  fs::create_directories(temporary / "brellik-nolock");
  writeBytes(root_ / "outside/.run.lock", "");
  fs::create_symlink(root_ / "outside", temporary / "brellik-link01");
  fs::create_directories(temporary / "brellik-play-abcdef");
  std::vector<fs::path> expected = {"brellik-link01", "brellik-nolock", "brellik-play-abcdef"};
  if (::geteuid() == 0) {
    fs::create_directories(temporary / "brellik-other1");
    writeBytes(temporary / "brellik-other1/.run.lock", "");
    ASSERT_EQ(::chown((temporary / "brellik-other1").c_str(), 65534, 65534), 0);
    expected.push_back("brellik-other1");
  }
  std::sort(expected.begin(), expected.end());
  const auto others = [&] {
    std::vector<fs::path> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(temporary))
      if (entry.path() != livePath) kept.push_back(entry.path().filename());
    std::sort(kept.begin(), kept.end());
    return kept;
  };
  ASSERT_EQ(others().size(), expected.size() + 1);

  RemoveAbandonedScratchFolders();
  EXPECT_EQ(others(), expected);
  EXPECT_TRUE(fs::exists(fs::path(livePath) / ".run.lock"));
  EXPECT_EQ(readBytes(root_ / "outside/keep.txt"), "not the game's");

  (void)!::write(finish[1], "x", 1);
  ::close(finish[1]);
  ASSERT_EQ(::waitpid(living, &status, 0), living);
  RemoveAbandonedScratchFolders();
  EXPECT_FALSE(fs::exists(livePath));
  EXPECT_EQ(others(), expected);
}

// A build that is not installed plays where it was started, as it always has.
TEST_F(PlayFolderTest, BuildThatIsNotInstalledStaysInTheCurrentFolder) {
  fs::remove_all(installed);
  const PlayFolder chosen = start();
  EXPECT_TRUE(chosen.folder.empty());
  EXPECT_FALSE(chosen.problem);
  EXPECT_FALSE(fs::exists(home / ".local"));
  EXPECT_FALSE(InstalledData(fs::path()));
}

TEST(PlayerFolderTest, FollowsXdgDataHomeWhenItIsAbsolute) {
  struct Case {
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::optional<fs::path> expected;
  };
  const Case cases[] = {
      {"/data", "/home/p", fs::path("/data/brellik")},
      {std::nullopt, "/home/p", fs::path("/home/p/.local/share/brellik")},
      {"relative/data", "/home/p", fs::path("/home/p/.local/share/brellik")},
      {"/data", std::nullopt, fs::path("/data/brellik")},
      {std::nullopt, "relative-home", std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataHome.value_or("(unset)") + " " + c.home.value_or("(unset)"));
    EXPECT_EQ(PlayerFolder({c.dataHome, c.home}), c.expected);
  }
}

TEST(PlayerEnvironmentTest, EmptyVariablesCountAsUnset) {
  ::setenv("XDG_DATA_HOME", "", 1);
  ::setenv("HOME", "/home/someone", 1);
  const PlayerEnvironment environment = PlayerEnvironment::current();
  EXPECT_FALSE(environment.dataHome);
  EXPECT_EQ(environment.home, "/home/someone");
}

}  // namespace
