// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "WinDialog_Unit.h"

#include "Application.h"
#include "Translatable.h"

using platform::toAnsi;

// Builds the box shown after a cleared stage and reports the player's choice as a modal result.
// Going on yields mrOk and playing the level again yields mrCancel, so whoever opens the box tells
// the answers apart by that value alone. The constructor makes the controls and hooks up FormShow,
// which places the box at each showing.
TForm2* Form2 = nullptr;

TForm2::TForm2() : Form("Form2") {
  setCaption("Brellik");
  setBorder(BorderStyle::Dialog, 316, 82);
  font().assign(platform::Font(toAnsi("ＭＳ Ｐゴシック"), 12));
  setColor(platform::clBtnFace);
  // Only a starting position: FormShow overwrites both values.
  setLeft(224);
  setTop(188);

  Label1 = make<platform::Label>("Label1", *this);
  Label1->setBounds(16, 16, 282, 20);
  Label1->setCaption(toAnsi(TRANSLATABLE("Brellik", "ステージクリアー！おめでと～。")));
  Label1->font().setSize(20);
  Label1->font().setBold(true);
  Label1->font().setColor(platform::clBlue);

  Button1 = make<platform::Button>("Button1", *this);
  Button1->setBounds(16, 48, 121, 25);
  Button1->setCaption(toAnsi(TRANSLATABLE("Brellik", "次のレベルに進む")));
  Button1->setDefault(true);
  Button1->setModalResult(platform::mrOk);

  Button2 = make<platform::Button>("Button2", *this);
  Button2->setBounds(160, 48, 137, 25);
  Button2->setCaption(toAnsi(TRANSLATABLE("Brellik", "もう一度同じレベルをやる")));
  Button2->setCancel(true);
  Button2->setModalResult(platform::mrCancel);

  setTabOrder({Button1, Button2});
  OnShow = [this](platform::Object* sender) { FormShow(sender); };
}

// Centred on the screen each time, not over the main window.
void TForm2::FormShow(platform::Object*) {
  setLeft((platform::Screen::width() - width()) / 2);
  setTop((platform::Screen::height() - height()) / 2);
}
