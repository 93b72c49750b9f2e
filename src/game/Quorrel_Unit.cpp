// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Quorrel_Unit.h"

#include "Application.h"
#include "Convert.h"
#include "Dialogs.h"
#include "Random.h"
#include "RecordsCommand.h"
#include "SettingsKept.h"
#include "Sound.h"
#include "StageRules.h"
#include "Translatable.h"
#include "WinDialog_Unit.h"

using platform::AnsiString;
using platform::Object;
using platform::toAnsi;

// Plays a typing game in which letters of a practice text cross a panel and must be typed before
// they leave it on the left. Ten labels are used in turn: PrintTimer places and loads them, Timer1
// moves them, key presses check the target, EraseTimer ends the stage when the target gets away,
// and Timer2 counts the seconds to the limit. PrintNo, TargetNo and LoadNo tie these handlers
// together, and TextStream stays open for as long as a stage runs. Button1Click sets all of this
// up before a stage, and each ending stops the timers before it shows anything.
TForm1* Form1 = nullptr;

// The label placed last at the right edge of the field.
int PrintNo = 1;
// The label whose letter the next key press has to match.
int TargetNo = 1;
// The label that already holds the next letter but is not placed yet. It stays one turn ahead of
// PrintNo: both start together as 1 and 2, and PrintTimerTimer advances both.
int LoadNo = 2;
// Text numbers start at 1, so 0 rules out no text for the first stage.
int LastTextNo = 0;
std::int32_t Speed = 0;
std::int32_t TimeLimit = 60;
// Has to agree with OwnTexts::kCount, the number of texts the folder is filled with. Button1Click
// also needs more than one text, or it could never draw a different one.
const int TextCount = 57;
std::int32_t Elapsed = 0;
// Holds the text during a stage, and the settings file briefly while it is read or written.
// SaveSettings takes an open stream to mean that a stage is running, so every way out of a stage
// must reset it.
std::unique_ptr<platform::CStream> TextStream;

