// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Button.h"
#include "Form.h"
#include "Label.h"

// Asked after a cleared stage: go on to the next level (1) or play this one again (2).
class TForm2 : public platform::Form {
 public:
  TForm2();

  platform::Label* Label1;
  platform::Button* Button1;
  platform::Button* Button2;

  void FormShow(platform::Object* Sender);
};

extern TForm2* Form2;
