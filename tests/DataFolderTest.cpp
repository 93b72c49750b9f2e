// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// Checks the files the game ships in its data folder. The game reads them as they are, so a
// stray line end, a truncated sound or a help page that lost a topic is a bug in the release.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the practice texts, the sounds and the help documents from a folder fixed at build time
// and holds them against expectations written out below. Each kind has a parameterized suite, so a
// failure names the file at fault; the sound and help fixtures load their file in SetUp, and a
// fatal failure there skips the test body. Small parsers for WAV, UTF-8 and HTML table rows turn
// the bytes into something to compare. The counts, phrases and level table are copies kept by
// hand, so they change together with the shipped data.
const fs::path kDataDir{BRELLIK_DATA_DIR};
const fs::path kTextDir = kDataDir / "Text";

// Sets the expected file names, the duplicate check and the range of the per-file test. The help
// phrases name the last text as a literal, so a new count needs those changed too.
constexpr int kTextCount = 57;

// Gives nullopt for a file that cannot be opened and an empty string for an empty one. Binary mode
// keeps line ends as they are, so a stray carriage return reaches the checks.
std::optional<std::string> ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Source literals are u8 so the Japanese phrases are UTF-8 whatever the compiler's charset.
std::string Utf8(std::u8string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  // char8_t strings do not convert to std::string, so the code units are copied over one by one,
  // unchanged.
  for (const char8_t c : text) bytes.push_back(static_cast<char>(c));
  return bytes;
}

// ---------------------------------------------------------------------------------------------
// Practice texts

std::string TextStem(int number) {
  // Pads to two digits: 7 gives Text07 and 12 gives Text12.
  const std::string digits = std::to_string(number);
  return "Text" + std::string(digits.size() < 2 ? 1 : 0, '0') + digits;
}

fs::path TextPath(int number) { return kTextDir / (TextStem(number) + ".txt"); }

// The game takes every byte as one letter on the field, so only characters a key produces are
// allowed. Also no '&', which Qt may show as a shortcut marker instead of a letter.
bool IsTypeable(char c) { return c >= 0x20 && c <= 0x7E && c != '&'; }

TEST(PracticeTexts, FolderHoldsExactlyTheNumberedSet) {
  std::set<std::string> expected;
  for (int n = 1; n <= kTextCount; ++n) expected.insert(TextStem(n) + ".txt");

  // Ignores case and the number of digits, so a misnamed Text7.txt or text07.TXT is picked up and
  // then fails the exact comparison. Names of other forms, the sounds among them, are left out.
  const std::regex text_name(R"(text[0-9]+\.txt)", std::regex::icase);
  std::set<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(kTextDir)) {
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, text_name)) found.insert(name);
  }
  std::vector<std::string> missing;
  // set_difference needs sorted ranges, which std::set gives. Both directions are taken, so
  // Text7.txt in place of Text07.txt shows up as one missing and one unexpected name.
  std::set_difference(expected.begin(), expected.end(), found.begin(), found.end(),
                      std::back_inserter(missing));
  std::vector<std::string> unexpected;
  std::set_difference(found.begin(), found.end(), expected.begin(), expected.end(),
                      std::back_inserter(unexpected));
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
  EXPECT_TRUE(unexpected.empty()) << ::testing::PrintToString(unexpected);
}

TEST(PracticeTexts, AreAllDifferent) {
  std::map<std::string, int> first_with_content;
  for (int n = 1; n <= kTextCount; ++n) {
    const std::optional<std::string> text = ReadBytes(TextPath(n));
    if (!text) continue;  // reported by the per-file test
    // emplace leaves an existing entry alone, so each repeat is reported against the lowest number
    // with that content.
    const auto [it, inserted] = first_with_content.emplace(*text, n);
    EXPECT_TRUE(inserted) << TextStem(n) << " repeats " << TextStem(it->second);
  }
}

// Holds no state; the parameter is the text's number.
class PracticeTextTest : public ::testing::TestWithParam<int> {};

