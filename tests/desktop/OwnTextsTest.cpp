// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// A player's own practice texts: taken from real files of every kind, put in
// a real player's folder beside the game's links, never over a file of theirs
// unless asked, and listed and put back as the player meets them.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../support/LockWait.h"
#include "OwnTextEncoding.h"
#include "OwnTexts.h"
#include "PlayFolder.h"
#include "RegularFile.h"
#include "ReplacingFile.h"
#include "SaveOrder.h"

namespace {

namespace fs = std::filesystem;
using platform::CommandAnswer;
using platform::TextCommand;

// Follows links, so on a text still linked to the shipped one it gives the shipped bytes; a file
// that cannot be opened gives an empty string.
std::string readBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Follows links as well: a text that is still a link has to be removed before this writes to its
// name, or the installed file changes.
void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Pads to two digits as the shipped names do: 7 gives Text07.txt and 57 gives Text57.txt.
std::string textName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "Text%02d.txt", number);
  return name;
}

// Without a number the command picks the first text that is still the game's.
TextCommand adding(const fs::path& file, std::optional<int> number = std::nullopt,
                   bool force = false) {
  return {TextCommand::Action::kAdd, file.string(), number, force};
}

TextCommand resetting(int number) { return {TextCommand::Action::kReset, {}, number, false}; }

const TextCommand kListing{TextCommand::Action::kList, {}, std::nullopt, false};

// The installed data with all 57 texts, and a player's folder beside it.
class OwnTextsTest : public ::testing::Test {
 protected:
  // Gives each shipped text its own number as content, so a test can tell which one it is reading.
  // The player's folder is not made here: some tests fill it before the game does, and others
  // leave it to the command.
  OwnTextsTest() {
    fs::create_directories(installed / "Text");
    writeBytes(installed / "Brellik.hlp", "<html>help</html>");
    for (int number = 1; number <= OwnTexts::kCount; ++number)
      writeBytes(installed / "Text" / textName(number), "shipped " + std::to_string(number));
    fs::create_directories(files);
  }
  ~OwnTextsTest() override {
    // Cleaning up must not throw out of a destructor, so errors are dropped.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Runs the command inside the test process and returns what it would print and its exit status.
  CommandAnswer run(const TextCommand& command) const {
    return RunTextCommand(command, installed, player);
  }
  // The path under the shipped name, whatever lies there; a player's file spelt in other letters,
  // such as text09.TXT, is not found through it.
  fs::path text(int number) const { return player / "Text" / textName(number); }
  // A folder of the player's own with the game's links in it, as a first start leaves it.
  void firstStart() const { ASSERT_TRUE(PreparePlayerFolder(installed, player)); }
  fs::path file(const std::string& name, const std::string& bytes) const {
    writeBytes(files / name, bytes);
    return files / name;
  }
  // is_symlink is asked first because read_symlink throws on a plain or missing file. The target
  // must be the shipped text of the same number, so a link the player made elsewhere does not
  // count.
  bool linkedToShipped(int number) const {
    return fs::is_symlink(text(number)) &&
           fs::read_symlink(text(number)) == installed / "Text" / textName(number);
  }

  static fs::path freshFolder() {
    std::string pattern = (fs::temp_directory_path() / "brellik-own-XXXXXX").string();
    return ::mkdtemp(pattern.data());
  }

  // Declared first because the paths below are built from it while the members are initialised in
  // order.
  const fs::path root_ = freshFolder();
  const fs::path installed = root_ / "usr/share/games/brellik";
  const fs::path player = root_ / "home/.local/share/brellik";
  const fs::path files = root_ / "files";
};

// `name` becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct Accepted {
  const char* name;
  std::string bytes;
  std::string text;  // what the game reads, in code page 932
};

// Also the rule between the two encodings: bytes that are UTF-8 are taken as UTF-8.
const Accepted kAccepted[] = {
    {"Utf8", "かな漢字 and ASCII", "\x82\xa9\x82\xc8\x8a\xbf\x8e\x9a and ASCII"},
    {"Cp932AsItIs", "\x82\xa9\x82\xc8\x8a\xbf\x8e\x9a \xb1\xb2",
     "\x82\xa9\x82\xc8\x8a\xbf\x8e\x9a \xb1\xb2"},
    {"Cp932DoubleBytesBeyondUtf8", "\x81\x60\x83\x5c\x95\x5c", "\x81\x60\x83\x5c\x95\x5c"},
    {"Utf8WhereBothFit", "\xe3\x81\x82", "\x82\xa0"},
    {"PlainAscii", "fff jjj fj", "fff jjj fj"},
    {"ByteOrderMark",
     "\xEF\xBB\xBF"
     "abc あ",
     "abc \x82\xa0"},
    {"CrLfLinesJoined", "one\r\ntwo  \r\n\r\n  three\r\n", "one two three"},
    {"LfAndLoneCrLinesJoined", "a\nb\rc\n\n", "a b c"},
    {"TabIsASpace", "a\tb", "a b"},
    {"WaveDashOfAUnixInputMethod", "〜", "\x81\x60"},
};