namespace {

// Far enough left to be out of sight: a label 129 wide parked here ends at -171, and the field
// begins at 0.
constexpr std::int32_t kParkLeft = -300;
constexpr int kLetterLabels = 10;
constexpr int kMotionMs = 20;
constexpr int kClockMs = 1000;
// Placing and the check for a lost letter run every 10 ms against 20 ms for the motion, so
// nominally two checks fall to each step.
constexpr int kPrintMs = 10;
constexpr int kEraseMs = 10;
constexpr const char* kLetterFont = "HG正楷書体-PRO";
constexpr const char* kGothic = "ＭＳ Ｐゴシック";
constexpr const char* kMincho = "ＭＳ Ｐ明朝";
constexpr const char* kInputMethod = "MSIME95";
constexpr const char* kSettingsFile = "text\\datafile.dat";
constexpr const char* kMissSound = "Text\\pon.wav";
constexpr const char* kClearSound = "Text\\Clear.wav";

// One item per level, in list order, as the player reads them.
// clang-format off
const char* const kLevelItems[] = {
    TRANSLATABLE("Brellik", "レベル－１ ：　好きなスピードで永遠に"),
    TRANSLATABLE("Brellik", "レベル 　０ ：　好きなスピードで６０秒"),
    TRANSLATABLE("Brellik", "レベル 　１ ：　スピード「５」で３０秒"),
    TRANSLATABLE("Brellik", "レベル 　２ ：　スピード「６」で３０秒"),
    TRANSLATABLE("Brellik", "レベル 　３ ：　スピード「７」で４０秒"),
    TRANSLATABLE("Brellik", "レベル 　４ ：　スピード「８」で４０秒"),
    TRANSLATABLE("Brellik", "レベル 　５ ：　スピード「９」で３０秒"),
    TRANSLATABLE("Brellik", "レベル 　６ ：　スピード「１０」で３０秒"),
    TRANSLATABLE("Brellik", "レベル 　７ ：　スピード「９」で６０秒"),
    TRANSLATABLE("Brellik", "レベル 　８ ：　スピード「１１」で２０秒"),
    TRANSLATABLE("Brellik", "レベル 　９ ：　スピード「１０」で４５秒"),
    TRANSLATABLE("Brellik", "レベル １０ ：　スピード「１１」で４０秒"),
    TRANSLATABLE("Brellik", "レベル １１ ：　スピード「１０」で６０秒"),
    TRANSLATABLE("Brellik", "レベル １２ ：　スピード「１２」で２０秒"),
    TRANSLATABLE("Brellik", "レベル １３ ：　スピード「１０」で８０秒"),
    TRANSLATABLE("Brellik", "レベル １４ ：　スピード「１１」で６０秒"),
    TRANSLATABLE("Brellik", "レベル １５ ：　スピード「１２」で４０秒"),
    TRANSLATABLE("Brellik", "レベル １６ ：　スピード「１３」で２０秒"),
    TRANSLATABLE("Brellik", "レベル １７ ：　スピード「１１」で８０秒"),
    TRANSLATABLE("Brellik", "レベル １８ ：　スピード「１３」で３０秒"),
    TRANSLATABLE("Brellik", "レベル １９ ：　スピード「１２」で５０秒"),
    TRANSLATABLE("Brellik", "レベル ２０ ：　スピード「１４」で１５秒"),
    TRANSLATABLE("Brellik", "レベル ２１ ：　スピード「１３」で４０秒"),
    TRANSLATABLE("Brellik", "レベル ２２ ：　スピード「１２」で６０秒"),
    TRANSLATABLE("Brellik", "レベル ２３ ：　スピード「１４」で３０秒"),
    TRANSLATABLE("Brellik", "レベル ２４ ：　スピード「１２」で８０秒"),
    TRANSLATABLE("Brellik", "レベル ２５ ：　スピード「１３」で６０秒"),
    TRANSLATABLE("Brellik", "レベル ２６ ：　スピード「１５」で１０秒"),
    TRANSLATABLE("Brellik", "レベル ２７ ：　スピード「１４」で４０秒"),
    TRANSLATABLE("Brellik", "レベル ２８ ：　スピード「１１」で１００秒"),
    TRANSLATABLE("Brellik", "レベル ２９ ：　スピード「１５」で２０秒"),
    TRANSLATABLE("Brellik", "レベル ３０ ：　スピード「１３」で８０秒"),
    TRANSLATABLE("Brellik", "レベル ３１ ：　スピード「１４」で５０秒"),
    TRANSLATABLE("Brellik", "レベル ３２ ：　スピード「１５」で３０秒"),
    TRANSLATABLE("Brellik", "レベル ３３ ：　スピード「１２」で１００秒"),
    TRANSLATABLE("Brellik", "レベル ３４ ：　スピード「１６」で１０秒"),
    TRANSLATABLE("Brellik", "レベル ３５ ：　スピード「１４」で６０秒"),
    TRANSLATABLE("Brellik", "レベル ３６ ：　スピード「１５」で４０秒"),
    TRANSLATABLE("Brellik", "レベル ３７ ：　スピード「１３」で１００秒"),
    TRANSLATABLE("Brellik", "レベル ３８ ：　スピード「１６」で２０秒"),
    TRANSLATABLE("Brellik", "レベル ３９ ：　スピード「１４」で８０秒"),
    TRANSLATABLE("Brellik", "レベル ４０ ：　スピード「１６」で３０秒"),
};
// clang-format on

template <typename Form, typename... Args>
auto handler(Form* form, void (Form::*method)(Args...)) {
  // The form is held by plain pointer, so it must outlive every event it is hooked to. Arguments
  // keep their declared types, so the key handler still gets its char by reference.
  return [form, method](Args... args) { (form->*method)(args...); };
}

platform::Label* makeCaption(TForm1& form, const char* name, int left, int top, int width,
                             int height, const char* text, int fontSize) {
  platform::Label* const label = form.make<platform::Label>(name, form);
  // Switched off first, so that the caption and font size set below do not change the given
  // bounds.
  label->setAutoSize(false);
  label->setBounds(left, top, width, height);
  label->setCaption(toAnsi(text));
  label->font().setSize(fontSize);
  return label;
}

platform::Label* makeCounter(TForm1& form, const char* name, int left, int top, int width,
                             int height, const char* text, int fontSize, platform::Color color) {
  platform::Label* const label = makeCaption(form, name, left, top, width, height, text, fontSize);
  label->setAlignment(platform::Label::Alignment::Right);
  label->font().setColor(color);
  return label;
}

// Everything but "L" is set when a letter is loaded; the tag 332 marks a label
// that has never held one.
platform::Label* makeLetter(TForm1& form, int n, platform::Panel& field, const char* fontName,
                            int designWidth) {
  // LetterLabel finds the labels by this name, so the numbers must run from 1 to 10 without a gap.
  const std::string name = "Label" + platform::IntToStr(n);
  platform::Label* const label = form.make<platform::Label>(name.c_str(), field);
  label->setBounds(kParkLeft, 8, designWidth, 200);
  label->font().setName(toAnsi(fontName));
  label->font().setSize(200);
  label->setCaption("L");
  // LoadLetter stores values from -128 to 127, so 332 cannot be mistaken for a loaded letter.
  label->setTag(332);
  return label;
}

}  // namespace