TEST_P(PracticeTextTest, IsOneLineOfTypeableAscii) {
  const std::optional<std::string> text = ReadBytes(TextPath(GetParam()));
  ASSERT_TRUE(text) << "cannot read " << TextPath(GetParam());

  // Both bounds are allowed lengths, in bytes.
  EXPECT_GE(text->size(), 300u);
  EXPECT_LE(text->size(), 1500u);
  // Line ends lie below 0x20, so this also enforces the single line: even one newline at the end
  // of the file fails.
  const auto bad = std::find_if_not(text->begin(), text->end(), IsTypeable);
  if (bad != text->end()) {
    // The cast through unsigned char prints byte 0xE3 as 227 even where char is signed, which
    // would give -29.
    ADD_FAILURE() << "byte " << static_cast<int>(static_cast<unsigned char>(*bad)) << " at offset "
                  << (bad - text->begin());
  }
  // The size checks above do not stop the test, and front() and back() need at least one byte.
  ASSERT_FALSE(text->empty());
  EXPECT_NE(text->front(), ' ') << "a stage would open on a blank";
  EXPECT_NE(text->back(), ' ') << "trailing blank";
}

// Range leaves out its end, hence the + 1. The stem serves as the test's name because GoogleTest
// does not accept a dot there.
INSTANTIATE_TEST_SUITE_P(Shipped, PracticeTextTest, ::testing::Range(1, kTextCount + 1),
                         [](const ::testing::TestParamInfo<int>& param_info) {
                           return TextStem(param_info.param);
                         });

// ---------------------------------------------------------------------------------------------
// Sounds

std::uint32_t Le(std::string_view bytes, std::size_t offset, std::size_t width) {
  // Reads a little-endian number from its last byte down to its first: 0x22 0x56 gives 0x5622, or
  // 22050. The caller makes sure that offset + width lies within the bytes, and width is at most 4
  // to fit the result. The unsigned char cast keeps bytes from 0x80 up from being sign-extended
  // into the value.
  std::uint32_t value = 0;
  for (std::size_t i = width; i-- > 0;) {
    value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  }
  return value;
}

// The rate stays 0 until a fmt chunk has been accepted, so Seconds() means something only after
// ParseWav succeeds. One sample is one moment in time because only mono passes: 33075 samples at
// 22050 Hz last 1.5 seconds.
struct Wav {
  std::uint32_t sample_rate = 0;
  std::vector<std::int16_t> samples;

  double Seconds() const {
    return static_cast<double>(samples.size()) / static_cast<double>(sample_rate);
  }
};

::testing::AssertionResult ParseFormat(std::string_view chunk, Wav& wav) {
  // The fields read below take up 16 bytes; a longer chunk is accepted and its remainder ignored.
  if (chunk.size() < 16) return ::testing::AssertionFailure() << "fmt chunk too short";
  const std::uint32_t format = Le(chunk, 0, 2);
  const std::uint32_t channels = Le(chunk, 2, 2);
  const std::uint32_t rate = Le(chunk, 4, 4);
  const std::uint32_t byte_rate = Le(chunk, 8, 4);
  const std::uint32_t block_align = Le(chunk, 12, 2);
  const std::uint32_t bits = Le(chunk, 14, 2);
  if (format != 1 || channels != 1 || bits != 16) {
    return ::testing::AssertionFailure() << "want mono 16-bit PCM, got format " << format << ", "
                                         << channels << " channels, " << bits << " bits";
  }
  if (rate != 22050 && rate != 44100) {
    return ::testing::AssertionFailure() << "unexpected sample rate " << rate;
  }
  // One mono 16-bit sample takes two bytes, so 22050 Hz must come with a byte rate of 44100.
  if (block_align != 2 || byte_rate != rate * 2) {
    return ::testing::AssertionFailure() << "block align " << block_align << " and byte rate "
                                         << byte_rate << " disagree with the format";
  }
  wav.sample_rate = rate;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ParseData(std::string_view chunk, Wav& wav) {
  if (chunk.size() % 2 != 0) return ::testing::AssertionFailure() << "half a sample in data";
  // A second data chunk would replace the samples of the first, not add to them.
  wav.samples.clear();
  for (std::size_t i = 0; i < chunk.size(); i += 2) {
    // The unsigned 16-bit value wraps to its signed meaning: 0xFFFF becomes -1.
    wav.samples.push_back(static_cast<std::int16_t>(Le(chunk, i, 2)));
  }
  return ::testing::AssertionSuccess();
}

// Walks the RIFF chunks and insists every declared size matches the bytes that are there.
::testing::AssertionResult ParseWav(std::string_view bytes, Wav& wav) {
  // The length is tested first, so the reads of the header and the subtraction of 8 below stay in
  // range.
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return ::testing::AssertionFailure() << "not a RIFF/WAVE file";
  }
  // The declared size leaves out the first eight bytes, the RIFF mark and the size field itself.
  if (Le(bytes, 4, 4) != bytes.size() - 8) {
    return ::testing::AssertionFailure()
           << "RIFF size " << Le(bytes, 4, 4) << " but file holds " << bytes.size() - 8;
  }
  bool have_format = false;
  bool have_data = false;
  std::size_t offset = 12;
  while (offset < bytes.size()) {
    if (bytes.size() - offset < 8) return ::testing::AssertionFailure() << "torn chunk header";
    const std::string_view id = bytes.substr(offset, 4);
    const std::size_t size = Le(bytes, offset + 4, 4);
    // Compares with the bytes left instead of adding to the offset, so a huge declared size cannot
    // overflow. The header check above keeps the subtraction from going below zero.
    if (size > bytes.size() - offset - 8) {
      return ::testing::AssertionFailure() << "chunk '" << id << "' runs past the end";
    }
    const std::string_view body = bytes.substr(offset + 8, size);
    if (id == "fmt ") {
      const auto parsed = ParseFormat(body, wav);
      if (!parsed) return parsed;
      have_format = true;
    } else if (id == "data") {
      // ParseData takes the bytes as mono 16-bit samples, which only an accepted fmt chunk
      // establishes. It also means that have_data at the end implies a format was seen. Chunks
      // with other names are skipped.
      if (!have_format) return ::testing::AssertionFailure() << "data before fmt";
      const auto parsed = ParseData(body, wav);
      if (!parsed) return parsed;
      have_data = true;
    }
    // Chunks start at even distances, and the padding byte is not part of the declared size: a
    // chunk of 5 bytes moves the offset by 8 + 5 + 1 = 14.
    offset += 8 + size + size % 2;
  }
  // An odd last chunk without its padding byte leaves the offset one past the end.
  if (offset != bytes.size()) return ::testing::AssertionFailure() << "missing chunk padding";
  if (!have_data) return ::testing::AssertionFailure() << "no data chunk";
  return ::testing::AssertionSuccess();
}

