// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// Where an installed game plays: the player's own folder, filled from the
// installed data on every start without ever taking a file of theirs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "PlayFolder.h"

namespace {

namespace fs = std::filesystem;

// Reads through links, so for a linked entry this gives the bytes of the installed file. A file
// that cannot be opened gives an empty string, the same as an empty file.
std::string readBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The unnamed stream closes at the end of the statement, so the bytes can be read back as soon as
// this returns. It follows links too: writing to a linked name would change the installed file.
void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every entry below a folder, with what a link points to or a file holds.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  // The iterator lists links to folders but does not enter them, so nothing outside the folder
  // gets in.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    // The link test has to come first: is_directory follows links, so a link to a folder would
    // otherwise be recorded as a plain folder.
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
  // Builds the installed tree under root_ and points TMPDIR into it, so that scratch folders land
  // in `temporary`, where expectScratchOfInstalledData looks for them. The player's folder is left
  // unmade, as on a first start.
  PlayFolderTest() {
    fs::create_directories(executable.parent_path());
    writeBytes(executable, "");
    fs::create_directories(installed / "Text");
    writeBytes(installed / "Brellik.hlp", "<html>help</html>");
    for (const char* const name : {"Text01.txt", "Text05.txt", "pon.wav", "Clear.wav"})
      writeBytes(installed / "Text" / name, std::string("shipped ") + name);
    fs::create_directories(home);
    fs::create_directories(temporary);
    ::setenv("TMPDIR", temporary.c_str(), 1);
  }
  ~PlayFolderTest() override {
    ::unsetenv("TMPDIR");
    std::error_code ignored;
    // Removing a folder's entries needs write permission on it. The error code covers tests that
    // never made the folder.
    fs::permissions(playerFolder(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
  }

  fs::path playerFolder() const { return home / ".local/share/brellik"; }
  // Passes the home by hand with no data home, so the result does not depend on the variables of
  // whoever runs the tests.
  PlayFolder start() const { return ChoosePlayFolder(executable, {std::nullopt, home.string()}); }

  // mkdtemp writes the final name over the X's, hence a string that can be changed; the returned
  // path holds its own copy.
  static fs::path freshFolder() {
    std::string pattern = (fs::temp_directory_path() / "brellik-play-XXXXXX").string();
    return ::mkdtemp(pattern.data());
  }

  // Members are initialised in the order they are declared, and the four paths below are built
  // from this one, so it must stay first.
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
  // Stops this helper before ForgetPlayFolder if the folder is not a scratch one; the calling test
  // itself goes on.
  ASSERT_TRUE(chosen.scratch);
  EXPECT_EQ(chosen.folder.parent_path(), temporary);
  EXPECT_EQ(fs::read_symlink(chosen.folder / "Text/Text01.txt"),
            fs::canonical(installed / "Text/Text01.txt"));
  // Forgetting must remove the links and not what they point to, which is why the installed text
  // is looked for afterwards.
  ForgetPlayFolder(chosen);
  EXPECT_FALSE(fs::exists(chosen.folder));
  EXPECT_TRUE(fs::exists(installed / "Text/Text01.txt"));
}

TEST_F(PlayFolderTest, FreshHomeGetsEveryShippedFileLinkedToTheInstalledOne) {
  const PlayFolder chosen = start();
  EXPECT_EQ(chosen.folder, playerFolder());
  EXPECT_EQ(chosen.problem, "");
  for (const char* const name :
       {"Brellik.hlp", "Text/Text01.txt", "Text/Text05.txt", "Text/pon.wav", "Text/Clear.wav"}) {
    SCOPED_TRACE(name);
    const fs::path entry = playerFolder() / name;
    // Fatal because read_symlink throws on anything that is not a link.
    ASSERT_TRUE(fs::is_symlink(entry));
    EXPECT_EQ(fs::read_symlink(entry), fs::canonical(installed / name));
    EXPECT_EQ(readBytes(entry), readBytes(installed / name));
  }
  // Text must be a real folder: through a link, files the game writes there would end up in the
  // installed data. is_directory follows links, so it takes both checks to tell.
  EXPECT_TRUE(fs::is_directory(playerFolder() / "Text"));
  EXPECT_FALSE(fs::is_symlink(playerFolder() / "Text"));
}

TEST_F(PlayFolderTest, SecondStartChangesNothing) {
  start();
  // A name the game does not ship, so the second start has to leave it alone as well.
  writeBytes(playerFolder() / "Text/datafile.dat", "7 12");
  const auto before = snapshot(playerFolder());
  EXPECT_EQ(start().folder, playerFolder());
  EXPECT_EQ(snapshot(playerFolder()), before);
}

// Whatever the player has put under a shipped name stays exactly as it is.
TEST_F(PlayFolderTest, PlayersOwnFilesUnderShippedNamesSurvive) {
  const fs::path text = playerFolder() / "Text";
  // Made before the first start, so that start meets these entries instead of its own links.
  fs::create_directories(text);
  writeBytes(text / "Text05.txt", "my own practice");
  writeBytes(text / "CLEAR.WAV", "my own fanfare");
  const fs::path elsewhere = root_ / "elsewhere.txt";
  writeBytes(elsewhere, "not the game's");
  fs::create_symlink(elsewhere, text / "Text01.txt");
  fs::create_symlink(root_ / "gone", playerFolder() / "Brellik.hlp");

  EXPECT_EQ(start().folder, playerFolder());
  EXPECT_EQ(readBytes(text / "Text05.txt"), "my own practice");
  // Holds in two ways: no second Clear.wav was linked beside CLEAR.WAV, or the file system ignores
  // case and both names are one file.
  EXPECT_FALSE(fs::exists(text / "Clear.wav") &&
               !fs::equivalent(text / "Clear.wav", text / "CLEAR.WAV"));
  EXPECT_EQ(readBytes(text / "CLEAR.WAV"), "my own fanfare");
  EXPECT_EQ(fs::read_symlink(text / "Text01.txt"), elsewhere);
  EXPECT_EQ(readBytes(elsewhere), "not the game's");
  // The link leads nowhere, so exists() would call it missing; only reading the link shows that it
  // was kept.
  EXPECT_EQ(fs::read_symlink(playerFolder() / "Brellik.hlp"), root_ / "gone");
  EXPECT_TRUE(fs::is_symlink(text / "pon.wav"));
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
  // `arrange` spoils a fresh home in one way; it runs inside the loop, after the home and
  // `elsewhere` have been made anew.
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
    // Clears what the case before left. remove_all deletes a link itself, not its target, so
    // `elsewhere` needs its own clearing.
    fs::remove_all(home);
    fs::remove_all(elsewhere);
    fs::create_directories(home);
    fs::create_directories(elsewhere);
    c.arrange();
    const PlayFolder chosen = start();
    EXPECT_NE(chosen.problem.find(playerFolder().string()), std::string::npos) << chosen.problem;
    // Had a link been followed, the game's links would have been made in here.
    EXPECT_TRUE(fs::is_empty(elsewhere));
    expectScratchOfInstalledData(chosen, installed, temporary);
  }
}

TEST_F(PlayFolderTest, ReadOnlyFolderPlaysFromTheInstalledData) {
  if (::geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop root";
  start();
  // Every link is in place since the first start, so the second must notice the lost permission
  // although it has nothing to add.
  fs::permissions(playerFolder() / "Text", fs::perms::owner_write, fs::perm_options::remove);
  const PlayFolder chosen = start();
  // Given back before the checks, because the destructor restores only the player's folder itself
  // and could not empty Text.
  fs::permissions(playerFolder() / "Text", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_NE(chosen.problem, "");
  expectScratchOfInstalledData(chosen, installed, temporary);
}

TEST_F(PlayFolderTest, NoHomeAtAllPlaysFromTheInstalledData) {
  const PlayFolder chosen = ChoosePlayFolder(executable, {std::nullopt, std::nullopt});
  EXPECT_NE(chosen.problem, "");
  expectScratchOfInstalledData(chosen, installed, temporary);
}

// Without even a temporary folder the game still plays, in the installed data.
TEST_F(PlayFolderTest, NoScratchFolderEitherPlaysInTheInstalledData) {
  ::setenv("TMPDIR", (root_ / "missing").c_str(), 1);
  const PlayFolder chosen = ChoosePlayFolder(executable, {std::nullopt, std::nullopt});
  EXPECT_EQ(chosen.folder, fs::canonical(installed));
  // Not being scratch is what keeps ForgetPlayFolder from deleting the installed data, as the last
  // check confirms.
  EXPECT_FALSE(chosen.scratch);
  EXPECT_NE(chosen.problem, "");
  ForgetPlayFolder(chosen);
  EXPECT_TRUE(fs::exists(installed / "Text/Text01.txt"));
}

// A build that is not installed plays where it was started, as it always has.
TEST_F(PlayFolderTest, BuildThatIsNotInstalledStaysInTheCurrentFolder) {
  fs::remove_all(installed);
  const PlayFolder chosen = start();
  EXPECT_TRUE(chosen.folder.empty());
  EXPECT_EQ(chosen.problem, "");
  EXPECT_FALSE(fs::exists(home / ".local"));
  EXPECT_FALSE(InstalledData(fs::path()));
}

// An absolute data home wins even without a home: "/data" gives "/data/brellik". A relative one is
// passed over for the home, and with no absolute path at all there is no folder.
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
