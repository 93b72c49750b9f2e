// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <memory>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "GameFixture.h"
#include "HelpWindow.h"
#include "LabelPicture.h"
#include "MessageBox.h"
#include "PlayFolder.h"
#include "QtCaption.h"
#include "QtFonts.h"
#include "QtText.h"
#include "ShownText.h"
#include "Translation.h"
#include "Widgets.h"
#include "WrappedText.h"

namespace {

using platform::toAnsi;
using platform::toQString;

platform::LocaleEnvironment localeOf(const char* lang) { return {"", "", "", lang}; }

// The whole game with the catalogues the build makes, under the locale given.
class Translated : public GameFixture {
 protected:
  void speak(const char* lang) {
    translation = std::make_unique<platform::Translation>(BRELLIK_CATALOGUE_DIR, localeOf(lang));
  }
  std::unique_ptr<platform::Translation> translation;
};

QString buttonText(const platform::Button& button) {
  return static_cast<QPushButton*>(platform::widgetOf(button))->text();
}

QImage pictureOf(const platform::Control& control) {
  return platform::widgetOf(control)->grab().toImage();
}

// What a box shows the player for a message of the game's.
QString boxText(const platform::Message& message) {
  const platform::MessageBox box(platform::MessageBox::Kind::Message, "Brellik", message);
  const auto* const text = box.findChild<platform::WrappedText*>();
  return text == nullptr ? QString() : text->text();
}

TEST_F(Translated, EnglishShowsEnglishWhileTheGameKeepsReadingItsOwnTexts) {
  speak("en_US.UTF-8");
  ASSERT_EQ(translation->language(), "en");
  openWindow();
  EXPECT_EQ(buttonText(*Form1->Button1), QStringLiteral("Start"));
  EXPECT_EQ(buttonText(*Form1->Button2), QStringLiteral("Help"));
  const auto* const list = static_cast<QComboBox*>(platform::widgetOf(*Form1->ComboBox1));
  EXPECT_EQ(list->itemText(0), QStringLiteral("Level -1:  your own speed, no time limit"));
  EXPECT_EQ(list->itemText(29), QStringLiteral("Level 28:  speed 11 for 100 seconds"));

  // The label shows exactly what a label captioned in English would.
  platform::Label* const probe = Form1->make<platform::Label>("Probe", *Form1);
  probe->setAutoSize(false);
  probe->setBounds(8, 32, 96, 20);
  probe->font().setSize(20);
  probe->setCaption("Elapsed:");
  EXPECT_EQ(pictureOf(*Form1->Label12), pictureOf(*probe));

  EXPECT_EQ(Form1->Label12->caption(), toAnsi("経過時間 ："));
  EXPECT_EQ(Form1->Button1->caption(), toAnsi("スタート"));
  EXPECT_EQ(Form1->ComboBox1->items()[0], toAnsi("レベル－１ ：　好きなスピードで永遠に"));

  // A lost stage: the game hands over its own words, the box shows English.
  writeAllTexts("abc");
  selectLevelIndex(2);
  startStage();
  for (int steps = 0; steps < 2000 && shown().empty(); ++steps) step();
  ASSERT_FALSE(shown().empty());
  EXPECT_EQ(shown().back().text, toAnsi("そこまでぇ～。"));
  EXPECT_EQ(boxText(shown().back().text), QStringLiteral("Game over: a letter got away."));
}

// Under C, a Japanese locale or one without a catalogue every byte stays the game's own.
TEST_F(Translated, OtherLocalesShowTheGamesOwnTexts) {
  for (const char* const lang : {"C", "ja_JP.UTF-8", "de_DE.UTF-8", "C.UTF-8"}) {
    SCOPED_TRACE(lang);
    speak(lang);
    EXPECT_EQ(translation->language(), "ja");
    EXPECT_EQ(platform::shownText(toAnsi("スタート")), QStringLiteral("スタート"));
    EXPECT_EQ(boxText(toAnsi("そこまでぇ～。")), QStringLiteral("そこまでぇ～。"));
    EXPECT_EQ(platform::shownText(toAnsi("'x' は整数ではありません.")),
              QStringLiteral("'x' は整数ではありません."));
  }
  translation.reset();
  openWindow();
  EXPECT_EQ(buttonText(*Form1->Button1), QStringLiteral("スタート"));
}

// Messages the game puts together around a name or a number.
TEST_F(Translated, EnglishTranslatesComposedMessagesAroundWhatIsPutIn) {
  speak("en_GB.UTF-8");
  openWindow();
  setSpeed("5x");
  ASSERT_FALSE(shown().empty());
  EXPECT_EQ(boxText(shown().back().message), QStringLiteral("'5x' is not an integer."));

  setSpeed("5");
  drawNext(7);
  startStage();
  ASSERT_FALSE(shown().empty());
  EXPECT_EQ(boxText(shown().back().message), QStringLiteral("Cannot find Text\\Text07.txt"));

  EXPECT_TRUE(boxText(PlayFolderProblem("/home/p/%1/brellik"))
                  .startsWith(QStringLiteral(
                      "Cannot create or write to the data folder “/home/p/%1/brellik”.")))
      << "a name is put in as it is, even one that looks like a mark";
  EXPECT_EQ(PlayFolderProblem("/home/p/%1/brellik").text(),
            toAnsi("データフォルダ「/home/p/%1/brellik」を作れないか、書き込めません。"
                   "インストールされたデータで遊びますが、レベルとスピードは記録されません。"))
      << "the game's own bytes come from the same pattern";
  // The finished Japanese is not read back: a text that merely looks like
  // a composed message stays as it is.
  EXPECT_EQ(platform::shownText(toAnsi("'5x' は整数ではありません.")),
            QStringLiteral("'5x' は整数ではありません."));
}

TEST_F(Translated, EnglishStageClearDialogAndHelp) {
  speak("en_US.UTF-8");
  test.measurer.setWidthForCaption("Stage clear! Well done.", 193);
  openWindow();
  Form2->Show();
  EXPECT_EQ(Form2->Label1->width(), 193) << "sized to the text it shows";
  EXPECT_EQ(buttonText(*Form2->Button1), QStringLiteral("Next level"));
  EXPECT_EQ(buttonText(*Form2->Button2), QStringLiteral("Same level again"));
  EXPECT_EQ(Form2->Label1->caption(), toAnsi("ステージクリアー！おめでと～。"));

  folder.write("Brellik.hlp", "<a name=\"context-1\"></a>遊び方");
  test.application.setHelpFile("Brellik.hlp");
  ASSERT_FALSE(test.application.HelpContext(1) &&
               platform::helpWindowOf(test.application)->documentText().contains("How"))
      << "the English help is not there yet";
  EXPECT_TRUE(platform::helpWindowOf(test.application)->documentText().contains("遊び方"));
  folder.write("Brellik.en.hlp", "<a name=\"context-1\"></a>How to play");
  EXPECT_TRUE(test.application.HelpContext(1));
  EXPECT_TRUE(platform::helpWindowOf(test.application)->documentText().contains("How to play"));
  EXPECT_EQ(test.application.helpFile(), "Brellik.hlp");
}

// Where the ink of a label's shown text lies, drawn as the label draws it in
// a rectangle of `size`, with room around it to show any overflow; and the
// baseline it stands on.
struct Inked {
  QRect ink;
  int baseline;
};
Inked captionInk(const platform::Label& label, QSize size) {
  const QString text = platform::shownText(label.caption());
  const QtCaption qt{text, platform::LabelPicture::fontFor(label, {text}, size.width()), Qt::black,
                     Qt::white};
  const int margin = size.height();
  return {inkOf(qt.draw(size, 1, margin), Qt::white).translated(-margin, -margin),
          QFontMetrics(qt.font).ascent()};
}

// Every English text in its real font, against the rectangle it is designed to fill.
TEST_F(Translated, EnglishTextsFitTheirDesignedRectangles) {
  speak("en_US.UTF-8");
  openWindow();
  Form2->Show();
  struct Designed {
    const platform::Form* form;
    const char* name;
    QSize size;
  };
  const Designed labels[] = {
      {Form1, "Label12", {96, 20}}, {Form1, "Label13", {20, 20}}, {Form1, "Label14", {84, 20}},
      {Form1, "Label15", {29, 16}}, {Form1, "Label17", {77, 16}}, {Form1, "Label16", {47, 20}},
      {Form1, "Label19", {20, 20}}, {Form2, "Label1", {282, 20}},
  };
  int checked = 0;
  for (const Designed& designed : labels) {
    const auto& label =
        static_cast<const platform::Label&>(*designed.form->FindComponent(designed.name));
    const QString text = platform::shownText(label.caption());
    SCOPED_TRACE(text.toStdString());
    ASSERT_NE(text, toQString(label.caption())) << "not translated";
    // The whole text shows at its character height, but for what the face
    // hangs below its baseline further than the label's line reaches.
    const auto [ink, baseline] = captionInk(label, designed.size);
    EXPECT_GE(ink.left(), 0);
    EXPECT_LT(ink.right(), designed.size.width());
    EXPECT_GE(ink.top(), 0);
    EXPECT_LT(baseline, designed.size.height());
    ++checked;
  }
  for (const platform::Button* const button :
       {Form1->Button1, Form1->Button2, Form2->Button1, Form2->Button2}) {
    const auto* const widget = static_cast<QPushButton*>(platform::widgetOf(*button));
    SCOPED_TRACE(widget->text().toStdString());
    QStyleOptionButton option;
    option.initFrom(widget);
    option.text = widget->text();
    const QRect room =
        widget->style()->subElementRect(QStyle::SE_PushButtonContents, &option, widget);
    const QSize needed = widget->fontMetrics().size(Qt::TextShowMnemonic, widget->text());
    EXPECT_LE(needed.width(), room.width());
    EXPECT_LE(needed.height(), room.height());
    ++checked;
  }
  const auto* const list = static_cast<QComboBox*>(platform::widgetOf(*Form1->ComboBox1));
  QStyleOptionComboBox option;
  option.initFrom(list);
  option.editable = false;
  const QRect room = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                   QStyle::SC_ComboBoxEditField, list);
  for (int i = 0; i < list->count(); ++i) {
    SCOPED_TRACE(list->itemText(i).toStdString());
    EXPECT_LE(list->fontMetrics().horizontalAdvance(list->itemText(i)), room.width());
    ++checked;
  }
  EXPECT_EQ(checked, 8 + 4 + 42);
}

}  // namespace
