// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "Image.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "FieldWidget.h"
#include "Sprite.h"
#include "View.h"

namespace platform {
namespace {

// The bitmap, once the image has one, drawn unstretched within the image's bounds.
class Bitmap {
 public:
  const QImage& picture() const { return picture_; }
  void makeWhite(int width, int height) {
    picture_ = QImage(width, height, QImage::Format_RGB32);
    picture_.fill(Qt::white);
  }
  void paint(QPainter& painter, const QRect& bounds) const {
    if (picture_.isNull()) return;
    const QRect shown = QRect(QPoint(0, 0), bounds.size()) & picture_.rect();
    painter.drawImage(bounds.topLeft(), picture_, shown);
  }

 private:
  QImage picture_;
};

// An image with a widget of its own, for one that sits in a form.
class ImageWidget final : public QWidget, public Bitmap {
 public:
  ImageWidget() { setAttribute(Qt::WA_TransparentForMouseEvents); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paint(painter, rect());
  }
};

// An image its field draws, such as the marker under the letter to type.
class ImageSprite final : public Sprite, public Bitmap {
 public:
  using Sprite::Sprite;
  FieldPiece piece() const override { return {picture(), marked()}; }
  QRect marked() const override {
    return QRect(bounds().topLeft(), bounds().size().boundedTo(picture().size()));
  }
};

std::unique_ptr<View> viewIn(const Container& parent) {
  if (FieldWidget* const field = fieldOf(parent)) return std::make_unique<ImageSprite>(*field);
  return std::make_unique<View>(new ImageWidget);
}

Bitmap& bitmapOf(View& view) {
  if (auto* const widget = dynamic_cast<ImageWidget*>(view.widget())) return *widget;
  return dynamic_cast<ImageSprite&>(view);
}

}  // namespace

void Canvas::MoveTo(int, int) { image_.ensurePicture(); }

Image::Image(AnsiString name, Container& parent)
    : Control(std::move(name), parent), canvas_(*this) {
  attach(viewIn(parent));
}

bool Image::hasPicture() const { return !bitmapOf(view()).picture().isNull(); }
int Image::pictureWidth() const { return bitmapOf(view()).picture().width(); }
int Image::pictureHeight() const { return bitmapOf(view()).picture().height(); }
unsigned Image::pixel(int x, int y) const {
  const QImage& picture = bitmapOf(view()).picture();
  return picture.isNull() ? 0u : picture.pixel(x, y) & 0xFFFFFFu;
}

Canvas& Image::canvas() {
  ensurePicture();
  return canvas_;
}

void Image::ensurePicture() {
  if (hasPicture() || width() <= 0 || height() <= 0) return;
  bitmapOf(view()).makeWhite(width(), height());
  view().invalidate();
}

}  // namespace platform
