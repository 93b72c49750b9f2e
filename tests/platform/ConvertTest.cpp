// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "Convert.h"
#include "TestPlatform.h"

using platform::EConvertError;
using platform::StrToInt;
using platform::toAnsi;

namespace {

// Checks the conversions between text and integers, including which texts are refused and how a
// refusal reaches the user. Tables pair each text with its value or with none, and one loop
// handles both outcomes, since a refusal arrives as an exception rather than a result. The last
// test lets that exception escape from a handler and looks at the message the application then
// shows.
struct ConversionCase {
  const char* text;
  std::optional<std::int32_t> value;  // none: the text must be refused
  const char* message = nullptr;      // the refusal's exact wording, where checked
};

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Leading spaces are skipped, but a tab or a trailing space is refused. Decimal must fit the
// signed range, whereas hexadecimal fills the 32 bits as a pattern: $80000000 is the minimum and
// $FFFFFFFF is -1, while the nine digits of $123456789 are too many. A sign goes before the
// prefix, so -$10 is -16 and $-1 is refused.
const ConversionCase kConversions[] = {
    {"0", 0},
    {"-0", 0},
    {"42", 42},
    {"+42", 42},
    {"-42", -42},
    {"   7", 7},
    {"  -7", -7},
    {"007", 7},
    {"00000000002147483647", kMax},
    {"2147483647", kMax},
    {"-2147483648", kMin},
    {"$ff", 255},
    {"$FF", 255},
    {"x1A", 26},
    {"X1a", 26},
    {"0x10", 16},
    {"0X10", std::nullopt},
    {" $7FFFFFFF", kMax},
    {"$80000000", kMin},
    {"$FFFFFFFF", -1},
    {"-$10", -16},
    {"$00000001", 1},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"--5", std::nullopt},
    {"+-5", std::nullopt},
    {"- 5", std::nullopt},
    {"12 ", std::nullopt, "'12 ' は整数ではありません"},
    {"\t5", std::nullopt},
    {"1.5", std::nullopt},
    {"1e3", std::nullopt},
    {"abc", std::nullopt},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"$", std::nullopt},
    {"x", std::nullopt},
    {"0x", std::nullopt},
    {"$G", std::nullopt},
    {"$-1", std::nullopt},
    {"$123456789", std::nullopt},
    {"\x82\x54", std::nullopt},  // a full-width digit
};

TEST(Convert, TextToIntegerFollowsTheTable) {
  for (const ConversionCase& conversion : kConversions) {
    SCOPED_TRACE(std::string("text \"") + conversion.text + "\"");
    try {
      // Fails also when a text that should be refused converts, because a value never equals an
      // empty optional. A refusal leaves this line before the comparison and is judged in the
      // handler below.
      EXPECT_EQ(std::optional(StrToInt(conversion.text)), conversion.value);
    } catch (const EConvertError& error) {
      EXPECT_FALSE(conversion.value) << "refused";
      if (conversion.message) {
        // The expected wording is written in UTF-8 here, so it is converted before the bytes are
        // compared.
        EXPECT_EQ(error.message().text(), toAnsi(conversion.message));
      }
    }
  }
}

// The 64-bit conversion reads what the 32-bit one does and goes on to its own limits.
TEST(Convert, TextTo64BitIntegerFollowsItsTable) {
  constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
  // $FFFFFFFF tells the widths apart: it is 4294967295 here but -1 in 32 bits, and the wrap to -1
  // comes only at sixteen F digits. The decimal limits are widened before one is added or
  // subtracted, as the sum would overflow in 32 bits.
  const struct {
    const char* text;
    std::optional<std::int64_t> value;
  } conversions[] = {
      {"0", 0},
      {" -42", -42},
      {"2147483648", std::int64_t{kMax} + 1},
      {"-2147483649", std::int64_t{kMin} - 1},
      {"9223372036854775807", kMax64},
      {"-9223372036854775808", kMin64},
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775809", std::nullopt},
      {"$FFFFFFFF", 0xFFFFFFFF},
      {"$7FFFFFFFFFFFFFFF", kMax64},
      {"$FFFFFFFFFFFFFFFF", -1},
      {"0x10", 16},
      {"0X10", std::nullopt},
      {"$10000000000000000", std::nullopt},
      {"12 ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& conversion : conversions) {
    SCOPED_TRACE(std::string("text \"") + conversion.text + "\"");
    try {
      EXPECT_EQ(std::optional(platform::StrToInt64(conversion.text)), conversion.value);
    } catch (const EConvertError&) {
      EXPECT_FALSE(conversion.value) << "refused";
    }
  }
}

TEST(Convert, IntegerToTextIsPlainDecimal) {
  EXPECT_EQ(platform::IntToStr(0), "0");
  EXPECT_EQ(platform::IntToStr(-5), "-5");
  // The minimum has no positive counterpart in 32 bits, so negating it there before writing the
  // digits would overflow.
  EXPECT_EQ(platform::IntToStr(kMin), "-2147483648");
  EXPECT_EQ(platform::IntToStr(std::int64_t{kMax} + 1), "2147483648");
}

// A handler that fails to convert is reported the standard way and the
// program carries on with the next event.
TEST(Convert, GuardShowsTheRefusalWithAPeriod) {
  TestPlatform test;
  // The guard returns false when the handler's exception was caught and true when it ran through.
  EXPECT_FALSE(test.application.guard([] { StrToInt("abc"); }));
  EXPECT_TRUE(test.application.guard([] { StrToInt("1"); }));

  // Exactly one message also proves that the successful call showed nothing; the assertion stops
  // the test before front() could be called on an empty list.
  ASSERT_EQ(test.responder.shown().size(), 1u);
  const auto& shown = test.responder.shown().front();
  EXPECT_EQ(shown.kind, platform::ScriptedResponder::Shown::Kind::Error);
  EXPECT_EQ(shown.title, "Brellik");
  // The closing period is added on the way to the user: the exception's own message, as checked in
  // the table test, ends without one.
  EXPECT_EQ(shown.text, toAnsi("'abc' は整数ではありません."));
}

}  // namespace
