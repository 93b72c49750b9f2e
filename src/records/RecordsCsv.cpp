// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "RecordsCsv.h"

#include <charconv>
#include <cstddef>
#include <ctime>
#include <iterator>
#include <string_view>

#include "AnsiString.h"

namespace platform {
namespace {

// Builds the whole CSV text in memory, a header and then a line for each stage. For each stage
// recordsCsv makes an array of plain texts with the help of the small functions here, and only
// then passes each through quoted, so those helpers need not care about commas or quotes. The
// names in this header and the entries of that array are matched by position alone, so a column
// has to be added, moved or removed in both.
constexpr const char* kHeader =
    "started_utc,started_local,level,speed,text,seconds,letters,misses,outcome,"
    "letters_per_minute,missed_letters";

std::string quoted(std::string_view field) {
  // The empty test comes first because front() and back() may not be called on an empty view.
  const bool plain = field.find_first_of(",\"\r\n") == std::string_view::npos &&
                     (field.empty() || (field.front() != ' ' && field.back() != ' '));
  if (plain) return std::string(field);
  std::string text = "\"";
  for (const char c : field) {
    // A quote inside the field is doubled: a"b becomes "a""b".
    if (c == '"') text += '"';
    text += c;
  }
  return text + '"';
}

std::string timeText(std::int64_t seconds, bool local, const char* format) {
  const auto moment = static_cast<std::time_t>(seconds);
  std::tm parts{};
  // The _r forms fill our own parts rather than a buffer shared by the process. A moment whose
  // year does not fit gives null, and so an empty field.
  if ((local ? ::localtime_r(&moment, &parts) : ::gmtime_r(&moment, &parts)) == nullptr) return {};
  char text[32] = {};
  // strftime returns the length written, or 0 when the text does not fit, which leaves the field
  // empty.
  return std::string(text, std::strftime(text, sizeof text, format, &parts));
}

// In the same form under every locale: a point, never a comma.
std::string figureText(double value) {
  char text[32] = {};
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
  // to_chars writes no terminating null, so the string is cut at end: 240 gives the five
  // characters "240.0".
  return error == std::errc() ? std::string(text, end) : std::string();
}

std::string outcomeText(StageOutcome outcome) {
  for (const auto& [value, name] : kOutcomeNames)
    if (value == outcome) return name;
  // An outcome without an entry in kOutcomeNames leaves its field empty.
  return {};
}

std::string letterText(unsigned char letter) {
  if (const std::optional<std::string> shown = shownLetter(letter)) return *shown;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // The high four bits pick the first digit and the low four the second: 0x1F gives "0x1F".
  return std::string("0x") + kDigits[letter >> 4] + kDigits[letter & 0xf];
}

// "a:3 ,:1 0x20:2": each letter missed and how often, in code order.
std::string missedText(const StageRecord& stage) {
  std::string text;
  for (const auto& [letter, count] : stage.missesByLetter) {
    // A space can part the entries because a missed space itself is written as 0x20.
    if (!text.empty()) text += ' ';
    text += letterText(letter) + ':' + std::to_string(count);
  }
  return text;
}

}  // namespace

std::optional<std::string> shownLetter(unsigned char letter) {
  // These bytes are ruled out before the conversion, as they would convert and yet show nothing.
  if (letter <= 0x20 || letter == 0x7f) return std::nullopt;
  return toUtf8Exactly(std::string(1, static_cast<char>(letter)));
}

std::string recordsCsv(const std::vector<StageRecord>& stages, const LevelNumber& levelNumber) {
  std::string csv = std::string(kHeader) + "\r\n";
  for (const StageRecord& stage : stages) {
    // Without a figure the field stays empty, so a spreadsheet does not take it for a speed of 0.
    const std::optional<double> perMinute = stage.lettersPerMinute();
    const std::string fields[] = {
        timeText(stage.startedUtc, false, "%Y-%m-%dT%H:%M:%SZ"),
        timeText(stage.startedUtc, true, "%Y-%m-%d %H:%M:%S"),
        std::to_string(levelNumber(stage.levelIndex)),
        std::to_string(stage.speed),
        std::to_string(stage.textNo),
        std::to_string(stage.secondsPlayed),
        std::to_string(stage.lettersTyped),
        std::to_string(stage.misses),
        outcomeText(stage.outcome),
        perMinute ? figureText(*perMinute) : std::string(),
        missedText(stage),
    };
    // The commas between fields are added outside quoted, or they would be quoted as well.
    for (std::size_t n = 0; n < std::size(fields); ++n)
      csv += (n > 0 ? "," : "") + quoted(fields[n]);
    csv += "\r\n";
  }
  return csv;
}

}  // namespace platform
