// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "Application.h"
#include "Convert.h"
#include "LabelPicture.h"
#include "QtCaption.h"
#include "QtFonts.h"
#include "QtText.h"
#include "QtTextMeasurer.h"
#include "Quorrel_Unit.h"
#include "RecordingSound.h"
#include "ScriptedRandom.h"
#include "ScriptedResponder.h"
#include "ShownText.h"
#include "StageRules.h"
#include "Translation.h"
#include "VirtualClock.h"
#include "Widgets.h"
#include "WinDialog_Unit.h"

using platform::Label;
using platform::toAnsi;

namespace {

constexpr int kMargin = 40;
constexpr const char* kGothic = "ＭＳ Ｐゴシック";
constexpr const char* kMincho = "ＭＳ Ｐ明朝";

// A label as the windows are designed: where it is, its face, its character
// height in pixels and whether it is bold.
struct Designed {
  const char* name;
  QRect bounds;
  const char* face;
  int size;
  bool bold;
};

const Designed kWindowLabels[] = {
    {"Label12", {8, 32, 96, 20}, kGothic, 20, false},
    {"Label11", {112, 32, 30, 20}, kMincho, 20, false},
    {"Label13", {144, 32, 20, 20}, kGothic, 20, false},
    {"Label14", {192, 32, 84, 20}, kGothic, 20, false},
    {"Label15", {328, 34, 29, 16}, kGothic, 16, false},
    {"WordPM", {360, 34, 33, 16}, kGothic, 16, false},
    {"Label17", {395, 34, 77, 16}, kGothic, 16, false},
    {"Label16", {504, 32, 47, 20}, kGothic, 20, false},
    {"MissCounter", {560, 32, 20, 20}, kGothic, 20, false},
    {"Label19", {584, 32, 20, 20}, kGothic, 20, false},
};
// Sized to its text, within 282 x 20.
const Designed kDialogLabel = {"Label1", {16, 16, 282, 20}, kGothic, 20, true};

const Designed& designOf(const char* name) {
  for (const Designed& designed : kWindowLabels) {
    if (std::string(designed.name) == name) return designed;
  }
  return kDialogLabel;
}

QSize sizeOf(const Label& label) { return {label.width(), label.height()}; }

// Qt's drawing of what the label shows in its designed face at its designed
// character height; where that runs wider than the label, narrowed as far as
// the label narrows it, and no further than to fit.
QtCaption designedDrawing(const Label& label, const Designed& designed) {
  const QString text = platform::shownText(label.caption());
  QFont font(platform::familyFor(toAnsi(designed.face)));
  font.setPixelSize(designed.size);
  font.setBold(designed.bold);
  if (QFontMetrics(font).horizontalAdvance(text) > label.width()) {
    const QFont narrowed = platform::LabelPicture::fontFor(label, {text}, label.width());
    EXPECT_LE(QFontMetrics(narrowed).horizontalAdvance(text), label.width()) << "not narrowed";
    font.setStretch(narrowed.stretch() + 1);
    EXPECT_GT(QFontMetrics(font).horizontalAdvance(text), label.width()) << "narrowed too far";
    font.setStretch(narrowed.stretch());
  }
  const Qt::Alignment alignment =
      label.alignment() == Label::Alignment::Right ? Qt::AlignRight : Qt::AlignLeft;
  return {text, font, platform::toQColor(label.font().color()), platform::toQColor(label.color()),
          alignment};
}

QImage pictureOf(const Label& label, qreal ratio) {
  platform::LabelPicture picture(platform::LabelPicture::Source::FreshDrawing,
                                 platform::LabelPicture::Words::Translated);
  return comparable(picture.of(label, sizeOf(label), ratio).toImage());
}

std::string where(const QRect& rect) {
  return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
         std::to_string(rect.width()) + "x" + std::to_string(rect.height());
}

struct Speaking {
  const char* name;
  const char* lang;
};
void PrintTo(const Speaking& speaking, std::ostream* out) { *out << speaking.name; }

// Both windows as start-up makes them, in the player's language, their
// labels measured in the installed fonts as the game measures them, the
// windows shown, so that the dialog's label takes the size of its text.

class Captions : public ::testing::TestWithParam<Speaking> {
 protected:
  void SetUp() override {
    window.Show();
    dialog.Show();
  }

  std::vector<std::pair<const Label*, Designed>> labels() const {
    std::vector<std::pair<const Label*, Designed>> all;
    for (const Designed& designed : kWindowLabels) {
      all.emplace_back(&static_cast<const Label&>(*window.FindComponent(designed.name)), designed);
    }
    all.emplace_back(dialog.Label1, kDialogLabel);
    return all;
  }

