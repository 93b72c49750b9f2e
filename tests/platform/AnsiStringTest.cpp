// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "AnsiString.h"

using platform::AnsiString;
using platform::toAnsi;
using platform::toAnsiExactly;
using platform::toUtf8;
using platform::toUtf8Exactly;

namespace {

// Converts text between UTF-8 and code page 932 in both directions and compares the bytes. The
// lenient functions put a substitute where something has no counterpart, while the exact ones
// return an empty optional for the whole text. One table of pairs drives the round trips of both,
// so a pair added there must hold in either direction.
struct Spelling {
  const char* utf8;
  AnsiString ansi;
};

// Texts the game shows, and the characters where code page 932 differs from
// a plain Shift-JIS table.
const Spelling kBothWays[] = {
    {"そこまでぇ～。", "\x82\xbb\x82\xb1\x82\xdc\x82\xc5\x82\xa5\x81\x60\x81\x42"},
    {"レベル－１", "\x83\x8c\x83\x78\x83\x8b\x81\x7c\x82\x50"},
    {"－", "\x81\x7c"},
    {"ｱｲｳ", "\xb1\xb2\xb3"},
    {"abc 123", "abc 123"},
    {"\n\t", "\n\t"},
};

TEST(AnsiString, RoundTripsThroughCodePage932) {
  for (const Spelling& spelling : kBothWays) {
    SCOPED_TRACE(spelling.utf8);
    EXPECT_EQ(toAnsi(spelling.utf8), spelling.ansi);
    EXPECT_EQ(toUtf8(spelling.ansi), spelling.utf8);
  }
}

TEST(AnsiString, UndecodableBytesShowAsTheSubstitute) {
  // A lead byte with no valid trail byte costs only itself: in "\x82 b" the space survives instead
  // of being swallowed as the second half of a pair.
  const Spelling cases[] = {
      {"・", "\x82"},
      {"a・", "a\x82"},
      {"・ b", "\x82 b"},
      {"あ・", "\x82\xa0\x82"},
  };
  for (const Spelling& decoded : cases) {
    SCOPED_TRACE(decoded.utf8);
    EXPECT_EQ(toUtf8(decoded.ansi), decoded.utf8);
  }
}

TEST(AnsiString, UnencodableCharactersAndMalformedBytesBecomeQuestionMarks) {
  EXPECT_EQ(toAnsi("a€b"), "a?b");
  EXPECT_EQ(toAnsi("😀あ"), "?\x82\xa0");
  // The literal is split because a is a hex digit and would otherwise join the escape.
  EXPECT_EQ(toAnsi("\xff"
                   "a"),
            "?a");
  // A cut-off three-byte sequence gives one question mark, not one per byte, and the letter that
  // interrupts it is kept.
  EXPECT_EQ(toAnsi("\xe3\x81"
                   "a"),
            "?a");
}

// For text that must arrive whole: no substitute, nothing at all.
TEST(AnsiString, ExactConversionGivesNothingForWhatHasNoCode) {
  for (const Spelling& spelling : kBothWays) {
    SCOPED_TRACE(spelling.utf8);
    EXPECT_EQ(toAnsiExactly(spelling.utf8), spelling.ansi);
    EXPECT_EQ(toUtf8Exactly(spelling.ansi), spelling.utf8);
  }
  for (const char* const unencodable : {"a€b", "😀", "\xff", "a\xe3\x81"}) {
    SCOPED_TRACE(unencodable);
    EXPECT_EQ(toAnsiExactly(unencodable), std::nullopt);
  }
  for (const char* const undecodable : {"\x82", "a\x82", "\xff", "\x85\x40"}) {
    SCOPED_TRACE(undecodable);
    EXPECT_EQ(toUtf8Exactly(undecodable), std::nullopt);
  }
}

}  // namespace
