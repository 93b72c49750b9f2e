// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Image.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "View.h"

namespace platform {
namespace {

// Holds the image's bitmap, once it has one, and draws it unstretched.
class ImageWidget final : public QWidget {
 public:
  ImageWidget() { setAttribute(Qt::WA_TransparentForMouseEvents); }

  const QImage& picture() const { return picture_; }
  void makeWhitePicture(int width, int height) {
    // A new QImage of a given size holds uninitialised pixels, so it is filled before anything can
    // draw or read it.
    picture_ = QImage(width, height, QImage::Format_RGB32);
    picture_.fill(Qt::white);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!picture_.isNull()) QPainter(this).drawImage(0, 0, picture_);
  }

 private:
  QImage picture_;
};

// The cast holds because the constructor of Image attaches an ImageWidget as its view.
ImageWidget& imageWidgetOf(const View& view) { return static_cast<ImageWidget&>(*view.widget()); }

}  // namespace

// The position is not used; the call's effect is that the image has a picture afterwards, if it
// has a size.
void Canvas::MoveTo(int, int) { image_.ensurePicture(); }

Image::Image(AnsiString name, Container& parent)
    : Control(std::move(name), parent), canvas_(*this) {
  attach(std::make_unique<View>(new ImageWidget));
}

bool Image::hasPicture() const { return !imageWidgetOf(view()).picture().isNull(); }
int Image::pictureWidth() const { return imageWidgetOf(view()).picture().width(); }
int Image::pictureHeight() const { return imageWidgetOf(view()).picture().height(); }
// The colour as 0xRRGGBB: the mask drops the alpha byte, so white, 0xFFFFFFFF, comes back as
// 0xFFFFFF. Without a picture the result is 0, the same as for black. With one, x and y must lie
// inside it.
unsigned Image::pixel(int x, int y) const {
  const QImage& picture = imageWidgetOf(view()).picture();
  return picture.isNull() ? 0u : picture.pixel(x, y) & 0xFFFFFFu;
}

Canvas& Image::canvas() {
  ensurePicture();
  return canvas_;
}

void Image::ensurePicture() {
  // An existing picture is kept at the size it was made with, even if the control has been resized
  // since. With no area there is nothing to make, and a later call tries again.
  if (hasPicture() || width() <= 0 || height() <= 0) return;
  imageWidgetOf(view()).makeWhitePicture(width(), height());
}

}  // namespace platform