// The negation happens in int, so -32768 gives 32768, which would not fit in 16 bits.
int Magnitude(std::int16_t sample) { return sample < 0 ? -sample : sample; }

// Gives 0 for no samples, so an empty sound fails the audibility check just as a silent one does.
int Peak(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (const std::int16_t s : samples) peak = std::max(peak, Magnitude(s));
  return peak;
}

// The limits taken from it use integer division: a tenth is 3276 and a hundredth 327.
constexpr int kFullScale = 32767;

struct SoundCase {
  const char* stem;
  // Also exclusive, so a minimum of 0.0 still rejects a sound without samples.
  double min_seconds;
  double max_seconds;  // exclusive
};

// GoogleTest finds this by argument-dependent lookup and prints the file name where it would
// otherwise dump the struct's bytes.
void PrintTo(const SoundCase& sound, std::ostream* out) { *out << sound.stem << ".wav"; }

// The miss sound must be over before a quick typist's next key; the chime marks a pause.
constexpr std::array kSounds{SoundCase{"pon", 0.0, 0.150}, SoundCase{"Clear", 0.8, 1.5}};

class SoundTest : public ::testing::TestWithParam<SoundCase> {
 protected:
  void SetUp() override {
    const fs::path path = kTextDir / (std::string(GetParam().stem) + ".wav");
    const std::optional<std::string> bytes = ReadBytes(path);
    ASSERT_TRUE(bytes) << "cannot read " << path;
    // A fatal failure here keeps the test body from running, so no test divides by a sample rate
    // that was never set.
    ASSERT_TRUE(ParseWav(*bytes, wav_)) << path;
  }

  Wav wav_;
};

TEST_P(SoundTest, LastsTheRightTime) {
  EXPECT_GT(wav_.Seconds(), GetParam().min_seconds);
  EXPECT_LT(wav_.Seconds(), GetParam().max_seconds);
}

TEST_P(SoundTest, IsAudibleWithoutClipping) {
  const int peak = Peak(wav_.samples);
  EXPECT_GT(peak, kFullScale / 10);
  // A sample at either end of the 16-bit range counts as clipped, since 32767 and 32768 both fail.
  EXPECT_LT(peak, kFullScale);
}