TForm1::TForm1() : Form("Form1") {
  PrintNo = 1;
  TargetNo = 1;
  LoadNo = 2;
  LastTextNo = 0;
  Speed = 0;
  TimeLimit = 60;
  Elapsed = 0;
  TextStream.reset();

  setCaption("Brellik Ver." BRELLIK_VERSION);
  setBorder(BorderStyle::Single, 656, 291);
  font().assign(platform::Font(toAnsi(kGothic), 12));
  setLeft(180);
  setTop(161);
  createControls();
  createCounters();
  createField();
  setTabOrder({Button1, ComboBox1, Edit1, Button2});
  // Comes last because every control and timer it hooks must exist by then.
  wireEvents();
}

void TForm1::createControls() {
  ComboBox1 = make<platform::ComboBox>("ComboBox1", *this);
  ComboBox1->setBounds(8, 5, 441, 24);
  ComboBox1->font().setSize(16);
  ComboBox1->setItemHeight(16);
  ComboBox1->setImeName(kInputMethod);
  // The position in the list is the level index used everywhere else: 0 is level -1, 1 is level 0,
  // 2 is level 1 and 41 is level 40. Reordering the items would shift them against LevelTable and
  // the saved settings.
  for (const char* const item : kLevelItems) ComboBox1->addItem(toAnsi(item));

  Button2 = make<platform::Button>("Button2", *this);
  Button2->setBounds(480, 5, 75, 25);
  Button2->setCaption(toAnsi(TRANSLATABLE("Brellik", "ヘルプ")));

  Button1 = make<platform::Button>("Button1", *this);
  Button1->setBounds(568, 5, 83, 25);
  Button1->setCaption(toAnsi(TRANSLATABLE("Brellik", "スタート")));
  Button1->setDefault(true);
}