class AcceptedText : public OwnTextsTest, public ::testing::WithParamInterface<Accepted> {};

// The command makes the folder and its links itself, as no start has run before it; that is why
// text 2 is linked at the end. With nothing of the player's there, text 1 is the first free one.
// Line ends become single spaces and the blanks around them go: "one\r\ntwo  \r\n\r\n  three\r\n"
// is stored as "one two three".
TEST_P(AcceptedText, IsWrittenAsTheGameReadsItInPlaceOfTheFirstLink) {
  const fs::path source = file("mine.txt", GetParam().bytes);
  const CommandAnswer answer = run(adding(source));
  EXPECT_EQ(answer.status, 0) << answer.error;
  EXPECT_EQ(answer.output, "Text 1 is now " + source.string() + " (" + text(1).string() + ")\n");
  EXPECT_EQ(answer.error, "");
  EXPECT_FALSE(fs::is_symlink(text(1)));
  EXPECT_EQ(readBytes(text(1)), GetParam().text);
  // Writing through the link instead of replacing it would have changed the installed text.
  EXPECT_EQ(readBytes(installed / "Text/Text01.txt"), "shipped 1");
  EXPECT_TRUE(linkedToShipped(2));
}

INSTANTIATE_TEST_SUITE_P(OwnTexts, AcceptedText, ::testing::ValuesIn(kAccepted),
                         [](const auto& row) { return std::string(row.param.name); });

// `error` starts with ":LINE:" when one place in the file is at fault and with ": " when the whole
// file is.
struct Refused {
  const char* name;
  std::string bytes;
  std::string error;  // after "brellik: FILE"
};

const Refused kRefused[] = {
    {"OutsideCodePage932", "one\ntwo\nsmile 😀\n",
     ":3: \"😀\" (U+1F600) cannot be written in code page 932"},
    {"AccentOutsideCodePage932", "café", ":1: \"é\" (U+00E9) cannot be written in code page 932"},
    {"OutsideCodePage932AfterCrLf", "a\r\nb\r\n\xe2\x82\xac",
     ":3: \"€\" (U+20AC) cannot be written in code page 932"},
    {"Escape", "ok\nfff \x1b jjj",
     ":2: U+001B is a control character, which no key types in the game"},
    {"EndOfTextByte", "fff\x1ajjj",
     ":1: U+001A is a control character, which no key types in the game"},
    {"Empty", "", ": is empty"},
    {"OnlyLineEnds", "\xEF\xBB\xBF\r\n \r\n\t\n",
     ": holds nothing to type, only blanks and line ends"},
    {"NeitherEncoding", "fine\n\xff\xfe", ":2: byte 0xFF is neither UTF-8 nor code page 932"},
    // Past U+10FFFF, where UTF-8 ends though its four-byte form would reach on.
    {"PastTheLastCodePoint", "ok\n\xf4\x90\x80\x80",
     ":2: byte 0x80 is neither UTF-8 nor code page 932"},
    // The bytes that open a two-byte character of code page 932 (0x81 to 0x9F
    // and 0xE0 to 0xFC) and those beside both ranges: the byte named is the
    // first that did not decode, alone or as the second of a pair.
    {"LeadByte0x80IsNone", "\x80\x40\xff", ":1: byte 0x80 is neither UTF-8 nor code page 932"},
    {"LeadByte0x81", "\x81\x40\xff", ":1: byte 0xFF is neither UTF-8 nor code page 932"},
    {"LeadByte0x9F", "\x9f\x40\xff", ":1: byte 0xFF is neither UTF-8 nor code page 932"},
    {"LeadByte0xA0IsNone", "\xa0\x40\xff", ":1: byte 0xA0 is neither UTF-8 nor code page 932"},
    {"KatakanaByte0xDFStandsAlone", "\xdf\xff", ":1: byte 0xFF is neither UTF-8 nor code page 932"},
    {"LeadByte0xE0", "\xe0\x40\xff", ":1: byte 0xFF is neither UTF-8 nor code page 932"},
    {"LeadByte0xFC", "\xfc\x40\xff", ":1: byte 0xFF is neither UTF-8 nor code page 932"},
    {"LeadByte0xFDIsNone", "\xfd\x40\xff", ":1: byte 0xFD is neither UTF-8 nor code page 932"},
    {"MarkedButNotUtf8",
     "\xEF\xBB\xBF"
     "a\n\x82\xa0",
     ":2: byte 0x82 is no UTF-8, though the file starts as UTF-8"},
};

