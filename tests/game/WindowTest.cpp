// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <string>

#include "Application.h"
#include "GameFixture.h"
#include "HelpWindow.h"
#include "Widgets.h"

using platform::toAnsi;
using platform::toUtf8;

namespace {

// Compares the main window Form1 and the stage-clear dialog Form2 with their design, then checks
// how they behave when shown. Tables of expected values go through controlOf, which looks a
// control up by name, into the expect helpers. createWindow leaves the designed values in place,
// whereas openWindow also shows the window, which centres it, changes the letters' font and gives
// the marker its picture, so the choice between them decides what a test can see. The dialog's
// modal runs go through answerModal, which queues the player's answer before the run starts.
constexpr const char* kGothic = "ＭＳ Ｐゴシック";
constexpr const char* kMincho = "ＭＳ Ｐ明朝";
constexpr const char* kLetterFont = "HG正楷書体-PRO";

struct Bounds {
  const char* name;
  int left, top, width, height;
};

// Caption and font name are UTF-8 here, and expectLabelLook converts the label's own strings with
// toUtf8 before comparing.
struct Look {
  const char* name;
  const char* caption;
  const char* font;
  int size;
  platform::Color color;
};

platform::Control& controlOf(const platform::Form& form, const char* name) {
  // The cast gives null both for an unknown name and for a component that is not a control.
  // Throwing then fails the test with the name in the message, where a null reference would crash
  // it. The form keeps ownership of the control.
  auto* const control = dynamic_cast<platform::Control*>(form.FindComponent(name));
  if (control == nullptr) throw std::runtime_error(std::string("no control ") + name);
  return *control;
}

void expectBounds(const platform::Form& form, const Bounds& expected) {
  SCOPED_TRACE(expected.name);
  const platform::Control& control = controlOf(form, expected.name);
  EXPECT_EQ(control.left(), expected.left);
  EXPECT_EQ(control.top(), expected.top);
  EXPECT_EQ(control.width(), expected.width);
  EXPECT_EQ(control.height(), expected.height);
}

void expectLabelLook(const platform::Form& form, const Look& expected) {
  SCOPED_TRACE(expected.name);
  // A cast to a reference throws std::bad_cast if the named control is not a label.
  const auto& label = dynamic_cast<const platform::Label&>(controlOf(form, expected.name));
  EXPECT_EQ(toUtf8(label.caption()), expected.caption);
  EXPECT_EQ(toUtf8(label.font().name()), expected.font);
  EXPECT_EQ(label.font().size(), expected.size);
  EXPECT_EQ(label.font().color(), expected.color);
}

// Halves are cut towards zero: a window 663 wide on a screen of 1024 goes to 361 / 2 = 180. One
// wider than the screen gets a negative position.
int centred(int screen, int window) { return (screen - window) / 2; }

class MainWindow : public GameFixture {
 protected:
  // The letter labels take their designed widths from their fonts, as the
  // designer measured them.
  void measureByFont() {
    // Has to be called before the window is created, because the auto-sizing labels take their
    // widths from the measurer. Label1 gets 129 from its font and Label2 to Label10 get 117 from
    // theirs.
    test.measurer.setWidthForFont(toAnsi(kLetterFont), 129);
    test.measurer.setWidthForFont(toAnsi(kMincho), 117);
  }
};

TEST_F(MainWindow, ControlsStandWhereTheyWereDesigned) {
  measureByFont();
  createWindow();
  const Bounds designed[] = {
      {"ComboBox1", 8, 5, 441, 24},     {"Button2", 480, 5, 75, 25},   {"Button1", 568, 5, 83, 25},
      {"Label12", 8, 32, 96, 20},       {"Label11", 112, 32, 30, 20},  {"Label13", 144, 32, 20, 20},
      {"Label14", 192, 32, 84, 20},     {"Edit1", 280, 32, 41, 20},    {"Label15", 328, 34, 29, 16},
      {"WordPM", 360, 34, 33, 16},      {"Label17", 395, 34, 77, 16},  {"Label16", 504, 32, 47, 20},
      {"MissCounter", 560, 32, 20, 20}, {"Label19", 584, 32, 20, 20},  {"Panel1", 8, 56, 641, 233},
      {"Image1", -300, 216, 113, 9},    {"Label1", -300, 8, 129, 200},
  };
  for (const Bounds& bounds : designed) expectBounds(*Form1, bounds);
  for (int n = 2; n <= 10; ++n) {
    const std::string name = "Label" + std::to_string(n);
    // The pointer stays valid because the string lives until the end of this pass.
    expectBounds(*Form1, {name.c_str(), -300, 8, 117, 200});
  }
}

TEST_F(MainWindow, TextsAndLooksAreTheDesignedOnes) {
  createWindow();
  EXPECT_EQ(Form1->caption(), "Brellik Ver.1.1");
  EXPECT_EQ(Form1->borderStyle(), platform::Form::BorderStyle::Single);
  EXPECT_EQ(Form1->clientWidth(), 656);
  EXPECT_EQ(Form1->clientHeight(), 291);
  EXPECT_EQ(toUtf8(Form1->font().name()), kGothic);
  EXPECT_EQ(Form1->font().size(), 12);
  // The designed position, which holds only until the window is shown and centred.
  EXPECT_EQ(Form1->left(), 180);
  EXPECT_EQ(Form1->top(), 161);

  const Look looks[] = {
      {"Label12", "経過時間 ：", kGothic, 20, platform::clBlack},
      {"Label11", "0", kMincho, 20, platform::clBlue},
      {"Label13", "秒", kGothic, 20, platform::clBlack},
      {"Label14", "スピード ：", kGothic, 20, platform::clBlack},
      {"Label15", "（ 約", kGothic, 16, platform::clBlack},
      {"WordPM", "???", kGothic, 16, platform::clBlack},
      {"Label17", "文字／分 ）", kGothic, 16, platform::clBlack},
      {"Label16", "ミス ：", kGothic, 20, platform::clBlack},
      {"MissCounter", "0", kGothic, 20, platform::clRed},
      {"Label19", "回", kGothic, 20, platform::clBlack},
      {"Label1", "L", kLetterFont, 200, platform::clBlack},
      {"Label2", "L", kMincho, 200, platform::clBlack},
      {"Label10", "L", kMincho, 200, platform::clBlack},
  };
  for (const Look& look : looks) expectLabelLook(*Form1, look);

  // The counters keep their boxes and grow to the left.
  for (const platform::Label* counter : {Form1->Label11, Form1->WordPM, Form1->MissCounter}) {
    EXPECT_FALSE(counter->autoSize());
    EXPECT_EQ(counter->alignment(), platform::Label::Alignment::Right);
  }
  EXPECT_EQ(toUtf8(Form1->Button1->caption()), "スタート");
  EXPECT_EQ(toUtf8(Form1->Button2->caption()), "ヘルプ");
  EXPECT_EQ(toUtf8(Form1->Button1->font().name()), kGothic);
  EXPECT_EQ(Form1->ComboBox1->font().size(), 16);
  EXPECT_EQ(Form1->ComboBox1->itemHeight(), 16);
  EXPECT_EQ(Form1->ComboBox1->imeName(), "MSIME95");
  EXPECT_EQ(Form1->Edit1->imeName(), "MSIME95");
  // The design leaves the speed empty; a fresh game shows 5 here only once the window has opened.
  EXPECT_EQ(Form1->Edit1->text(), "");
  EXPECT_EQ(Form1->Panel1->color(), platform::clTeal);
}

TEST_F(MainWindow, LettersAndMarkerLiveInTheFieldParked) {
  createWindow();
  const platform::Container* const field = Form1->Panel1;
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    // Compares addresses, so each label must sit in this very panel. Its left edge is therefore
    // counted from the panel and not from the window.
    EXPECT_EQ(&letter(n).parent(), field);
    EXPECT_EQ(letter(n).tag(), 332);
    EXPECT_TRUE(letter(n).autoSize());
    // Opaque letters paint the teal of the field behind them.
    EXPECT_EQ(letter(n).color(), platform::clTeal);
  }
  EXPECT_EQ(&Form1->Image1->parent(), field);
  // The marker gets its picture when the window is shown, not when it is created.
  EXPECT_FALSE(Form1->Image1->hasPicture());
  for (const platform::Timer* timer :
       {Form1->Timer1, Form1->PrintTimer, Form1->EraseTimer, Form1->Timer2}) {
    EXPECT_EQ(timer->interval(), 0);
  }
}