// A sound that starts or stops away from zero clicks.
TEST_P(SoundTest, StartsAndEndsQuietly) {
  ASSERT_FALSE(wav_.samples.empty());
  // The last 2 ms: 44 samples at 22050 Hz, 88 at 44100 Hz. The minimum keeps the start of the
  // range inside a sound shorter than that.
  const std::size_t tail = std::min<std::size_t>(wav_.sample_rate / 500, wav_.samples.size());
  const std::vector<std::int16_t> last(wav_.samples.end() - static_cast<std::ptrdiff_t>(tail),
                                       wav_.samples.end());
  // At the start only the first sample has to be quiet, so a sharp attack may follow; at the end
  // the whole tail does.
  EXPECT_LT(Magnitude(wav_.samples.front()), kFullScale / 100);
  EXPECT_LT(Peak(last), kFullScale / 100);
}

INSTANTIATE_TEST_SUITE_P(Shipped, SoundTest, ::testing::ValuesIn(kSounds),
                         [](const ::testing::TestParamInfo<SoundCase>& param_info) {
                           return std::string(param_info.param.stem);
                         });

// ---------------------------------------------------------------------------------------------
// Help document

// Bytes in the sequence a lead byte opens; 0 for bytes that can never start one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;  // continuation bytes and overlong two-byte leads
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  // 0xF4 can still lead past U+10FFFF, which FirstBadUtf8 catches from the decoded value.
  if (lead < 0xF5) return 4;
  return 0;
}

// Offset of the first byte that does not belong to a well-formed UTF-8 sequence.
std::optional<std::size_t> FirstBadUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t length = SequenceLength(lead);
    // Rejects a sequence cut off by the end of the text, which also keeps the reads below within
    // it.
    if (length == 0 || s.size() - i < length) return i;
    // Keeps the payload bits of the lead: for three bytes the mask is 0x7F >> 3 = 0x0F, so 0xE9
    // gives 9. A single byte is taken whole, since the shifted mask would drop one of its bits.
    std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      // Reports where the sequence starts, not the byte that broke it.
      if ((next & 0xC0) != 0x80) return i;
      code = (code << 6) | (next & 0x3Fu);
    }
    // The smallest code that needs each length, indexed by length. 0xE0 0x80 0xAF decodes to 0x2F,
    // below 0x800, and so is rejected as overlong. Slots 0 and 1 set no limit.
    constexpr std::array<std::uint32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return i;
    }
    i += length;
  }
  return std::nullopt;
}

// Tests the checker itself, because the shipped help files should only ever take it down its
// success path.
TEST(Utf8Check, TellsWellFormedFromBroken) {
  struct Case {
    std::string_view bytes;
    std::optional<std::size_t> bad_at;
  };
  const std::array cases{
      Case{"plain", std::nullopt},
      Case{"\xE9\x81\x8A\xE3\x81\xB3", std::nullopt},  // two kana-kanji characters
      Case{"\xF0\x9F\x98\x80", std::nullopt},          // outside the basic plane
      Case{"ab\xE9\x81", 2},                           // cut short
      Case{"\xC0\xAF", 0},                             // overlong slash
      Case{"\xED\xA0\x80", 0},                         // surrogate
      Case{"x\x80", 1},                                // stray continuation
      Case{"\xF4\x90\x80\x80", 0},                     // past U+10FFFF
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(FirstBadUtf8(c.bytes), c.bad_at);
  }
}

// The closing quote is part of the searched text, so the anchor of topic 1 does not match inside
// that of topic 10.
std::string Anchor(int context) {
  return "<a name=\"context-" + std::to_string(context) + "\"></a>";
}

// Contexts run from 1 to this number. An anchor beyond it goes unnoticed, so a new topic needs
// this raised.
constexpr int kTopicCount = 4;

// Each help document, in the game's own language and in each translation,
// with what it must say in that language: the window's words among them.
struct HelpDocument {
  const char* file;
  std::u8string_view title;
  // Each phrase must stand in the topic of its context, while the title may be anywhere in the
  // document. They are compared with the raw HTML, tags included.
  std::vector<std::pair<int, std::u8string_view>> phrases;  // context, phrase
  friend void PrintTo(const HelpDocument& document, std::ostream* out) { *out << document.file; }
};