class RefusedText : public OwnTextsTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedText, SaysWhereAndWhyAndLeavesTheFolderAsItWas) {
  const fs::path source = file("mine.txt", GetParam().bytes);
  const CommandAnswer answer = run(adding(source));
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.output, "");
  EXPECT_EQ(answer.error, "brellik: " + source.string() + GetParam().error + "\n");
  // The folder was still prepared, so text 1 is a link to the shipped text and not missing.
  EXPECT_TRUE(linkedToShipped(1));
}

INSTANTIATE_TEST_SUITE_P(OwnTexts, RefusedText, ::testing::ValuesIn(kRefused),
                         [](const auto& row) { return std::string(row.param.name); });

// What readRegularFile refuses, which never waits or reads without end.
TEST_F(OwnTextsTest, FilesThatAreNoTextAreRefusedWithoutWaitingOrReading) {
  // Nothing ever writes to this FIFO, so a plain open for reading would wait for good.
  const fs::path fifo = files / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path huge = files / "huge.txt";
  writeBytes(huge, "");
  // One byte over the limit, so it must be refused; the text of exactly the limit is taken in the
  // next test.
  fs::resize_file(huge, platform::ReadLimit::kTextFile + 1);  // sparse: takes no room
  const struct {
    fs::path path;
    std::string error;
  } cases[] = {
      {fifo, "is a FIFO, not a regular file"},
      {huge, "is larger than a practice text may be (1048576 bytes)"},
      {files, "is a folder, not a file"},
      {files / "missing.txt", "No such file or directory"},
      {"/dev/zero", "is a device, not a regular file"},
  };
  for (const auto& refused : cases) {
    SCOPED_TRACE(refused.path);
    const CommandAnswer answer = run(adding(refused.path));
    EXPECT_EQ(answer.status, 1);
    EXPECT_EQ(answer.error, "brellik: " + refused.path.string() + ": " + refused.error + "\n");
  }
  EXPECT_TRUE(linkedToShipped(1));
}

TEST_F(OwnTextsTest, ATextAsLargeAsAllowedIsTaken) {
  const fs::path source = file("large.txt", std::string(platform::ReadLimit::kTextFile, 'a'));
  EXPECT_EQ(run(adding(source, 9)).status, 0);
  // Plain letters take one byte in code page 932 too, so the stored size equals the source's.
  EXPECT_EQ(fs::file_size(text(9)), platform::ReadLimit::kTextFile);
}

TEST_F(OwnTextsTest, NextFreeNumberIsTheFirstThatStillLinksToTheShippedText) {
  // Fills three numbers in three ways before the links are made: a file, a link to somewhere else,
  // and a file whose name differs only in case. None of them is free, so the first text added gets
  // 4 and the next one 5.
  fs::create_directories(player / "Text");
  writeBytes(text(1), "my own first");
  fs::create_symlink(files / "elsewhere.txt", text(2));  // a link of the player's
  writeBytes(player / "Text/text03.txt", "own, named in other letters");
  firstStart();
  const CommandAnswer answer = run(adding(file("a.txt", "abc")));
  EXPECT_EQ(answer.status, 0) << answer.error;
  EXPECT_EQ(readBytes(text(4)), "abc");
  EXPECT_EQ(readBytes(text(1)), "my own first");
  EXPECT_EQ(fs::read_symlink(text(2)), files / "elsewhere.txt");
  // The blank after the 5 is compared too, so that 50 to 57 would not pass.
  EXPECT_EQ(run(adding(file("b.txt", "def"))).output.substr(0, 7), "Text 5 ");
  EXPECT_EQ(readBytes(text(5)), "def");
}