// The outer rectangle, frame and all, is what stands centred.
TEST_F(MainWindow, ShowingItCentresIt) {
  openWindow();
  // The tolerance of one pixel lets an odd difference between screen and window be rounded either
  // way.
  EXPECT_NEAR(Form1->left(), centred(platform::Screen::width(), Form1->width()), 1);
  EXPECT_NEAR(Form1->top(), centred(platform::Screen::height(), Form1->height()), 1);
}

TEST_F(MainWindow, ShowingItGivesEveryLetterTheLetterFontAndTheMarkerItsBar) {
  measureByFont();
  openWindow();
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(toUtf8(letter(n).font().name()), kLetterFont);
    // Labels 2 to 10 were 117 wide in their designed font. Showing the window gives them the font
    // of label 1, and auto-sizing then widens them to 129.
    EXPECT_EQ(letter(n).width(), 129);
    EXPECT_EQ(letter(n).height(), 200);
    EXPECT_EQ(letter(n).left(), -300);
  }
  // The bar is drawn from a white bitmap of its design size, whatever width it is given later.
  ASSERT_TRUE(Form1->Image1->hasPicture());
  EXPECT_EQ(Form1->Image1->pictureWidth(), 113);
  EXPECT_EQ(Form1->Image1->pictureHeight(), 9);
  EXPECT_EQ(Form1->Image1->pixel(0, 0), 0xFFFFFFu);
  // Pixels count from 0, so (112, 8) is the far corner of the 113 x 9 picture; together with (0,
  // 0) it checks both ends of the bar.
  EXPECT_EQ(Form1->Image1->pixel(112, 8), 0xFFFFFFu);
  for (const platform::Timer* timer :
       {Form1->Timer1, Form1->PrintTimer, Form1->EraseTimer, Form1->Timer2}) {
    EXPECT_FALSE(timer->running());
  }
}

