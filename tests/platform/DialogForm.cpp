// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "DialogForm.h"

// Builds a form whose handlers record what reaches them: clicks, key bytes on the help button and
// control changes go into events, form key presses into formKeys, and OnShow counts in shows.
DialogForm::DialogForm() : Form("DialogForm") {
  setBorder(BorderStyle::Dialog, 400, 90);
  ok = makeButton("ok", 8);
  ok->setDefault(true);
  ok->setModalResult(platform::mrOk);
  cancel = makeButton("cancel", 96);
  cancel->setCancel(true);
  cancel->setModalResult(platform::mrCancel);
  help = makeButton("help", 184);
  // The cast keeps bytes from 0x80 up from printing as negative numbers; 'a' gives "help key 97".
  help->OnKeyPress = [this](platform::Object*, char& key) {
    events.push_back("help key " + std::to_string(static_cast<unsigned char>(key)));
  };

  edit = make<platform::Edit>("edit", *this);
  edit->setBounds(8, 40, 80, 20);
  edit->OnChange = [this](platform::Object*) { events.push_back("edit change"); };

  list = make<platform::ComboBox>("list", *this);
  list->setBounds(96, 40, 160, 24);
  for (const char* item : {"one", "two", "three"}) list->addItem(item);
  list->OnChange = [this](platform::Object*) { events.push_back("list change"); };

  // One Tab from ok lands on cancel, which tabThenEnter relies on.
  setTabOrder({ok, cancel, help, edit, list});
  OnShow = [this](platform::Object*) { ++shows; };
  OnKeyPress = [this](platform::Object*, char& key) { formKeys += key; };
}

platform::Button* DialogForm::makeButton(const char* name, int left) {
  platform::Button* const button = make<platform::Button>(name, *this);
  button->setBounds(left, 8, 80, 25);
  button->setCaption(name);
  // Captures the pointer, so name must outlive the button; the constructor passes literals.
  button->OnClick = [this, name](platform::Object*) {
    events.push_back(std::string(name) + " click");
  };
  return button;
}
