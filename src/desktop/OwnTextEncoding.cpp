// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "OwnTextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kEndOfText = 26;
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026

struct Character {
  char32_t code = 0;
  std::size_t length = 0;  // bytes; 0 when what starts here is no UTF-8
};

unsigned char byteAt(std::string_view text, std::size_t at) {
  return static_cast<unsigned char>(text[at]);
}

// One well-formed UTF-8 character: no overlong form, no surrogate, nothing
// past U+10FFFF.
Character utf8CharacterAt(std::string_view text, std::size_t at) {
  const unsigned char lead = byteAt(text, at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u, smallest = 0x10000;
  } else {
    return {};
  }
  if (text.size() - at < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byteAt(text, at + i);
    if ((next & 0xC0) != 0x80) return {};
    code = (code << 6) | (next & 0x3Fu);
  }
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

// Where the text stops being UTF-8; its size when it is UTF-8 throughout.
std::size_t utf8Extent(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = utf8CharacterAt(text, at).length;
    if (length == 0) break;
    at += length;
  }
  return at;
}

bool isPlainAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// A character of code page 932 is one byte, or a lead byte and a trail byte.
std::size_t cp932Length(std::string_view text, std::size_t at) {
  const unsigned char lead = byteAt(text, at);
  const bool twoBytes = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
  return twoBytes && at + 1 < text.size() ? 2 : 1;
}

// Where the text stops decoding as code page 932; its size when it decodes throughout.
std::size_t cp932Extent(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = cp932Length(text, at);
    if (!platform::toUtf8Exactly(text.substr(at, length))) break;
    at += length;
  }
  return at;
}

std::string hexCode(char32_t code) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code));
  return buffer;
}

std::string hexByte(unsigned char byte) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "0x%02X", byte);
  return buffer;
}

int lineAt(std::string_view text, std::size_t at) {
  int line = 1;
  for (std::size_t i = 0; i < at && i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
      ++line;
  }
  return line;
}

struct Line {
  std::string_view bytes;
  int number = 0;
};

// CR LF, LF and a lone CR all end a line; neither byte is ever part of a
// longer character in UTF-8 or in code page 932.
std::vector<Line> linesOf(std::string_view text) {
  std::vector<Line> lines;
  std::size_t start = 0;
  int number = 1;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    lines.push_back({text.substr(start, end - start), number++});
    if (end == text.size()) break;
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

bool isControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

std::string_view trimmedBlanks(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

OwnTextEncoding problemAt(int line, std::string problem) { return {{}, std::move(problem), line}; }

// A character left without a letter in the game; the text is the same bytes
// in either encoding, since both keep them below 0x80 as they are.
std::optional<OwnTextEncoding> controlCharacterIn(const Line& line) {
  for (const char c : line.bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (isControl(byte) && byte != '\t')
      return problemAt(line.number,
                       hexCode(byte) + " is a control character, which no key types in the game");
  }
  return std::nullopt;
}

// The first character of a UTF-8 line that code page 932 has no code for.
OwnTextEncoding unencodableIn(const Line& line) {
  for (std::size_t at = 0; at < line.bytes.size();) {
    const Character character = utf8CharacterAt(line.bytes, at);
    const std::string_view spelling = line.bytes.substr(at, character.length);
    if (!platform::toAnsiExactly(spelling))
      return problemAt(line.number, "\"" + std::string(spelling) + "\" (" +
                                        hexCode(character.code) +
                                        ") cannot be written in code page 932");
    at += character.length;
  }
  return problemAt(line.number, "cannot be written in code page 932");
}

OwnTextEncoding joinedLines(std::string_view text, bool utf8) {
  OwnTextEncoding encoded;
  for (const Line& line : linesOf(text)) {
    if (std::optional<OwnTextEncoding> control = controlCharacterIn(line)) return *control;
    const std::string_view letters = trimmedBlanks(line.bytes);
    if (letters.empty()) continue;
    std::optional<platform::AnsiString> bytes =
        utf8 ? platform::toAnsiExactly(letters) : platform::AnsiString(letters);
    if (!bytes) return unencodableIn(line);
    std::replace(bytes->begin(), bytes->end(), '\t', ' ');
    if (!encoded.text.empty()) encoded.text += ' ';
    encoded.text += *bytes;
  }
  if (encoded.text.empty()) return problemAt(0, "holds nothing to type, only blanks and line ends");
  return encoded;
}

// Neither encoding fits: the byte where the one that reads further stops.
OwnTextEncoding undecodable(std::string_view text) {
  const std::size_t at = std::min(std::max(utf8Extent(text), cp932Extent(text)), text.size() - 1);
  return problemAt(lineAt(text, at),
                   "byte " + hexByte(byteAt(text, at)) + " is neither UTF-8 nor code page 932");
}

// Columns a character takes on a terminal: two for the wide East Asian ones.
std::size_t columnsOf(char32_t code) {
  const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
                    (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                    (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
                    (code >= 0xFFE0 && code <= 0xFFE6);
  return wide ? 2 : 1;
}

// The text as the game reads it, each run of blanks and control characters
// one space, none at either end.
std::string shownText(const platform::AnsiString& text) {
  std::string read;
  for (const char c : text.substr(0, text.find(kEndOfText))) {
    if (c == '\r') continue;
    const bool blank = isControl(static_cast<unsigned char>(c)) || c == ' ';
    if (!blank) {
      read += c;
    } else if (!read.empty() && read.back() != ' ') {
      read += ' ';
    }
  }
  if (!read.empty() && read.back() == ' ') read.pop_back();
  return platform::toUtf8(read);
}

}  // namespace

OwnTextEncoding EncodeOwnText(std::string_view bytes) {
  if (bytes.empty()) return problemAt(0, "is empty");
  const bool marked = bytes.starts_with(kByteOrderMark);
  if (marked) bytes.remove_prefix(kByteOrderMark.size());
  const bool utf8 = utf8Extent(bytes) == bytes.size();
  if (marked && !utf8) {
    const std::size_t at = utf8Extent(bytes);
    return problemAt(lineAt(bytes, at), "byte " + hexByte(byteAt(bytes, at)) +
                                            " is no UTF-8, though the file starts as UTF-8");
  }
  if (utf8 && (marked || !isPlainAscii(bytes))) return joinedLines(bytes, true);
  if (platform::toUtf8Exactly(bytes)) return joinedLines(bytes, false);
  return undecodable(bytes);
}

std::string FirstWords(const platform::AnsiString& text, std::size_t columns) {
  const std::string shown = shownText(text);
  std::string words;
  std::size_t used = 0;
  for (std::size_t at = 0; at < shown.size();) {
    const Character character = utf8CharacterAt(shown, at);
    const std::size_t length = std::max<std::size_t>(character.length, 1);
    const std::size_t width = columnsOf(character.code);
    const bool last = at + length == shown.size();
    if (used + width + (last ? 0 : 1) > columns) return words + std::string(kEllipsis);
    words.append(shown, at, length);
    used += width;
    at += length;
  }
  return words;
}