// The order matters: the suite at the end names its tests by position. The phrases for the texts
// and sounds repeat names the tests above rely on.
const HelpDocument kHelpDocuments[] = {
    {"Brellik.hlp",
     u8"<title>Brellik ヘルプ</title>",
     {{1, u8"遊び方"},
      {1, u8"スタート"},
      {1, u8"Enter"},
      {1, u8"ミス"},
      {2, u8"スピード"},
      {2, u8"次のレベルに進む"},
      {2, u8"もう一度同じレベルをやる"},
      {3, u8"Text01.txt"},
      {3, u8"Text57.txt"},
      {3, u8"pon.wav"},
      {3, u8"Clear.wav"},
      {3, u8"datafile.dat"},
      {4, u8"datafile.dat"},
      {4, u8"「6 9」"}}},
    {"Brellik.en.hlp",
     u8"<title>Brellik Help</title>",
     {{1, u8"How to play"},
      {1, u8"<b>Start</b>"},
      {1, u8"Enter"},
      {1, u8"<b>Miss:</b>"},
      {2, u8"<b>Speed:</b>"},
      {2, u8"<b>Next level</b>"},
      {2, u8"<b>Same level again</b>"},
      {3, u8"Text01.txt"},
      {3, u8"Text57.txt"},
      {3, u8"pon.wav"},
      {3, u8"Clear.wav"},
      {3, u8"datafile.dat"},
      {4, u8"datafile.dat"},
      {4, u8"\"6 9\""}}},
};

class HelpTest : public ::testing::TestWithParam<HelpDocument> {
 protected:
  void SetUp() override {
    const fs::path file = kDataDir / GetParam().file;
    const std::optional<std::string> bytes = ReadBytes(file);
    ASSERT_TRUE(bytes) << "cannot read " << file;
    help_ = *bytes;
  }

  // The topic runs from its anchor to the next topic's anchor, or to the end.
  std::string_view Topic(int context) const {
    // The result is a view into help_, so it is good only while the fixture lives and help_ stays
    // unchanged. Without the anchor it is empty, and every phrase sought in it is then reported as
    // missing.
    const std::string_view all(help_);
    const std::size_t begin = all.find(Anchor(context));
    if (begin == std::string_view::npos) return {};
    const std::size_t end = all.find(Anchor(context + 1), begin);
    return all.substr(begin, end == std::string_view::npos ? end : end - begin);
  }

  std::string help_;
};

TEST_P(HelpTest, IsValidUtf8) { EXPECT_EQ(FirstBadUtf8(help_), std::nullopt); }

// The game opens the page at a topic by context number, so each anchor must be there once.
TEST_P(HelpTest, HasEachTopicAnchorOnceInOrder) {
  std::size_t previous = 0;
  for (int context = 1; context <= kTopicCount; ++context) {
    SCOPED_TRACE(Anchor(context));
    const std::size_t at = help_.find(Anchor(context));
    ASSERT_NE(at, std::string::npos);
    // The search resumes one byte past the first hit, so that hit does not count as its own
    // repeat.
    EXPECT_EQ(help_.find(Anchor(context), at + 1), std::string::npos) << "appears twice";
    EXPECT_GE(at, previous);
    previous = at;
  }
}

TEST_P(HelpTest, TopicsCoverWhatPlayersAsk) {
  EXPECT_NE(help_.find(Utf8(GetParam().title)), std::string::npos);
  for (const auto& [context, phrase_bytes] : GetParam().phrases) {
    const std::string phrase = Utf8(phrase_bytes);
    SCOPED_TRACE(Anchor(context) + " " + phrase);
    EXPECT_NE(Topic(context).find(phrase), std::string_view::npos);
  }
}

