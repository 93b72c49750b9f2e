// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// A panel draws the labels and images in it itself and, after a change,
// paints only where their ink was and is. Each case below changes the field
// in a way that could leave something stale on screen; the screen must still
// show the field as drawing it afresh does.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "FieldFrames.h"
#include "Form.h"
#include "FormWindow.h"
#include "Image.h"
#include "Label.h"
#include "Panel.h"
#include "TestPlatform.h"
#include "Widgets.h"

using platform::Label;

namespace {

// Coloured before the letters are made, so they take its colour and show only their ink.
platform::Panel& makeField(platform::Form& form) {
  platform::Panel& field = *form.make<platform::Panel>("Panel1", form);
  // The right edge lies at 8 + 641 = 649 and the bottom at 56 + 233 = 289, inside the 656 by 291
  // given to setBorder below.
  field.setBounds(8, 56, 641, 233);
  field.setColor(platform::clTeal);
  return field;
}

// Holds one live form for the whole run of changes. Members are built in the order declared: the
// platform first, then the form, then the field, already coloured, and last the controls in it.
// The constructor only gives them looks and places and puts the form on screen.
class Field : public ::testing::Test {
 public:
  Field() {
    for (Label* const label : {&a, &b, &c}) {
      label->font().assign(platform::Font(platform::toAnsi("ＭＳ Ｐゴシック"), 200));
      label->setCaption(platform::toAnsi("■"));
    }
    placeInLine();
    bar.setBounds(20, 216, 113, 9);
    bar.canvas().MoveTo(0, 0);
    form.setBorder(platform::Form::BorderStyle::Single, 656, 291);
    form.Show();
    settleEvents();
  }

  // Puts the lefts at 20, 220 and 420. At 117 wide the letters stand 83 apart, and the last ends
  // at 537, inside the field's 641.
  void placeInLine() {
    int left = 20;
    for (Label* const label : {&a, &b, &c}) {
      label->setBounds(left, 8, 117, 200);
      left += 200;
    }
  }
  // Steps are relative and add up: two of -40 leave everything 80 further left. Each control is
  // moved by its own call, so the field hears of four changes, not one.
  void moveAllBy(int step) {
    for (Label* const label : {&a, &b, &c}) label->setLeft(label->left() + step);
    bar.setLeft(bar.left() + step);
  }
  // Lets the field catch up without the window system painting yet.
  static void catchUpOnly() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

  // An empty result means the screen matches. The fresh drawing knows only the controls listed
  // here, so one added to the field must be added here too.
  std::string difference() {
    return differenceOnScreen(field, plain.draw(field, {&a, &b, &c}, {&bar}));
  }

  TestPlatform test;
  platform::Form form{"Form1"};
  platform::Panel& field = makeField(form);
  Label& a = *form.make<Label>("Label1", field);
  Label& b = *form.make<Label>("Label2", field);
  Label& c = *form.make<Label>("Label3", field);
  platform::Image& bar = *form.make<platform::Image>("Image1", field);
  PlainField plain;
};

struct Change {
  const char* name;
  std::function<void(Field&)> apply;
};

// All changes work on the same field, each starting from where the one before left it, so their
// order is part of the test. The check before the loop makes sure the first starts from a matching
// screen.
TEST_F(Field, ScreenShowsTheFieldDrawnAfreshAfterEveryKindOfChange) {
  ASSERT_EQ(difference(), "");
  const Change changes[] = {
      {"all move alike", [](Field& f) { f.moveAllBy(-40); }},
      {"one holds still among the moving",
       [](Field& f) {
         f.moveAllBy(-40);
         // Undoes the step for b alone: it goes from 180 to 140 and back, while a and c end 40
         // further left.
         f.b.setLeft(f.b.left() + 40);
       }},
      {"one holds still where another moves",
       [](Field& f) {
         f.a.setLeft(100);
         // b now covers a from 160 to 217. After the step a stands at 60 and b at 160 again, so a
         // leaves from under a letter that stays.
         f.b.setLeft(160);
         f.b.font().setColor(platform::clRed);
         settleEvents();
         f.moveAllBy(-40);
         f.b.setLeft(f.b.left() + 40);
       }},
      {"one moves off another it covered",
       [](Field& f) {
         f.a.setLeft(100);
         f.b.setCaption(".");
         f.b.setLeft(160);
         settleEvents();
         f.b.setLeft(400);
       }},
      {"one moves another way",
       [](Field& f) {
         f.moveAllBy(-40);
         // A net move of 50 to the right, against the 40 to the left of the others.
         f.c.setLeft(f.c.left() + 90);
       }},
      {"one changes colour as all move",
       [](Field& f) {
         f.moveAllBy(-16);
         f.b.font().setColor(platform::clRed);
       }},
      {"one turns red and back, from the pictures drawn before",
       [](Field& f) {
         f.placeInLine();
         settleEvents();
         f.a.font().setColor(platform::clRed);
         settleEvents();
         f.a.font().setColor(platform::clBlack);
         settleEvents();
         // c takes the red look a wore two steps earlier, with the same caption.
         f.c.font().setColor(platform::clRed);
       }},
      {"one takes the caption another shows, in a look of its own",
       [](Field& f) {
         f.placeInLine();
         settleEvents();
         f.a.setCaption("W");
         settleEvents();
         f.b.setCaption("W");
         f.b.font().setSize(150);
         f.c.setCaption("W");
         f.c.setWidth(90);
       }},
      {"one changes caption and width as all move",
       [](Field& f) {
         f.moveAllBy(-16);
         f.a.setCaption("W");
         f.a.setWidth(60);
       }},
      {"the marker jumps and narrows",
       [](Field& f) {
         f.moveAllBy(-16);
         // c stands at 388 by now, so the bar jumps there and shrinks from 113 to 60 wide.
         f.bar.setBounds(f.c.left(), 216, 60, 9);
       }},
      {"one comes in at the right edge",
       [](Field& f) {
         f.moveAllBy(-16);
         f.a.setLeft(641 - 16);
       }},
      {"one goes far off",
       [](Field& f) {
         f.moveAllBy(-16);
         // Still fits an int, as do the right edge and the later steps added to it.
         f.b.setLeft(-2'000'000'000);
       }},
      {"a paint comes before the catch-up",
       [](Field& f) {
         f.moveAllBy(-40);
         // repaint() paints at once, before events queued by the first step have run.
         platform::widgetOf(f.field)->repaint();
         f.moveAllBy(-40);
       }},
      {"a second step comes before the first is painted",
       [](Field& f) {
         f.moveAllBy(-40);
         catchUpOnly();
         f.moveAllBy(-40);
       }},
      {"a step wider than the field", [](Field& f) { f.moveAllBy(-700); }},
      {"all come back",
       [](Field& f) {
         int left = 20;
         for (Label* const label : {&f.a, &f.b, &f.c}) {
           label->setLeft(left);
           left += 200;
         }
         // Only the lefts are reset; widths, captions and fonts stay as earlier changes left them.
         f.bar.setLeft(20);
       }},
      {"the window is hidden and shown again, as the letters move",
       [](Field& f) {
         platform::FormWindow& window = platform::windowOf(f.form);
         window.hide();
         settleEvents();
         window.show();
         f.moveAllBy(-16);
       }},
      {"the field's colour changes", [](Field& f) { f.field.setColor(platform::clWhite); }},
  };
  for (const Change& change : changes) {
    change.apply(*this);
    EXPECT_EQ(difference(), "") << change.name;
  }
}

}  // namespace
