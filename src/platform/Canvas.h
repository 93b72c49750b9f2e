// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

namespace platform {

class Image;

// The drawing surface of an image. Touching it gives an image without a
// picture its own white bitmap, at the image's size at that moment.
class Canvas {
 public:
  explicit Canvas(Image& image) : image_(image) {}
  void MoveTo(int x, int y);
  int penX() const { return penX_; }
  int penY() const { return penY_; }

 private:
  Image& image_;
  int penX_ = 0;
  int penY_ = 0;
};

}  // namespace platform
