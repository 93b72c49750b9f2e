// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "AnsiString.h"
#include "Font.h"
#include "QtFonts.h"
#include "QtTextMeasurer.h"

using platform::AnsiString;
using platform::Font;
using platform::toAnsi;

namespace {

// The letters' own font at their own size, and the window font.
class TextMeasureTest : public ::testing::TestWithParam<int> {
 protected:
  Font font() const {
    return GetParam() == 200 ? Font(toAnsi("HG正楷書体-PRO"), 200)
                             : Font(toAnsi("ＭＳ Ｐゴシック"), GetParam());
  }
  platform::TextExtent measure(const AnsiString& caption) const {
    return measurer.measure(caption, font());
  }
  int width(const AnsiString& caption) const { return measure(caption).width; }
  QFontMetrics metrics() const { return QFontMetrics(platform::toQFont(font())); }

  platform::QtTextMeasurer measurer;
};

TEST_P(TextMeasureTest, AmpersandAndEmptyCaptionTakeOneBlank) {
  const int blank = width(" ");
  ASSERT_GT(blank, 0);
  EXPECT_EQ(width("&"), blank);
  EXPECT_EQ(width(""), blank);
  EXPECT_EQ(width("&a"), width("a"));
  EXPECT_EQ(width("&&"), width("&&&"));
  EXPECT_GT(width("&&"), 0);
}

TEST_P(TextMeasureTest, TabReachesTheNextStopOfEightAverageCharacters) {
  const int stop = 8 * metrics().averageCharWidth();
  EXPECT_EQ(width("\t"), stop);
  EXPECT_EQ(width("a\t"), stop);
  EXPECT_EQ(width("\t\t"), 2 * stop);
  EXPECT_EQ(width("\tA"), stop + width("A"));
}

TEST_P(TextMeasureTest, LineIsTheFontSizeHighAndByte10BreaksIt) {
  EXPECT_EQ(measure("A").height, font().size());
  EXPECT_EQ(measure("\n").height, 2 * font().size());
  EXPECT_EQ(measure("AB\nA").height, 2 * font().size());
  EXPECT_EQ(width("AB\nA"), width("AB"));
}

TEST_P(TextMeasureTest, HighBytesShowAsTheirCharacters) {
  EXPECT_EQ(width("\xb1"), metrics().horizontalAdvance(QStringLiteral("ｱ")));
  EXPECT_EQ(width("\xdf"), metrics().horizontalAdvance(QStringLiteral("ﾟ")));
  EXPECT_EQ(width("\x82"), width(toAnsi("・")));
  EXPECT_EQ(width("\x82\xa0"), metrics().horizontalAdvance(QStringLiteral("あ")));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextMeasureTest, ::testing::Values(12, 20, 200),
                         [](const auto& size) { return "Pixels" + std::to_string(size.param); });

// One measurer answers for every label, so an answer it keeps must be the
// one for that caption in that font, size and weight only.
TEST(KeptMeasures, AnswerForTheirOwnCaptionFontSizeAndWeight) {
  const platform::QtTextMeasurer kept;
  const AnsiString gothic = toAnsi("ＭＳ Ｐゴシック");
  const Font cases[] = {Font(gothic, 20), Font(gothic, 40),
                        Font(gothic, 20, platform::clBlack, true), Font(toAnsi("ＭＳ Ｐ明朝"), 20),
                        Font(toAnsi("HG正楷書体-PRO"), 200)};
  for (int round = 0; round < 2; ++round) {
    for (const Font& font : cases) {
      for (const char* caption : {"W", "Wi", "i"}) {
        const platform::QtTextMeasurer fresh;
        const platform::TextExtent expected = fresh.measure(caption, font);
        const platform::TextExtent answer = kept.measure(caption, font);
        EXPECT_EQ(answer.width, expected.width) << caption << " round " << round;
        EXPECT_EQ(answer.height, expected.height) << caption << " round " << round;
      }
    }
  }
}

struct Substitute {
  const char* designName;
  const char* family;
  bool lineIsItsEm;
};

// The installed fonts these names stand for, really used, at the design
// size as their character height; the letters' face is as tall from ascent
// to descent as that, so no letter is cut off by its 200-pixel label.
TEST(Fonts, DesignNamesUseInstalledSubstitutes) {
  const Substitute substitutes[] = {
      {"HG正楷書体-PRO", "KouzanBrushFont", true},
      {"ＭＳ Ｐゴシック", "IPAPGothic", false},
      {"ＭＳ Ｐ明朝", "IPAPMincho", false},
  };
  for (const Substitute& substitute : substitutes) {
    SCOPED_TRACE(substitute.designName);
    const AnsiString name = toAnsi(substitute.designName);
    EXPECT_EQ(platform::familyFor(name), substitute.family);
    for (const int size : {12, 16, 20, 200}) {
      SCOPED_TRACE(size);
      const QFont qfont = platform::toQFont(Font(name, size));
      EXPECT_EQ(QFontInfo(qfont).family(), substitute.family);
      EXPECT_EQ(QFontInfo(qfont).pixelSize(), size);
      if (substitute.lineIsItsEm) {
        EXPECT_EQ(QFontMetrics(qfont).height(), size);
      }
    }
  }
}

}  // namespace
