// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "AnsiString.h"
#include "Button.h"
#include "ComboBox.h"
#include "Edit.h"
#include "Form.h"

// A dialog built like the game's: a default button answering 1, a cancel
// button answering 2, a plain button and the two input controls, each
// writing down what reached it so a test sees who got a key.
class DialogForm : public platform::Form {
 public:
  DialogForm();

  platform::Button* ok;
  platform::Button* cancel;
  platform::Button* help;
  platform::Edit* edit;
  platform::ComboBox* list;

  std::vector<std::string> events;
  platform::AnsiString formKeys;
  int shows = 0;

 private:
  platform::Button* makeButton(const char* name, int left);
};