TEST_F(OwnTextsTest, TheGivenNumberIsTakenAndNothingIsLeftBesideIt) {
  const CommandAnswer answer = run(adding(file("a.txt", "abc"), 57));
  EXPECT_EQ(answer.status, 0) << answer.error;
  EXPECT_EQ(readBytes(text(57)), "abc");
  EXPECT_TRUE(linkedToShipped(1));
  for (const fs::directory_entry& entry : fs::directory_iterator(player / "Text"))
    EXPECT_EQ(entry.path().filename().string().find(".brellik-new."), std::string::npos)
        << entry.path();
  // 57 is the last number, so 58 is refused.
  EXPECT_EQ(run(adding(file("a.txt", "abc"), 58)).status, 1);
}

TEST_F(OwnTextsTest, APlayersOwnTextIsReplacedOnlyWithForceAndKeptAsOld) {
  fs::create_directories(player / "Text");
  writeBytes(text(7), "mine");
  const fs::path source = file("new.txt", "new");

  // Without force nothing may change, neither the text nor the folder: no .old file appears until
  // the forced run below.
  const CommandAnswer refused = run(adding(source, 7));
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.error, "brellik: Text 7 is your own (" + text(7).string() +
                               "): add --force to replace it; it is kept then as Text07.txt.old\n");
  EXPECT_EQ(readBytes(text(7)), "mine");
  EXPECT_FALSE(fs::exists(text(7).string() + ".old"));

  const CommandAnswer forced = run(adding(source, 7, true));
  EXPECT_EQ(forced.status, 0) << forced.error;
  EXPECT_EQ(forced.output, "Text 7 is now " + source.string() + " (" + text(7).string() +
                               ")\nYour earlier text 7 is kept as " + text(7).string() + ".old\n");
  EXPECT_EQ(readBytes(text(7)), "new");
  EXPECT_EQ(readBytes(text(7).string() + ".old"), "mine");
  // The next start leaves the player's text as it is.
  firstStart();
  EXPECT_EQ(readBytes(text(7)), "new");
}

TEST_F(OwnTextsTest, WhenEveryTextIsThePlayersOwnNoneIsTakenWithoutANumber) {
  fs::create_directories(player / "Text");
  // Leaves no link to a shipped text, so there is no free number to pick, and the command has to
  // ask for one.
  for (int number = 1; number <= OwnTexts::kCount; ++number) writeBytes(text(number), "mine");
  const CommandAnswer answer = run(adding(file("a.txt", "abc")));
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.error,
            "brellik: every text is your own already: name a number and add --force to replace "
            "it\n");
}

TEST_F(OwnTextsTest, ResetLinksTheShippedTextAgainAndKeepsThePlayersAsOld) {
  ASSERT_EQ(run(adding(file("a.txt", "abc"), 12)).status, 0);
  const CommandAnswer reset = run(resetting(12));
  EXPECT_EQ(reset.status, 0) << reset.error;
  EXPECT_EQ(reset.output,
            "Text 12 is the shipped one again; yours is kept as " + text(12).string() + ".old\n");
  EXPECT_TRUE(linkedToShipped(12));
  EXPECT_EQ(readBytes(text(12).string() + ".old"), "abc");

  // A second reset finds the shipped link and must stop there: moving it to .old would overwrite
  // the only copy of the player's text.
  const CommandAnswer again = run(resetting(12));
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.output, "Text 12 is the shipped one already\n");
  EXPECT_EQ(readBytes(text(12).string() + ".old"), "abc");
}

TEST_F(OwnTextsTest, ResetOfATextNamedInOtherLettersLeavesTheShippedName) {
  fs::create_directories(player / "Text");
  // Matched to number 9 without regard to case. The kept copy takes the player's own spelling,
  // text09.TXT.old, and the shipped name gets the link.
  const fs::path own = player / "Text/text09.TXT";
  writeBytes(own, "mine");
  ASSERT_EQ(run(resetting(9)).status, 0);
  EXPECT_TRUE(linkedToShipped(9));
  // symlink_status does not follow links, so even a link leading nowhere under the old name would
  // be noticed.
  EXPECT_FALSE(fs::exists(fs::symlink_status(own)));
  EXPECT_EQ(readBytes(own.string() + ".old"), "mine");
}

