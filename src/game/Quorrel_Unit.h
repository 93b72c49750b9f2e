// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <memory>

#include "Button.h"
#include "CStream.h"
#include "ComboBox.h"
#include "Edit.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "Panel.h"
#include "StageRecorder.h"
#include "Timer.h"

// The main window: the field, the level list, the counters and every handler
// of a stage.
class TForm1 : public platform::Form {
 public:
  // Application::CreateForm sets its pointer only after this constructor has returned, so code run
  // from here cannot reach the window through a pointer filled that way.
  TForm1();

  platform::ComboBox* ComboBox1;
  platform::Button* Button2;
  platform::Button* Button1;
  platform::Label* Label12;
  platform::Label* Label11;
  platform::Label* Label13;
  platform::Label* Label14;
  platform::Edit* Edit1;
  platform::Label* Label15;
  platform::Label* WordPM;
  platform::Label* Label17;
  platform::Label* Label16;
  platform::Label* MissCounter;
  platform::Label* Label19;
  platform::Panel* Panel1;
  platform::Label* Label1;
  platform::Label* Label2;
  platform::Label* Label3;
  platform::Label* Label4;
  platform::Label* Label5;
  platform::Label* Label6;
  platform::Label* Label7;
  platform::Label* Label8;
  platform::Label* Label9;
  platform::Label* Label10;
  platform::Image* Image1;
  platform::Timer* Timer1;
  platform::Timer* PrintTimer;
  platform::Timer* EraseTimer;
  platform::Timer* Timer2;

  void FormShow(platform::Object* Sender);
  // Action comes by reference, so what the handler writes there goes back to whoever raised the
  // close.
  void FormClose(platform::Object* Sender, platform::CloseAction& Action);
  void Button1Click(platform::Object* Sender);
  void Button2Click(platform::Object* Sender);
  void Button1KeyPress(platform::Object* Sender, char& Key);
  void Timer1Timer(platform::Object* Sender);
  void PrintTimerTimer(platform::Object* Sender);
  void EraseTimerTimer(platform::Object* Sender);
  void Timer2Timer(platform::Object* Sender);
  void ComboBox1Change(platform::Object* Sender);
  void Edit1Change(platform::Object* Sender);
  void StopGame(const platform::AnsiString& message);

  // Const covers only the form's own members: the label handed out can still be moved or given a
  // new caption.
  platform::Label* LetterLabel(int n) const;
  // The reference is good only as long as the window lives, because the recorder is a member held
  // by value.
  const StageRecorder& records() const { return records_; }

 private:
  void createControls();
  void createCounters();
  void createField();
  void wireEvents();
  void LoadSettings();
  void SaveSettings();
  void StopTimers();
  void ParkAll();
  void LoadLetter(platform::Label& label, int c);
  void Miss();

  StageRecorder records_;
};

extern TForm1* Form1;

// The stage variables, shared by every handler of the window.
extern int PrintNo;
extern int TargetNo;
extern int LoadNo;
extern int LastTextNo;
extern std::int32_t Speed;
// OutcomeAtEnd counts a limit of zero or less as a lost stage, whatever the clock shows.
extern std::int32_t TimeLimit;
extern const int TextCount;
// OutcomeAtEnd tests this against the limit for equality, not for having passed it: with a limit
// of 30, both 29 and 31 come out as lost.
extern std::int32_t Elapsed;
// Sole owner of the open text: assigning or resetting it destroys the previous stream, and a raw
// pointer taken from it dangles.
extern std::unique_ptr<platform::CStream> TextStream;
