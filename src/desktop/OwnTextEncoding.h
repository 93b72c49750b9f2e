// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "AnsiString.h"

// A player's own practice text, as the game can read it: code page 932, one
// letter a byte, and nothing a key cannot type. The game reads a text byte by
// byte and makes every byte a letter, so a line end would be a letter no key
// types (Enter gives byte 13, which the game's reading drops from the text):
// the shipped texts are one line, words between single spaces, and a
// player's text is made the same. Its lines are joined with one space, each
// without the blanks at its ends, and blank lines drop out; a tab is a space.
struct OwnTextEncoding {
  // The text for the game, when problem is empty.
  platform::AnsiString text;
  // What keeps the file from being a practice text, in UTF-8, and the line it
  // is on (0 when it is about the file as a whole).
  std::string problem;
  int line = 0;
};

// Takes UTF-8 (with or without a byte order mark) or code page 932 as it is,
// with any line ends: valid UTF-8 that is not plain ASCII is UTF-8, anything
// else is code page 932 when it decodes as such.
OwnTextEncoding EncodeOwnText(std::string_view bytes);

// How a text begins, in UTF-8 for a terminal: as the game would show it
// (nothing after a byte 26, no byte 13), spaces for line ends and tabs, cut
// to at most `columns` terminal columns (a wide character takes two), with
// an ellipsis where it was cut.
std::string FirstWords(const platform::AnsiString& text, std::size_t columns);