void TForm1::createCounters() {
  Label12 =
      makeCaption(*this, "Label12", 8, 32, 96, 20, TRANSLATABLE("Brellik", "経過時間 ："), 20);
  Label11 = makeCounter(*this, "Label11", 112, 32, 30, 20, "0", 20, platform::clBlue);
  Label11->font().setName(toAnsi(kMincho));
  Label13 = makeCaption(*this, "Label13", 144, 32, 20, 20, TRANSLATABLE("Brellik", "秒"), 20);
  Label14 =
      makeCaption(*this, "Label14", 192, 32, 84, 20, TRANSLATABLE("Brellik", "スピード ："), 20);

  Edit1 = make<platform::Edit>("Edit1", *this);
  Edit1->setBounds(280, 32, 41, 20);
  Edit1->setImeName(kInputMethod);

  Label15 = makeCaption(*this, "Label15", 328, 34, 29, 16, TRANSLATABLE("Brellik", "（ 約"), 16);
  WordPM = makeCounter(*this, "WordPM", 360, 34, 33, 16, "???", 16, platform::clBlack);
  Label17 =
      makeCaption(*this, "Label17", 395, 34, 77, 16, TRANSLATABLE("Brellik", "文字／分 ）"), 16);
  Label16 = makeCaption(*this, "Label16", 504, 32, 47, 20, TRANSLATABLE("Brellik", "ミス ："), 20);
  MissCounter = makeCounter(*this, "MissCounter", 560, 32, 20, 20, "0", 20, platform::clRed);
  Label19 = makeCaption(*this, "Label19", 584, 32, 20, 20, TRANSLATABLE("Brellik", "回"), 20);
}

void TForm1::createField() {
  Panel1 = make<platform::Panel>("Panel1", *this);
  Panel1->setBounds(8, 56, 641, 233);
  Panel1->setColor(platform::clTeal);

  Label1 = makeLetter(*this, 1, *Panel1, kLetterFont, 129);
  platform::Label** const others[] = {&Label2, &Label3, &Label4, &Label5, &Label6,
                                      &Label7, &Label8, &Label9, &Label10};
  int n = 2;
  for (platform::Label** const label : others)
    *label = makeLetter(*this, n++, *Panel1, kMincho, 117);

  // The marker below the letters; it takes the left edge and width of the target label.
  Image1 = make<platform::Image>("Image1", *Panel1);
  Image1->setBounds(kParkLeft, 216, 113, 9);

  Timer1 = make<platform::Timer>("Timer1");
  PrintTimer = make<platform::Timer>("PrintTimer");
  EraseTimer = make<platform::Timer>("EraseTimer");
  Timer2 = make<platform::Timer>("Timer2");
}

void TForm1::wireEvents() {
  OnShow = handler(this, &TForm1::FormShow);
  OnClose = handler(this, &TForm1::FormClose);
  OnKeyPress = handler(this, &TForm1::Button1KeyPress);
  ComboBox1->OnChange = handler(this, &TForm1::ComboBox1Change);
  Button2->OnClick = handler(this, &TForm1::Button2Click);
  Button1->OnClick = handler(this, &TForm1::Button1Click);
  Button1->OnKeyPress = handler(this, &TForm1::Button1KeyPress);
  Edit1->OnChange = handler(this, &TForm1::Edit1Change);
  Timer1->OnTimer = handler(this, &TForm1::Timer1Timer);
  PrintTimer->OnTimer = handler(this, &TForm1::PrintTimerTimer);
  EraseTimer->OnTimer = handler(this, &TForm1::EraseTimerTimer);
  Timer2->OnTimer = handler(this, &TForm1::Timer2Timer);
  OfferRecords(*this, records_);
}

platform::Label* TForm1::LetterLabel(int n) const {
  // The cast is unchecked and callers use the result directly, so n must be 1 to 10. Label11 and
  // above are counters and captions, not letters.
  return static_cast<platform::Label*>(FindComponent("Label", n));
}

// ---- Start-up and close ----

void TForm1::FormShow(Object*) {
  setLeft((platform::Screen::width() - width()) / 2);
  setTop((platform::Screen::height() - height()) / 2);
  Image1->canvas().MoveTo(0, 0);
  for (int n = 1; n <= kLetterLabels; ++n) LetterLabel(n)->font().setName(toAnsi(kLetterFont));
  platform::Randomize();
  LoadSettings();
  // Sets the time limit for the loaded level. For index 2 to 41 it also replaces the speed just
  // read with the level's own, so a saved speed counts only for index 0 and 1.
  ComboBox1Change(this);
}

