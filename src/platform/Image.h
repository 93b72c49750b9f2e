// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

// Implemented on Qt, in qt/field/Image.cpp.

#include "Control.h"

namespace platform {

class Image;

// The drawing surface of an image. Touching it gives an image without a
// picture its own white bitmap, at the image's size at that moment.
class Canvas {
 public:
  explicit Canvas(Image& image) : image_(image) {}
  void MoveTo(int x, int y);

 private:
  Image& image_;
};

class Image : public Control {
 public:
  Image(AnsiString name, Container& parent);

  Canvas& canvas();
  // The bitmap is drawn from the top-left corner, never stretched to the image's size.
  bool hasPicture() const;
  int pictureWidth() const;
  int pictureHeight() const;
  // 0x00RRGGBB of one pixel of the bitmap.
  unsigned pixel(int x, int y) const;

 private:
  friend class Canvas;
  void ensurePicture();

  Canvas canvas_;
};

}  // namespace platform
