// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Image.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace platform {
namespace {

class ImageWidget final : public QWidget {
 public:
  explicit ImageWidget(const Image& image) : image_(image) {
    // Mouse events go to the widget beneath, as if the picture were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (const QImage* const picture = image_.picture()) QPainter(this).drawImage(0, 0, *picture);
  }

 private:
  const Image& image_;
};

}  // namespace

void Canvas::MoveTo(int x, int y) {
  image_.ensurePicture();
  penX_ = x;
  penY_ = y;
}

Image::Image(AnsiString name, Container& parent)
    : Control(std::move(name), parent), canvas_(*this) {
  attach(new ImageWidget(*this));
}

Image::~Image() = default;

int Image::pictureWidth() const { return picture_ ? picture_->width() : 0; }
int Image::pictureHeight() const { return picture_ ? picture_->height() : 0; }
// The mask drops the alpha byte of the 32-bit pixel: 0xFFFF8000 becomes 0xFF8000. With a picture,
// x and y must lie inside it; without one the answer is 0, the same as for a black pixel.
unsigned Image::pixel(int x, int y) const {
  return picture_ ? picture_->pixel(x, y) & 0xFFFFFFu : 0u;
}

Canvas& Image::canvas() {
  ensurePicture();
  return canvas_;
}

void Image::ensurePicture() {
  // An image without an area gets no bitmap yet, and a later call tries again. An existing bitmap
  // is kept, even if the image has since changed size.
  if (picture_ || width() <= 0 || height() <= 0) return;
  picture_ = std::make_unique<QImage>(width(), height(), QImage::Format_RGB32);
  picture_->fill(Qt::white);
  widget()->update();
}

}  // namespace platform