// A file that does not hold a level index 0..41 and a speed gives level 1 at
// speed 5, or keeps the level with speed 5 when only the speed is unreadable.
void TForm1::LoadSettings() {
  TextStream = platform::CStream::open(kSettingsFile, "r");
  std::int32_t value = 0;
  if (TextStream && TextStream->scanInt(value) == 1 && value >= 0 && value <= kLastLevelIndex) {
    ComboBox1->setItemIndex(value);
    // The level has been applied by now, so value can be reused for the speed. A file with "1 7"
    // gives level 0 at speed 7, "1" alone gives level 0 at speed 5, and "42 7" fails the range
    // check and gives level 1 at speed 5.
    Edit1->setText(TextStream->scanInt(value) == 1 ? platform::IntToStr(value) : "5");
  } else {
    ComboBox1->setItemIndex(2);
    Edit1->setText("5");
  }
  TextStream.reset();
}

void TForm1::FormClose(Object*, platform::CloseAction&) {
  SaveSettings();
  TellWhenSettingsNotKept(kSettingsFile, ComboBox1->itemIndex(), platform::StrToInt(Edit1->text()));
  records_.closed(Elapsed);
}

// The stage, if one runs, ends with the window.
void TForm1::SaveSettings() {
  if (TextStream) {
    // The timers go first, because PrintTimerTimer reads from the stream that is released next.
    StopTimers();
    TextStream.reset();
  }
  // Converted before the file is opened for writing, so text that is not a number throws while the
  // old settings are still untouched.
  const std::int32_t speed = platform::StrToInt(Edit1->text());
  const int levelIndex = ComboBox1->itemIndex();
  TextStream = platform::CStream::open(kSettingsFile, "w");
  if (!TextStream) return;
  TextStream->print("%d %d", levelIndex, speed);
  TextStream.reset();
}

void TForm1::Button2Click(Object*) { platform::application().HelpContext(1); }

// ---- Stage start and stop ----

void TForm1::Button1Click(Object*) {
  // The form shares its key handler with Button1, so typing still arrives once the button and the
  // other controls are disabled below.
  SetFocus();
  int textNo = 0;
  // Draws again until the text differs from the one before, so no text comes twice in a row.
  do {
    textNo = platform::Random(TextCount) + 1;
  } while (textNo == LastTextNo);
  // Noted before the file is opened, so a text that cannot be found is not drawn again on the next
  // try either.
  LastTextNo = textNo;
  const AnsiString fileName = TextFileName(textNo);
  TextStream = platform::CStream::open(fileName, "r");
  if (!TextStream) {
    platform::ShowMessage(
        platform::Message::composed(TRANSLATABLE("Brellik", "%1が見つかりません"), {fileName}));
    return;
  }
  try {
    Speed = platform::StrToInt(Edit1->text());
  } catch (const platform::EConvertError&) {
    // Without this the stream left open would make SaveSettings believe that a stage is running.
    TextStream.reset();
    throw;
  }
  Label11->setCaption(platform::IntToStr(0));
  Elapsed = 0;
  Timer1->setInterval(kMotionMs);
  Timer2->setInterval(kClockMs);
  PrintTimer->setInterval(kPrintMs);
  EraseTimer->setInterval(kEraseMs);
  TargetNo = 1;
  PrintNo = 1;
  LoadNo = 2;
  MissCounter->setCaption("0");
  Label1->setLeft(Panel1->width());
  // A label typed in an earlier stage is still red, and EraseTimerTimer ends a stage only for a
  // black one.
  Label1->font().setColor(platform::clBlack);
  // Label1 enters the field at once as the target, while Label2 waits out of sight with the second
  // letter until PrintTimerTimer places it. This matches PrintNo 1 and LoadNo 2.
  for (int n = 1; n <= 2; ++n) LoadLetter(*LetterLabel(n), TextStream->getc());
  Image1->setLeft(Label1->left());
  Image1->setWidth(Label1->width());
  Button1->setEnabled(false);
  Button2->setEnabled(false);
  ComboBox1->setEnabled(false);
  Edit1->setEnabled(false);
  records_.started(ComboBox1->itemIndex(), Speed, LastTextNo, TimeLimit);
}

