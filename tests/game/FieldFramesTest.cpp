// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// The field draws its letters and marker itself and, on a motion step, paints
// only where their ink was and is; what the player sees must be, frame by
// frame, what drawing everything afresh gives.

#include <QEvent>
#include <QPaintEvent>
#include <QWidget>
#include <cstdint>
#include <string>
#include <utility>

#include "FieldFrames.h"
#include "GameFixture.h"
#include "StageRules.h"
#include "Widgets.h"

namespace {

class FieldFrames : public GameFixture {
 protected:
  // Narrow, wide and default letters, so that the marker changes width.
  void openOn(const std::string& text, int speed) {
    test.measurer.setWidthForCaption("i", 60);
    test.measurer.setWidthForCaption("W", 129);
    writeAllTexts(text);
    openWindow();
    selectLevelIndex(1);
    setSpeed(std::to_string(speed));
    settleEvents();
  }

  QWidget& field() const { return *platform::widgetOf(*Form1->Panel1); }

  // What painting each letter and the marker on show whole, where it was and
  // where it is, would cover of the field after a plain step of this speed.
  std::int64_t wholeRepaint(int speed) const {
    std::int64_t area = 0;
    auto add = [&](const platform::Control& control) {
      if (RightEdge(control.left(), control.width()) + speed < 0 || control.left() >= 641) return;
      const QRect covered =
          QRect(control.left(), control.top(), control.width() + speed, control.height()) &
          field().rect();
      area += std::int64_t{covered.width()} * covered.height();
    };
    for (int n = 1; n <= 10; ++n) add(letter(n));
    add(*Form1->Image1);
    return area;
  }

  void expectShownAsDrawnPlainly(const std::string& when) {
    std::vector<const platform::Label*> letters;
    for (int n = 1; n <= 10; ++n) letters.push_back(&letter(n));
    const std::string difference =
        differenceOnScreen(*Form1->Panel1, plain_.draw(*Form1->Panel1, letters, {Form1->Image1}));
    if (!difference.empty()) ADD_FAILURE() << when << ": " << difference;
  }

 protected:
  PlainField plain_;
};

struct Stage {
  const char* name;
  int speed;
  int steps;
};

class FieldFramesAtSpeed : public FieldFrames, public ::testing::WithParamInterface<Stage> {};

// Hits in bursts (red letters, the marker jumping to a letter of another
// width), a miss now and then, letters placed and the short text wrapping;
// then the player stops and the untyped target ends the stage.
TEST_P(FieldFramesAtSpeed, EveryFrameIsTheFieldDrawnAfresh) {
  const Stage stage = GetParam();
  openOn("iWab", stage.speed);
  expectShownAsDrawnPlainly("before the start");
  startStage();
  expectShownAsDrawnPlainly("at the start");
  for (int i = 1; i <= stage.steps && shown().empty(); ++i) {
    step();
    if (i % 3 == 0) {
      while (TargetNo != LoadNo && targetTypeable()) typeTarget();
    }
    if (i % 7 == 1) press('z');
    expectShownAsDrawnPlainly("step " + std::to_string(i));
  }
  EXPECT_GT(misses(), 0);
  for (int i = 1; i <= 200 && shown().empty(); ++i) {
    step();
    expectShownAsDrawnPlainly("untyped step " + std::to_string(i));
  }
  EXPECT_EQ(lastMessageUtf8(), "そこまでぇ～。");
  expectShownAsDrawnPlainly("after the stage");
}

INSTANTIATE_TEST_SUITE_P(Speeds, FieldFramesAtSpeed,
                         ::testing::Values(Stage{"crawl", 5, 240}, Stage{"brisk", 16, 120},
                                           Stage{"letterWide", 117, 40},
                                           Stage{"widerThanTheField", 700, 12}),
                         [](const auto& test) { return std::string(test.param.name); });

// The box that ends a stage opens inside the handler that moved the letters
// last; behind it the player must see where they stopped, not a step before.
TEST_F(FieldFrames, BehindTheClosingBoxTheFieldShowsWhereTheLettersStopped) {
  openOn("iWab", 16);
  startStage();
  std::string behindTheBox = "no box";
  test.responder.whileOpen = [&](const platform::ScriptedResponder::Shown&) {
    std::vector<const platform::Label*> letters;
    for (int n = 1; n <= 10; ++n) letters.push_back(&letter(n));
    behindTheBox =
        differenceOnScreen(*Form1->Panel1, plain_.draw(*Form1->Panel1, letters, {Form1->Image1}));
  };
  for (int i = 1; i <= 400 && shown().empty(); ++i) {
    step();
    settleEvents();
  }
  test.responder.whileOpen = nullptr;
  EXPECT_EQ(lastMessageUtf8(), "そこまでぇ～。");
  EXPECT_EQ(behindTheBox, "");
}

// Counts what the field paints, the way the window system sees it.
class PaintedArea : public QObject {
 public:
  explicit PaintedArea(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
  ~PaintedArea() override { widget_.removeEventFilter(this); }
  std::int64_t take() { return std::exchange(area_, 0); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) {
      area_ += std::int64_t{rect.width()} * rect.height();
    }
    return false;
  }

 private:
  QWidget& widget_;
  std::int64_t area_ = 0;
};

class FieldStepCost : public FieldFrames, public ::testing::WithParamInterface<int> {};

// A step on which nothing but the motion happens paints the letters' ink and
// the strip of the step beside it: less than painting each letter whole.
TEST_P(FieldStepCost, PlainStepPaintsLessThanTheLettersWhole) {
  const int speed = GetParam();
  openOn("abcdefgh", speed);
  startStage();
  settleEvents();
  PaintedArea painted(field());
  int plainSteps = 0;
  for (int i = 0; i < 60 && shown().empty(); ++i) {
    const int placed = PrintNo;
    step();
    settleEvents();
    const std::int64_t area = painted.take();
    if (!shown().empty()) break;
    if (PrintNo != placed) continue;
    ++plainSteps;
    EXPECT_LT(area, wholeRepaint(speed)) << "step " << i;
  }
  EXPECT_GT(plainSteps, 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FieldStepCost, ::testing::Values(1, 5, 16, 40));

}  // namespace
