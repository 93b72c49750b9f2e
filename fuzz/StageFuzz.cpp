// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

// A level -1 stage on the virtual clock, fed a fuzzed practice text, speed,
// letter width and a stream of keystrokes and waits. Every letter loaded is
// the text's next byte by the text-mode rules (the first two as read, later
// ones starting the text again at its end), looked at as it is loaded; a key
// is a hit exactly when it is the byte its target holds and the target is
// inside the field; the miss counter and the seconds shown are exact; and the
// stage ends only by a letter that left the field untyped.

#include <QCoreApplication>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Convert.h"
#include "FuzzPlatform.h"
#include "Quorrel_Unit.h"
#include "SavingOff.h"
#include "StageRules.h"
#include "TextModel.h"
#include "WinDialog_Unit.h"

namespace {

// The letters a stage loads, one after another.
class Letters {
 public:
  explicit Letters(std::string_view file) : text_(file) {}
  unsigned char at(std::size_t n) {
    while (loaded_.size() <= n) loaded_ += static_cast<char>(next());
    return static_cast<unsigned char>(loaded_[n]);
  }

 private:
  int next() {
    int c = text_.getc();
    if (loaded_.size() >= 2 && text_.eof()) {
      text_.rewind();
      c = text_.getc();
    }
    return c;
  }

  TextModel text_;
  std::string loaded_;
};

// The seed that makes Start draw text 1 first, so only that one is needed.
unsigned seedDrawingTextOne() {
  for (unsigned seed = 1;; ++seed) {
    std::srand(seed);
    if (std::rand() % TextCount == 0) return seed;
  }
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return position_ >= size_; }
  std::uint8_t byte() { return empty() ? 0 : data_[position_++]; }
  std::string_view bytes(std::size_t count) {
    count = std::min(count, size_ - position_);
    const std::string_view taken(reinterpret_cast<const char*>(data_) + position_, count);
    position_ += count;
    return taken;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

bool targetInField() {
  const platform::Label& target = *Form1->LetterLabel(TargetNo);
  return RightEdge(target.left(), target.width()) >= 0 && target.left() < Form1->Panel1->width();
}

bool stageRuns() { return Form1->Timer1->running(); }

void openOnce() {
  if (Form1) return;
  // The records are no part of what is checked here. Kept, every stage would
  // hand a row to the writer's thread, which the fuzzer's exit could find in
  // the middle of one as Qt is torn down.
  static const platform::SavingOff noRecords;
  platform::application().CreateForm(Form1);
  platform::application().CreateForm(Form2);
  // The show handler without the window on a screen: nothing here looks at
  // pixels, and a window shown would repaint every letter moved.
  Form1->FormShow(Form1);
  Form1->ComboBox1->setItemIndex(0);
  Form1->ComboBox1Change(Form1);
}

class Stage {
 public:
  Stage(FuzzPlatform& platform, std::string_view text)
      : platform_(platform), letters_(text), startedAt_(platform.clock.now()) {
    held_.fill(-1);
    for (int n = 1; n <= 2; ++n) checkLoaded(n);
  }

  void press(unsigned char key) {
    const int target = TargetNo;
    const bool hit = targetInField() && held_[target] >= 0 &&
                     key == letters_.at(static_cast<std::size_t>(held_[target]));
    char delivered = static_cast<char>(key);
    Form1->OnKeyPress(Form1, delivered);
    if (hit) {
      const platform::Label& typed = *Form1->LetterLabel(target);
      FUZZ_CHECK(typed.font().color() == platform::clRed, "a typed letter turns red");
      FUZZ_CHECK(TargetNo == NextLabelNo(target), "the target moves on after a hit");
    } else {
      FUZZ_CHECK(TargetNo == target, "a miss leaves the target where it was");
      ++misses_;
    }
  }

  // The letter the target holds, or any key when it never held one.
  void pressExpected() {
    const int held = held_[TargetNo];
    press(held < 0 ? 'L' : letters_.at(static_cast<std::size_t>(held)));
  }

  // In feeding periods, so that every letter loaded is looked at.
  // Each letter moved posts Qt events, which pile up and slow every later
  // one down unless they are handled as a running event loop would.
  void wait(int periods) {
    for (int i = 0; i < periods && stageRuns(); ++i) {
      const int loadNo = LoadNo;
      platform_.clock.advance(10);
      if (LoadNo != loadNo) checkLoaded(LoadNo);
      QCoreApplication::processEvents();
    }
  }

  void checkCounters() const {
    FUZZ_CHECK(
        platform::StrToInt(Form1->MissCounter->caption()) == misses_,
        "miss counter shows " + Form1->MissCounter->caption() + ", not " + std::to_string(misses_));
    if (!stageRuns()) return;
    const std::int64_t seconds = (platform_.clock.now() - startedAt_) / 1000;
    FUZZ_CHECK(Form1->Label11->caption() == platform::IntToStr(seconds), "seconds shown");
  }

 private:
  void checkLoaded(int labelNo) {
    const std::size_t n = loaded_++;
    const char byte = static_cast<char>(letters_.at(n));
    const platform::Label& label = *Form1->LetterLabel(labelNo);
    // A caption is a C string, so byte 0 shows as nothing; its tag still holds it.
    const std::string caption = byte == 0 ? std::string() : std::string(1, byte);
    FUZZ_CHECK(label.caption() == caption, "letter " + std::to_string(n) +
                                               " of the text loaded as \"" + label.caption() +
                                               "\" into label " + std::to_string(labelNo));
    FUZZ_CHECK(label.tag() == static_cast<std::int8_t>(byte), "a letter's tag is its byte");
    held_[labelNo] = static_cast<int>(n);
  }

  FuzzPlatform& platform_;
  Letters letters_;
  std::int64_t startedAt_;
  std::size_t loaded_ = 0;
  std::array<int, 11> held_{};  // by label number: the letter it holds, -1 for none
  std::int64_t misses_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzPlatform& platform = FuzzPlatform::get();
  static const unsigned seed = seedDrawingTextOne();
  openOnce();
  Input input(data, size);
  const int speed = 1 + input.byte() % 40;
  platform.measurer.setWidth(1 + input.byte() % 130);
  const std::string_view text = input.bytes(input.byte());
  platform.write("Text/Text01.txt", text);

  Form1->Edit1->setText(platform::IntToStr(speed));
  LastTextNo = 0;
  std::srand(seed);
  Form1->Button1Click(Form1);
  FUZZ_CHECK(stageRuns(), "the stage starts");
  Stage stage(platform, text);
  while (!input.empty() && stageRuns()) {
    const std::uint8_t kind = input.byte();
    const std::uint8_t value = input.byte();
    switch (kind % 4) {
      case 0:
        stage.press(value);
        break;
      case 1:
        stage.pressExpected();
        break;
      case 2:
        stage.wait(1 + value % 50);
        break;
      default:
        stage.wait(2);
    }
    stage.checkCounters();
  }
  if (stageRuns()) {
    Form1->StopGame("end");
  } else {
    FUZZ_CHECK(platform.responder.shown().size() == 1 &&
                   platform.responder.shown()[0].text == platform::toAnsi("そこまでぇ～。"),
               "a level -1 stage ends only when a letter leaves the field untyped");
  }
  platform.forget();
  return 0;
}