// The end-of-file value -1 loads as the byte 0xFF.
void TForm1::LoadLetter(platform::Label& label, int c) {
  // Bytes above 127 turn negative here: 0x82, or 130, is kept as -126. Button1KeyPress casts the
  // tag back to unsigned char, which gives 130 again.
  const auto letter = static_cast<std::int8_t>(c);
  label.setCaption(AnsiString(1, static_cast<char>(letter)));
  label.setTag(letter);
}

void TForm1::StopGame(const AnsiString& message) {
  // Stopped before the message, so that no tick moves a letter or ends the stage a second time
  // while the player reads it.
  StopTimers();
  platform::ShowMessage(message);
  ParkAll();
  TextStream.reset();
  Button1->setEnabled(true);
  Button2->setEnabled(true);
  ComboBox1->setEnabled(true);
  Edit1->setEnabled(true);
  records_.ended(Elapsed);
}

void TForm1::StopTimers() {
  Timer1->setInterval(0);
  Timer2->setInterval(0);
  PrintTimer->setInterval(0);
  EraseTimer->setInterval(0);
}

void TForm1::ParkAll() {
  for (int n = 1; n <= kLetterLabels; ++n) LetterLabel(n)->setLeft(kParkLeft);
  Image1->setLeft(kParkLeft);
}

// ---- Letter flow ----

void TForm1::Timer1Timer(Object*) {
  for (int n = 1; n <= kLetterLabels; ++n) {
    platform::Label* const label = LetterLabel(n);
    label->setLeft(MovedLeft(label->left(), Speed));
  }
  // Moves by the same speed as the letters, so the marker stays under its target between key
  // presses.
  Image1->setLeft(MovedLeft(Image1->left(), Speed));
}

void TForm1::PrintTimerTimer(Object*) {
  const platform::Label* const newest = LetterLabel(PrintNo);
  // The next letter waits until the newest is wholly inside the field. With the panel 641 wide, a
  // right edge of 641 still waits and 640 lets the next one in.
  if (RightEdge(newest->left(), newest->width()) >= Panel1->width()) return;
  PrintNo = NextLabelNo(PrintNo);
  platform::Label* const placed = LetterLabel(PrintNo);
  placed->setLeft(Panel1->width());
  placed->font().setColor(platform::clBlack);
  // A player who has typed every placed letter is already waiting for this one. Its marker was set
  // to the label's old position, so it is brought along now.
  if (TargetNo == PrintNo) Image1->setLeft(placed->left());
  LoadNo = NextLabelNo(LoadNo);
  int c = TextStream->getc();
  // The end shows only after a read beyond the last letter, so that result is dropped and the text
  // starts over from its first letter. An empty text gives end of file again, which LoadLetter
  // takes as 0xFF.
  if (TextStream->eof()) {
    TextStream->rewind();
    c = TextStream->getc();
  }
  LoadLetter(*LetterLabel(LoadNo), c);
}

// ---- Keystrokes ----

void TForm1::Button1KeyPress(Object*, char& Key) {
  platform::Label* const target = LetterLabel(TargetNo);
  // A letter just placed at the right edge does not count until a step brings it inside. A right
  // edge of exactly 0 still counts, in line with EraseTimerTimer, which ends the stage only below
  // 0.
  const bool inField =
      RightEdge(target->left(), target->width()) >= 0 && target->left() < Panel1->width();
  // Even the right key is a miss while its letter is outside the field.
  if (!inField || static_cast<unsigned char>(Key) != static_cast<unsigned char>(target->tag())) {
    Miss();
    return;
  }
  // Red marks the letter as typed, which keeps it from ending the stage if its label comes up as
  // target again before it is placed anew.
  target->font().setColor(platform::clRed);
  TargetNo = NextLabelNo(TargetNo);
  const platform::Label* const next = LetterLabel(TargetNo);
  // The next label may be loaded but not placed yet; the marker then sits at its old position
  // until PrintTimerTimer moves both.
  Image1->setLeft(next->left());
  Image1->setWidth(next->width());
  records_.hit();
}