TEST_F(MainWindow, StartHasTheFocusAndIsTheDefaultButton) {
  openWindow();
  const std::vector<platform::Control*> order = {Form1->Button1, Form1->ComboBox1, Form1->Edit1,
                                                 Form1->Button2};
  // The order lists the speed field too, although it is disabled at this level; being enabled has
  // no part in the order.
  EXPECT_EQ(Form1->tabOrder(), order);
  EXPECT_EQ(Form1->defaultButton(), Form1->Button1);
  // With no cancel button here, Esc presses nothing in the main window, unlike in the dialog.
  EXPECT_EQ(Form1->cancelButton(), nullptr);
  EXPECT_EQ(platform::widgetOf(*Form1)->focusWidget(), platform::widgetOf(*Form1->Button1));
  EXPECT_TRUE(Form1->Button1->enabled());
  EXPECT_TRUE(Form1->ComboBox1->enabled());
  EXPECT_TRUE(Form1->Button2->enabled());
  EXPECT_FALSE(Form1->Edit1->enabled());
}

// Start and the dialog's OK look like default buttons; the same button made
// an ordinary one is drawn differently.
TEST_F(MainWindow, DefaultButtonsAreDrawnAsDefault) {
  openWindow();
  for (platform::Button* const button : {Form1->Button1, Form2->Button1}) {
    SCOPED_TRACE(button->parent().form().name());
    ASSERT_TRUE(button->isDefault());
    const QImage asDefault = platform::widgetOf(*button)->grab().toImage();
    // Only the default flag changes between the first two pictures. Setting it back and comparing
    // with the first picture again shows that the difference came from the flag and not from
    // drawing that varies by itself.
    button->setDefault(false);
    const QImage asOrdinary = platform::widgetOf(*button)->grab().toImage();
    button->setDefault(true);
    EXPECT_NE(asDefault, asOrdinary);
    EXPECT_EQ(platform::widgetOf(*button)->grab().toImage(), asDefault);
  }
}

TEST_F(MainWindow, HelpOpensTheHelpFileAtContextOne) {
  folder.write("Brellik.hlp",
               "<html><body><a name=\"context-1\"></a><h2>遊び方</h2></body></html>");
  // The file name has to be set before the click, which opens the help at the anchor named after
  // context 1.
  test.application.setHelpFile("Brellik.hlp");
  openWindow();
  Form1->Button2->click();
  const platform::HelpWindow* const help = platform::helpWindowOf(test.application);
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->shownAnchor(), QStringLiteral("context-1"));
}