TEST_F(OwnTextsTest, ListingShowsEachNumbersOriginAndFirstWordsInUtf8) {
  ASSERT_EQ(run(adding(file("kana.txt", "\x82\xa9\x82\xc8 kana"), 2)).status, 0);
  ASSERT_EQ(run(adding(file("long.txt", std::string(200, 'x')), 3)).status, 0);
  const CommandAnswer answer = run(kListing);
  EXPECT_EQ(answer.status, 0);
  std::vector<std::string> lines;
  // Takes only lines that end in a line feed, so a last line without one would be missing from the
  // count.
  for (std::size_t start = 0, end; (end = answer.output.find('\n', start)) != std::string::npos;
       start = end + 1)
    lines.push_back(answer.output.substr(start, end - start));
  // One line for each of the 57 texts and one that says where they are.
  ASSERT_EQ(lines.size(), 58u);
  EXPECT_EQ(lines[0], " 1  shipped  shipped 1");
  EXPECT_EQ(lines[1], " 2  yours    かな kana");
  // 200 letters are cut to 63 and the ellipsis, which makes 64 columns.
  EXPECT_EQ(lines[2], " 3  yours    " + std::string(63, 'x') + "…");
  EXPECT_EQ(lines[56], "57  shipped  shipped 57");
  EXPECT_EQ(lines[57], "The texts are in " + (player / "Text").string() +
                           "; brellik --add-text FILE adds one of yours.");
}

TEST_F(OwnTextsTest, AFolderThatCannotBeMadeFailsEveryCommand) {
  // A plain file stands where a parent of the player's folder has to be, so the folder cannot be
  // made, and even listing fails because it prepares the folder first.
  writeBytes(root_ / "home", "a file where the home should be");
  for (const TextCommand& command : {adding(file("a.txt", "abc")), resetting(1), kListing}) {
    const CommandAnswer answer = run(command);
    EXPECT_EQ(answer.status, 1);
    EXPECT_EQ(answer.error,
              "brellik: cannot make or write the player's folder " + player.string() + "\n");
  }
}

// Two commands at once on one number: the second waits until the first has
// made the text its own, then sees it as the player's own, refusing it
// without --force and keeping it as .old with it.
TEST_F(OwnTextsTest, ASecondCommandWaitsForTheFirstAndFindsItsText) {
  // The lock is taken on the player's folder, so the folder has to be there before the first
  // round.
  firstStart();
  const fs::path second = file("second.txt", "second");
  for (const bool force : {false, true}) {
    SCOPED_TRACE(force ? "with --force" : "without --force");
    // Starts both rounds from the shipped link. In the second round this reset keeps the text
    // "first" as .old, so that file is removed next; otherwise the check for .old would find it
    // and not the one the command makes.
    ASSERT_EQ(run(resetting(21)).status, 0);
    fs::remove(text(21).string() + ".old");
    // Made before the lock is taken and let go only after, so the command is sure to find the lock
    // held.
    HeldBackChild secondCopy([&] { return run(adding(second, 21, force)).status; });
    std::optional<PlayerFolderLock> first = PlayerFolderLock::take(player);
    ASSERT_TRUE(first);
    secondCopy.go();
    int status = 0;
    ASSERT_TRUE(WaitsForALock(secondCopy.pid(), status)) << "it ran at once, status " << status;
    // The text is still a link here, and writing without removing it would overwrite the installed
    // file.
    fs::remove(text(21));
    writeBytes(text(21), "first");
    // Gives up the lock only once the text is in place, so the waiting command must see it as the
    // player's own.
    first.reset();
    EXPECT_EQ(ExitStatusOf(secondCopy.pid()), force ? 0 : 1);
    EXPECT_EQ(readBytes(text(21)), force ? "second" : "first");
    EXPECT_EQ(fs::exists(text(21).string() + ".old"), force);
    if (force) {
      EXPECT_EQ(readBytes(text(21).string() + ".old"), "first");
    }
  }
}

