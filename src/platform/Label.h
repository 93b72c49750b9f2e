// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

// Implemented on Qt, in qt/controls/Label.cpp.

#include <cstdint>

#include "Control.h"

namespace platform {

class Label : public Control {
 public:
  enum class Alignment { Left, Right };

  Label(AnsiString name, Container& parent);

  const AnsiString& caption() const { return caption_; }
  // A caption ends at its first byte 0, as a C string does.
  void setCaption(const AnsiString& caption);

  std::int32_t tag() const { return tag_; }
  void setTag(std::int32_t tag) { tag_ = tag; }

  // An auto-sizing label takes its text's size in its font at once, as far as
  // anyone can see: until its form shows, it measures when the size is read.
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool autoSize);

  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment alignment);

  // The background, taken from the parent when the label is made.
  Color color() const { return color_; }

 protected:
  void fontChanged() override;
  void settleDeferred() override;

 private:
  void adjustSize();
  void takeMeasuredSize();
  void redraw();

  AnsiString caption_;
  std::int32_t tag_ = 0;
  bool autoSize_ = true;
  bool sizeStale_ = false;
  Alignment alignment_ = Alignment::Left;
  Color color_;
};

}  // namespace platform