class ClearDialog : public GameFixture {
 protected:
  // GoogleTest calls this before each test of the fixture, so Form2 is there, still hidden, when
  // the test body begins.
  void SetUp() override { openWindow(); }
};

TEST_F(ClearDialog, IsTheDesignedDialog) {
  EXPECT_EQ(Form2->caption(), "Brellik");
  EXPECT_EQ(Form2->borderStyle(), platform::Form::BorderStyle::Dialog);
  EXPECT_EQ(Form2->clientWidth(), 316);
  EXPECT_EQ(Form2->clientHeight(), 82);
  EXPECT_EQ(toUtf8(Form2->font().name()), kGothic);
  EXPECT_EQ(Form2->font().size(), 12);
  EXPECT_EQ(Form2->color(), platform::clBtnFace);
  EXPECT_EQ(Form2->left(), 224);
  EXPECT_EQ(Form2->top(), 188);
  EXPECT_FALSE(Form2->visible());

  const Bounds designed[] = {{"Button1", 16, 48, 121, 25}, {"Button2", 160, 48, 137, 25}};
  for (const Bounds& bounds : designed) expectBounds(*Form2, bounds);
  // Only the position is compared, since the label's size follows its text and the installed font.
  EXPECT_EQ(Form2->Label1->left(), 16);
  EXPECT_EQ(Form2->Label1->top(), 16);
  expectLabelLook(*Form2,
                  {"Label1", "ステージクリアー！おめでと～。", kGothic, 20, platform::clBlue});
  EXPECT_TRUE(Form2->Label1->font().bold());
  EXPECT_EQ(toUtf8(Form2->Button1->caption()), "次のレベルに進む");
  EXPECT_EQ(toUtf8(Form2->Button2->caption()), "もう一度同じレベルをやる");

  const std::vector<platform::Control*> order = {Form2->Button1, Form2->Button2};
  EXPECT_EQ(Form2->tabOrder(), order);
  EXPECT_EQ(Form2->defaultButton(), Form2->Button1);
  EXPECT_EQ(Form2->cancelButton(), Form2->Button2);
  // The default button gives 1 and the cancel button 2, the results that Enter and Esc bring in
  // the modal runs below.
  EXPECT_EQ(Form2->Button1->modalResult(), 1);
  EXPECT_EQ(Form2->Button2->modalResult(), 2);
}

// A plain auto-sizing label: its designed 282 x 20 gives way to its text's
// size in its bold 20-pixel font, however wide the installed font draws it.
class ClearDialogLabel : public GameFixture {};

TEST_F(ClearDialogLabel, SizesItselfToItsText) {
  // Narrower than the designed 282, equal to it and wider, so a label that kept its designed width
  // would fail twice.
  for (const int textWidth : {40, 282, 331}) {
    SCOPED_TRACE(textWidth);
    test.measurer.setWidthForCaption(toAnsi("ステージクリアー！おめでと～。"), textWidth);
    // Built after the width is set, because the label is measured while the dialog is constructed.
    // A dialog of its own on each pass keeps an earlier width from lingering.
    const TForm2 dialog;
    EXPECT_TRUE(dialog.Label1->autoSize());
    EXPECT_EQ(dialog.Label1->left(), 16);
    EXPECT_EQ(dialog.Label1->top(), 16);
    EXPECT_EQ(dialog.Label1->width(), textWidth);
    EXPECT_EQ(dialog.Label1->height(), 20);
  }
}

TEST_F(ClearDialog, IsCentredOnTheScreenEachTimeNotOverTheMainWindow) {
  for (const int mainLeft : {0, 300}) {
    SCOPED_TRACE(mainLeft);
    Form1->setLeft(mainLeft);
    Form1->setTop(mainLeft / 2);
    // Moves the dialog off its place before each run, so a position left from the last pass cannot
    // count as centred. Moving the main window as well, to 0, 0 and then to 300, 150, shows that
    // the dialog does not follow it.
    Form2->setLeft(5);
    Form2->setTop(7);
    Form2->ShowModal();
    EXPECT_EQ(Form2->left(), centred(platform::Screen::width(), Form2->width()));
    EXPECT_EQ(Form2->top(), centred(platform::Screen::height(), Form2->height()));
  }
}