// Visible text of an HTML snippet, without surrounding white space.
std::string CellText(std::string_view html) {
  // The flag goes up before the copy and down after it, so both angle brackets are dropped with
  // the tag: <td><b>5</b></td> gives 5. Entities are not decoded, so a level of -1 has to be
  // written with a plain hyphen.
  std::string text;
  bool in_tag = false;
  for (const char c : html) {
    if (c == '<') in_tag = true;
    if (!in_tag) text.push_back(c);
    if (c == '>') in_tag = false;
  }
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // Covers a cell with nothing but tags or white space, for which the positions below would not
  // exist.
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Data cells of every table row, keyed by the first cell.
std::multimap<std::string, std::vector<std::string>> RowsByFirstCell(std::string_view html) {
  // A multimap, so that a level listed twice keeps both rows and the count can show it.
  std::multimap<std::string, std::vector<std::string>> rows;
  std::size_t row_begin = 0;
  while ((row_begin = html.find("<tr", row_begin)) != std::string_view::npos) {
    const std::size_t row_end = html.find("</tr>", row_begin);
    // Without a closing tag row_end is npos; the count is then larger than what is left, and
    // substr stops at the end of the text.
    const std::string_view row = html.substr(row_begin, row_end - row_begin);
    std::vector<std::string> cells;
    std::size_t cell = 0;
    while ((cell = row.find("<td", cell)) != std::string_view::npos) {
      // A cell runs to the start of the next one, so a missing closing tag does no harm; the last
      // takes the rest of the row.
      const std::size_t next = row.find("<td", cell + 1);
      cells.push_back(CellText(row.substr(cell, next - cell)));
      cell = next == std::string_view::npos ? row.size() : next;
    }
    // Rows with only header cells have no <td and are left out.
    if (!cells.empty()) rows.emplace(cells.front(), cells);
    if (row_end == std::string_view::npos) break;
    row_begin = row_end;
  }
  return rows;
}

struct Level {
  int speed;
  int seconds;
};

// Levels 1..40 in order.
constexpr std::array<Level, 40> kLevels{{
    {5, 30},   {6, 30},  {7, 40},  {8, 40},   {9, 30},   {10, 30}, {9, 60},  {11, 20},
    {10, 45},  {11, 40}, {10, 60}, {12, 20},  {10, 80},  {11, 60}, {12, 40}, {13, 20},
    {11, 80},  {13, 30}, {12, 50}, {14, 15},  {13, 40},  {12, 60}, {14, 30}, {12, 80},
    {13, 60},  {15, 10}, {14, 40}, {11, 100}, {15, 20},  {13, 80}, {14, 50}, {15, 30},
    {12, 100}, {16, 10}, {14, 60}, {15, 40},  {13, 100}, {16, 20}, {14, 80}, {16, 30},
}};

// Multiplies before the integer division: speed 5 gives 16500 / 130 = 126, where dividing first
// would give 125.
int LettersPerMinute(int speed) { return speed * 3300 / 130; }

TEST_P(HelpTest, LevelTableListsEveryLevelOnce) {
  const auto rows = RowsByFirstCell(Topic(2));
  // Starts at -1 because the table also lists the levels -1 and 0. The cast keeps the comparison
  // signed; against an unsigned size, -1 would become a huge number and the loop would not run.
  for (int level = -1; level <= static_cast<int>(kLevels.size()); ++level) {
    EXPECT_EQ(rows.count(std::to_string(level)), 1u) << "level " << level;
  }
  // The 40 levels plus -1 and 0 make 42. Every row with data cells in topic 2 counts, so a second
  // table there would fail this.
  EXPECT_EQ(rows.size(), kLevels.size() + 2) << "rows for levels that do not exist";
}

TEST_P(HelpTest, LevelTableMatchesTheGame) {
  const auto rows = RowsByFirstCell(Topic(2));
  for (std::size_t i = 0; i < kLevels.size(); ++i) {
    const std::string level = std::to_string(i + 1);
    SCOPED_TRACE("level " + level);
    const auto row = rows.find(level);
    ASSERT_NE(row, rows.end());
    const std::vector<std::string>& cells = row->second;
    // The columns are level, speed, seconds and letters per minute, so level 1 must read 1, 5, 30,
    // 126. Further columns are allowed.
    ASSERT_GE(cells.size(), 4u);
    EXPECT_EQ(cells[1], std::to_string(kLevels[i].speed));
    EXPECT_EQ(cells[2], std::to_string(kLevels[i].seconds));
    EXPECT_EQ(cells[3], std::to_string(LettersPerMinute(kLevels[i].speed)));
  }
}

TEST_P(HelpTest, FreePracticeLevelsShowTheirTimeLimit) {
  const auto rows = RowsByFirstCell(Topic(2));
  const auto level_zero = rows.find("0");
  const auto level_minus_one = rows.find("-1");
  ASSERT_NE(level_zero, rows.end());
  ASSERT_NE(level_minus_one, rows.end());
  ASSERT_GE(level_zero->second.size(), 3u);
  ASSERT_GE(level_minus_one->second.size(), 3u);
  EXPECT_EQ(level_zero->second[2], "60");
  // The wording differs between the languages, so this asks only that no digit stands in the cell.
  EXPECT_EQ(level_minus_one->second[2].find_first_of("0123456789"), std::string::npos)
      << "level -1 has no time limit";
}

INSTANTIATE_TEST_SUITE_P(Shipped, HelpTest, ::testing::ValuesIn(kHelpDocuments),
                         [](const auto& tested) {
                           // Follows the order of kHelpDocuments. Names within a suite must be
                           // unique, so a third document needs a name of its own here.
                           return tested.index == 0 ? "Japanese" : "English";
                         });

}  // namespace
