// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>

#include "Canvas.h"
#include "Control.h"

class QImage;

namespace platform {

class Image : public Control {
 public:
  Image(AnsiString name, Container& parent);
  ~Image() override;

  Canvas& canvas();
  // The bitmap is drawn from the top-left corner, never stretched to the image's size.
  bool hasPicture() const { return picture_ != nullptr; }
  int pictureWidth() const;
  int pictureHeight() const;
  // 0x00RRGGBB of one pixel of the bitmap.
  unsigned pixel(int x, int y) const;
  const QImage* picture() const { return picture_.get(); }

 private:
  friend class Canvas;
  void ensurePicture();

  std::unique_ptr<QImage> picture_;
  Canvas canvas_;
};

}  // namespace platform