// One way of ending the dialog: a name for the trace, the action to perform while it runs, and the
// modal result it must bring.
struct Answer {
  const char* how;
  std::function<void()> give;
  int result;
};

QWidget* focusedIn(const platform::Form& form) {
  QWidget* const focused = platform::widgetOf(form)->focusWidget();
  // focusWidget is null while nothing in the window has had the focus; the window itself then
  // takes the key, so there is a target in either case.
  return focused != nullptr ? focused : platform::widgetOf(form);
}

// What the dialog looked like while it ran. The values stay null and zero if the answer never got
// its turn, and the comparison of the focus then fails.
struct OpenDialog {
  QWidget* focus = nullptr;
  int left = 0, top = 0, width = 0, height = 0;
};

// The answer waits in the event queue until the modal run has begun; a run the
// answer does not end is ended with a result neither button gives.
int answerModal(const std::function<void()>& give, OpenDialog& seen) {
  QTimer::singleShot(0, platform::widgetOf(*Form2), [&] {
    // Recorded before the answer is given, since the answer may end the run and hide the dialog.
    // Both references stay valid because runModal blocks until the run is over.
    seen = {focusedIn(*Form2), Form2->left(), Form2->top(), Form2->width(), Form2->height()};
    give();
  });
  // Keeps a key or click that has no effect from hanging the test program; the comparison of
  // results fails instead.
  QTimer::singleShot(5000, platform::widgetOf(*Form2), [] { Form2->setModalResult(99); });
  return platform::runModal(*Form2);
}

// Looks up the focus anew for each key, so after Tab the next key goes to the button that Tab
// moved to.
void pressOnDialog(Qt::Key key) { QTest::keyClick(focusedIn(*Form2), key); }

TEST_F(ClearDialog, ButtonsKeysAndCloseBoxGiveTheirResults) {
  const Answer answers[] = {
      {"Enter", [] { pressOnDialog(Qt::Key_Return); }, 1},
      {"Esc", [] { pressOnDialog(Qt::Key_Escape); }, 2},
      {"close box", [] { platform::widgetOf(*Form2)->close(); }, 2},
      {"next level", [] { QTest::mouseClick(platform::widgetOf(*Form2->Button1), Qt::LeftButton); },
       1},
      {"same level", [] { QTest::mouseClick(platform::widgetOf(*Form2->Button2), Qt::LeftButton); },
       2},
      {"Tab then Enter",
       [] {
         // Tab moves the focus from Button1 to Button2, and Enter then presses the focused button
         // instead of the designed default, giving 2 and not 1.
         pressOnDialog(Qt::Key_Tab);
         pressOnDialog(Qt::Key_Return);
       },
       2},
      {"Enter after the focus was moved last time", [] { pressOnDialog(Qt::Key_Return); }, 1},
  };
  // The order of the rows matters. The Tab row leaves the focus on Button2, and the last row shows
  // that the next run starts on Button1 again, so a plain Enter gives 1.
  for (const Answer& answer : answers) {
    SCOPED_TRACE(answer.how);
    OpenDialog seen;
    EXPECT_EQ(answerModal(answer.give, seen), answer.result);
    EXPECT_FALSE(Form2->visible());
    EXPECT_EQ(seen.focus, platform::widgetOf(*Form2->Button1));
  }
}

// Shown for real, with a frame, the whole dialog stands centred on every run.
TEST_F(ClearDialog, StandsCentredEveryTimeItRuns) {
  // A key for each button and the close box: each way of ending a run is followed by another run
  // or follows one, and none may shift where the dialog stands.
  const std::function<void()> answers[] = {
      [] { pressOnDialog(Qt::Key_Return); },
      [] { platform::widgetOf(*Form2)->close(); },
      [] { pressOnDialog(Qt::Key_Escape); },
  };
  int run = 0;
  for (const auto& give : answers) {
    SCOPED_TRACE(++run);
    OpenDialog seen;
    answerModal(give, seen);
    // Uses the size recorded during the run, because the frame counts towards the rectangle that
    // is centred.
    EXPECT_NEAR(seen.left, centred(platform::Screen::width(), seen.width), 1);
    EXPECT_NEAR(seen.top, centred(platform::Screen::height(), seen.height), 1);
  }
}

}  // namespace