// A command killed halfway leaves its temporary files; the next text command
// removes those of the texts and their .old files, and nothing else.
TEST_F(OwnTextsTest, WhatAKilledCommandLeftGoesAtTheNextCommand) {
  firstStart();
  const fs::path folder = player / "Text";
  // Leaves a real temporary file behind: the child opens the replacement for `target` and ends
  // without finishing it.
  const auto killedWhileWriting = [&](const fs::path& target) {
    const pid_t child = ::fork();
    if (child == 0) {
      const auto half =
          platform::ReplacingFile::create(target, platform::ReplacingFile::Replaced::kName);
      ::_exit(half ? 0 : 1);  // no destructor runs, as under a kill
    }
    ASSERT_EQ(ExitStatusOf(child), 0);
  };
  killedWhileWriting(text(20));
  killedWhileWriting(text(20).string() + ".old");
  writeBytes(folder / "text09.TXT", "mine");
  killedWhileWriting(folder / "text09.TXT");
  // A link under a temporary name counts as a leftover too, since a link to a shipped text is also
  // put in place under such a name first.
  fs::create_symlink(installed / "Text/Text11.txt", folder / "Text11.txt.brellik-save.Ab12Cd");
  // Near misses that must stay: temporary names of files that are no texts, an ending that is not
  // six characters long, and a name without the temporary mark.
  const std::set<std::string> kept = {"datafile.dat.brellik-save.Ab12Cd",
                                      "notes.txt.brellik-save.Ab12Cd", "Text20.txt.brellik-save.x",
                                      "Text20.txt.mine"};
  for (const std::string& name : kept) writeBytes(folder / name, "the player's");
  const auto leftovers = [&] {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.find(".brellik-save.") != std::string::npos || kept.count(name) != 0)
        names.insert(name);
    }
    return names;
  };
  // The four to be removed are the three from killed children and the link. Counting them first
  // shows that they were really there.
  ASSERT_EQ(leftovers().size(), kept.size() + 4);

  // Listing changes no text, yet it clears the leftovers like the other commands.
  EXPECT_EQ(run(kListing).status, 0);
  EXPECT_EQ(leftovers(), kept);
  EXPECT_EQ(readBytes(folder / "text09.TXT"), "mine");
  EXPECT_TRUE(linkedToShipped(20));
}

// A text reaches the disk before it takes its name, and the name's folder
// after, so that a crash leaves the earlier text or the new one.
TEST_F(OwnTextsTest, TheTextIsSyncedBeforeItTakesItsNameAndTheFolderAfter) {
  fs::create_directories(player / "Text");
  writeBytes(text(7), "mine");
  const fs::path source = file("new.txt", "new");
  const pid_t child = ::fork();
  // The child asks to be traced and stops itself, so the parent can set its options before the
  // command makes its first system call.
  if (child == 0) {
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    ::raise(SIGSTOP);
    ::_exit(run(adding(source, 7, true)).status);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  // TRACESYSGOOD marks stops at system calls with bit 0x80, which tells them from a real SIGTRAP;
  // EXITKILL ends the child if the test process dies.
  ASSERT_EQ(::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL),
            0);
  SaveOrder order(text(7));
  // Lets the child run from one system call stop to the next, at entry and at return, and shows
  // each to `order`. The first round passes no signal, which drops the SIGSTOP the child raised.
  for (int signal = 0;;) {
    ASSERT_EQ(::ptrace(PTRACE_SYSCALL, child, nullptr, signal), 0);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    const bool atCall = WSTOPSIG(status) == (SIGTRAP | 0x80);
    if (atCall) order.observe(child);
    // A stop at a system call hands nothing on, while a real signal must reach the child or it
    // would be lost.
    signal = atCall ? 0 : WSTOPSIG(status);
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The name is replaced exactly once, so the text is never put there in two steps.
  EXPECT_EQ(order.replacements(), 1) << order.account();
  EXPECT_EQ(order.unsyncedReplacements(), 0) << order.account();
  EXPECT_TRUE(order.folderSyncedAfterReplacing()) << order.account();
  EXPECT_EQ(readBytes(text(7)), "new");
}

// `text` is in code page 932 and `words` in UTF-8; `columns` is the widest the result may be,
// ellipsis included.
struct Beginning {
  const char* name;
  platform::AnsiString text;
  std::size_t columns;
  std::string words;
};

// The ellipsis takes one column: "abcdef" in 5 keeps four letters before it. Four kana need 8
// columns, so in 6 only two fit, as a third would fill all 6 and leave no room for the ellipsis.
// In the last row line ends and tabs become single blanks, and the text stops at byte 0x1A.
const Beginning kBeginnings[] = {
    {"Fits", "abc", 10, "abc"},
    {"FitsExactly", "abcde", 5, "abcde"},
    {"CutWithRoomForTheEllipsis", "abcdef", 5, "abcd…"},
    {"WideCharactersTakeTwoColumns", "\x82\xa0\x82\xa2\x82\xa4\x82\xa6", 6, "あい…"},
    {"AsTheGameReadsIt",
     "a\r\n\r\nb\tc\x1a"
     "after the end",
     20, "a b c"},
};

class FirstWordsOf : public ::testing::TestWithParam<Beginning> {};

TEST_P(FirstWordsOf, AText) {
  EXPECT_EQ(FirstWords(GetParam().text, GetParam().columns), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(OwnTexts, FirstWordsOf, ::testing::ValuesIn(kBeginnings),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
