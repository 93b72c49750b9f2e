// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <string>

#include "FontRequests.h"
#include "Form.h"
#include "Label.h"
#include "LabelPicture.h"
#include "QtFonts.h"
#include "StretchedWidths.h"
#include "TestPlatform.h"

using platform::StretchedWidths;
using platform::toAnsi;

namespace {

constexpr const char* kGothic = "ＭＳ Ｐゴシック";
constexpr const char* kMincho = "ＭＳ Ｐ明朝";

const QStringList& lines() {
  static const QStringList all = {
      QStringLiteral("経過時間 ："), QStringLiteral("スピード ："),   QStringLiteral("（ 約"),
      QStringLiteral("文字／分 ）"), QStringLiteral("Elapsed time:"), QStringLiteral("Misses:"),
      QStringLiteral("(about"),      QStringLiteral("letters/min)"),  QStringLiteral("0123456789"),
      QStringLiteral("???"),         QStringLiteral("WWW mmm iii ."),
  };
  return all;
}

QFont naturalFont(const char* face, int size, bool bold) {
  return platform::toQFont(platform::Font(toAnsi(face), size, platform::clBlack, bold));
}

QFont stretchedFont(QFont font, int stretch) {
  font.setStretch(stretch);
  return font;
}

struct Face {
  const char* name;
  int size;
  bool bold;
};
const Face kFaces[] = {{kGothic, 12, false},
                       {kGothic, 16, false},
                       {kGothic, 20, false},
                       {kGothic, 20, true},
                       {kMincho, 20, false}};

// The widths worked out from the face's advances are those Qt measures in a
// font of that stretch, for the faces and sizes of the windows' captions.
TEST(StretchedWidths, AreTheWidthsQtMeasuresAtEachStretch) {
  for (const Face& face : kFaces) {
    const QFont natural = naturalFont(face.name, face.size, face.bold);
    SCOPED_TRACE(natural.family().toStdString() + " " + std::to_string(face.size) +
                 (face.bold ? " bold" : ""));
    for (const QString& line : lines()) {
      SCOPED_TRACE(line.toStdString());
      const StretchedWidths widths(natural, {line});
      ASSERT_TRUE(widths.known());
      for (int stretch = 50; stretch <= 100; ++stretch) {
        SCOPED_TRACE(stretch);
        EXPECT_EQ(widths.widestAt(stretch),
                  QFontMetrics(stretchedFont(natural, stretch)).horizontalAdvance(line));
      }
    }
  }
}

// Where Qt lays a line out by more than the face's advances, they are not
// trusted: at a tab, or in a face that lacks a glyph.
TEST(StretchedWidths, AreUnknownWhereTheFaceAloneDoesNotLayTheLineOut) {
  const QFont natural = naturalFont(kGothic, 20, false);
  EXPECT_TRUE(StretchedWidths(natural, {QStringLiteral("ab"), QStringLiteral("cd")}).known());
  EXPECT_FALSE(StretchedWidths(natural, {QStringLiteral("a\tb")}).known());
  EXPECT_FALSE(
      StretchedWidths(natural, {QStringLiteral("ab"), QStringLiteral("\u0915\u093F")}).known());
}

class NarrowedCaption : public ::testing::Test {
 protected:
  // The widest stretch at which the line fits the width, tried one by one.
  static int widestFitting(const QFont& natural, const QString& line, int width) {
    for (int stretch = 99; stretch >= 1; --stretch) {
      if (QFontMetrics(stretchedFont(natural, stretch)).horizontalAdvance(line) <= width)
        return stretch;
    }
    return 0;
  }

  TestPlatform test;
  platform::Form form{"Form1"};
  platform::Label& label = *form.make<platform::Label>("Label1", form);
};

// A caption wider than its label is drawn at the widest stretch that fits,
// however much narrower than its text the label is.
TEST_F(NarrowedCaption, TakesTheWidestStretchThatFits) {
  label.font().assign(platform::Font(toAnsi(kGothic), 20));
  const QFont natural = naturalFont(kGothic, 20, false);
  for (const QString& line : lines()) {
    const int naturalWidth = QFontMetrics(natural).horizontalAdvance(line);
    for (int width = naturalWidth - 1; width >= naturalWidth * 6 / 10; --width) {
      SCOPED_TRACE(line.toStdString() + " in " + std::to_string(width));
      EXPECT_EQ(platform::LabelPicture::fontFor(label, {line}, width).stretch(),
                widestFitting(natural, line, width));
    }
  }
}

// Each stretch Qt measures loads a font engine: narrowing a caption measures
// only the stretch it is drawn in. Qt matches a font only the first time it
// is measured, so the caption has a size no other test measures.
TEST_F(NarrowedCaption, MeasuresNoStretchButTheOneItTakes) {
  constexpr int kSize = 23;
  label.font().assign(platform::Font(toAnsi(kGothic), kSize));
  const QString line = QStringLiteral("Elapsed time:");
  const int naturalWidth = QFontMetrics(naturalFont(kGothic, kSize, false)).horizontalAdvance(line);
  for (const int width : {naturalWidth - 1, naturalWidth * 9 / 10, naturalWidth * 7 / 10}) {
    SCOPED_TRACE(width);
    const FontRequests requests;
    const int taken = platform::LabelPicture::fontFor(label, {line}, width).stretch();
    QList<int> measured;
    for (const FontRequests::Request& request : requests.requests()) {
      if (request.stretch != 0 && !measured.contains(request.stretch))
        measured.append(request.stretch);
    }
    EXPECT_EQ(measured, QList<int>{taken});
  }
}

}  // namespace