void TForm1::Miss() {
  platform::sndPlaySound(kMissSound);
  // The caption is the only place the form keeps the count, so it must stay a plain number;
  // Button1Click sets it back to "0".
  const std::int64_t misses = platform::StrToInt64(MissCounter->caption());
  MissCounter->setCaption(platform::IntToStr(OneMoreMiss(misses)));
  records_.missed(LetterLabel(TargetNo)->tag());
}

// ---- Clock and outcomes ----

void TForm1::Timer2Timer(Object*) {
  Elapsed = Elapsed + 1;
  Label11->setCaption(platform::IntToStr(Elapsed));
  // Elapsed rises by one from 0, so a limit of 60 is met exactly once, at the sixtieth tick. The
  // endless level has limit 0, which is already passed at the first comparison, made with 1.
  if (Elapsed != TimeLimit) return;
  platform::sndPlaySound(kClearSound);
  if (ComboBox1->itemIndex() == kLevelZeroIndex) {
    StopGame(toAnsi(TRANSLATABLE("Brellik", "６０秒経過！おめでと～。")));
    return;
  }
  // As in StopGame, the timers must stand still before a dialog opens.
  StopTimers();
  if (ComboBox1->itemIndex() == kLastLevelIndex) {
    platform::ShowMessage(toAnsi(TRANSLATABLE("Brellik", "オールクリアー！おめでと～。")));
  } else if (Form2->ShowModal() == platform::mrOk) {
    // Only OK moves on, for example from index 2 to 3, which is level 1 to level 2. The last index
    // was dealt with above, so the sum stays within the list.
    ComboBox1->setItemIndex(ComboBox1->itemIndex() + 1);
    ComboBox1Change(this);
  }
  ParkAll();
  TextStream.reset();
  Button1->setEnabled(true);
  Button2->setEnabled(true);
  // Edit1 is left alone, because a level that gets this far has a fixed speed.
  ComboBox1->setEnabled(true);
  records_.ended(Elapsed);
}

// A target counts only once it has been placed in its current turn: the label
// loaded next (LoadNo) is left over from its previous turn, wherever it is, and
// a typed one is red. How far one step carried it past the edge does not matter.
void TForm1::EraseTimerTimer(Object*) {
  const platform::Label* const target = LetterLabel(TargetNo);
  if (RightEdge(target->left(), target->width()) >= 0) return;
  // If letters up to label 4 are placed and typed, TargetNo and LoadNo are both 5, and label 5
  // lying beyond the edge from its last turn does not end the stage.
  if (TargetNo == LoadNo || target->font().color() != platform::clBlack) return;
  platform::sndPlaySound(kClearSound);
  StopGame(toAnsi(TRANSLATABLE("Brellik", "そこまでぇ～。")));
}

// ---- Levels ----

// With no valid selection there is no level to apply, so nothing changes.
void TForm1::ComboBox1Change(Object*) {
  const int index = ComboBox1->itemIndex();
  if (index == 0) {
    Edit1->setEnabled(true);
    TimeLimit = 0;
  } else if (index == kLevelZeroIndex) {
    Edit1->setEnabled(true);
    TimeLimit = 60;
  } else if (index >= 2 && index <= kLastLevelIndex) {
    Edit1->setEnabled(false);
    // The first two items have no row in the table, so index 2 reads row 0 and index 41 reads row
    // 39.
    Edit1->setText(platform::IntToStr(LevelTable[index - 2].speed));
    TimeLimit = LevelTable[index - 2].seconds;
  }
}

void TForm1::Edit1Change(Object*) {
  // Tested first, so that clearing the box to type a new speed does not send empty text to
  // StrToInt.
  if (Edit1->text().empty()) {
    WordPM->setCaption("???");
  } else {
    WordPM->setCaption(platform::IntToStr(LettersPerMinute(platform::StrToInt(Edit1->text()))));
  }
}