  platform::Translation translation{BRELLIK_CATALOGUE_DIR, {"", "", "", GetParam().lang}};
  platform::VirtualClock clock;
  platform::ScriptedRandom random;
  platform::QtTextMeasurer measurer;
  platform::ScriptedResponder responder;
  platform::RecordingSound sound;
  platform::Application application{platform::Services{clock, random, measurer, responder, sound}};
  TForm1 window;
  TForm2 dialog;
};

// Each caption and counter is drawn in its face with its em at the character
// height of the design, its top at the label's top and its end, right-aligned,
// at the label's right edge, exactly as Qt draws that text there; the label
// keeps its designed rectangle, the window's picture is that drawing.
TEST_P(Captions, AreDrawnAsQtDrawsThemAtTheDesignedCharacterHeight) {
  for (const auto& [label, designed] : labels()) {
    SCOPED_TRACE(label->name());
    if (label == dialog.Label1) {
      EXPECT_EQ(QPoint(label->left(), label->top()), designed.bounds.topLeft());
      EXPECT_LE(label->width(), designed.bounds.width());
      EXPECT_EQ(label->height(), designed.bounds.height());
    } else {
      EXPECT_EQ(QRect(label->left(), label->top(), label->width(), label->height()),
                designed.bounds);
    }
    const QtCaption qt = designedDrawing(*label, designed);
    for (const qreal ratio : {1.0, 2.0}) {
      SCOPED_TRACE(ratio);
      const QImage drawn = qt.draw(sizeOf(*label), ratio, kMargin);
      EXPECT_EQ(pictureOf(*label, ratio), withoutMargin(drawn, sizeOf(*label), ratio, kMargin));
    }
    const QImage shown = comparable(platform::widgetOf(*label)->grab().toImage());
    EXPECT_EQ(shown, pictureOf(*label, 1));
  }
}

const Speaking kJapanese{"Japanese", "ja_JP.UTF-8"};
const Speaking kEnglish{"English", "en_US.UTF-8"};

INSTANTIATE_TEST_SUITE_P(Languages, Captions, ::testing::Values(kJapanese, kEnglish),
                         [](const auto& test) { return std::string(test.param.name); });

class JapaneseCaptions : public Captions {};

// In the window's own language every caption's ink lies inside its label:
// the faces hold their Japanese glyphs within the em, and a line a little
// wider than its label is narrowed to it.
TEST_P(JapaneseCaptions, ShowAllTheirInkInsideTheirLabels) {
  for (const auto& [label, designed] : labels()) {
    SCOPED_TRACE(label->name());
    const QRect ink = inkOf(designedDrawing(*label, designed).draw(sizeOf(*label), 1, kMargin),
                            platform::toQColor(label->color()))
                          .translated(-kMargin, -kMargin);
    EXPECT_TRUE(QRect(QPoint(0, 0), sizeOf(*label)).contains(ink))
        << where(ink) << " in " << label->width() << "x" << label->height();
  }
}

// The values the game can put in its counters. The level table's speeds
// give estimates of 126 to 406 and stages of up to 100 seconds; at the free
// levels any 32-bit speed can be typed and a stage runs without end, so the
// clock and the miss count have no bound but their types.
TEST_P(JapaneseCaptions, CountersShowEveryValueTheGameCanPutInThemWhole) {
  const auto perMinute = [](std::int32_t speed) {
    return platform::IntToStr(LettersPerMinute(speed));
  };
  const struct {
    Label* counter;
    const Designed& designed;
    std::vector<platform::AnsiString> values;
  } counters[] = {
      {window.WordPM,
       designOf("WordPM"),
       {"???", perMinute(5), perMinute(16), perMinute(100), perMinute(393), perMinute(-4),
        perMinute(std::numeric_limits<std::int32_t>::max()),
        perMinute(std::numeric_limits<std::int32_t>::min())}},
      {window.MissCounter,
       designOf("MissCounter"),
       {"0", "99", "2500", "99999", platform::IntToStr(std::numeric_limits<std::int64_t>::max())}},
      {window.Label11,
       designOf("Label11"),
       {"0", "100", "86400", platform::IntToStr(std::numeric_limits<std::int32_t>::max())}},
  };
  for (const auto& [counter, designed, values] : counters) {
    for (const platform::AnsiString& value : values) {
      SCOPED_TRACE(std::string(counter->name()) + " " + value);
      counter->setCaption(value);
      const QtCaption qt = designedDrawing(*counter, designed);
      for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage drawn = qt.draw(sizeOf(*counter), ratio, kMargin);
        const QRect ink = inkOf(drawn, qt.background);
        const int left = qRound(kMargin * ratio);
        EXPECT_GE(ink.left(), left);
        EXPECT_LT(ink.right(), left + qRound(counter->width() * ratio));
        EXPECT_EQ(pictureOf(*counter, ratio),
                  withoutMargin(drawn, sizeOf(*counter), ratio, kMargin));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Language, JapaneseCaptions, ::testing::Values(kJapanese),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
