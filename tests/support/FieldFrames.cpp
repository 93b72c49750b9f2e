// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "FieldFrames.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "QtFonts.h"
#include "Widgets.h"

void settleEvents() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

namespace {

bool viewableOnTheServer(xcb_connection_t* connection, const QWidget& widget) {
  const auto window = static_cast<xcb_window_t>(widget.winId());
  xcb_get_window_attributes_reply_t* const reply = xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), nullptr);
  const bool viewable = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(reply);
  return viewable;
}

// On a real X server a window holds what was drawn only while it is viewable,
// and the window manager decides when that begins; the Expose that follows
// may still be on its way. So a field seen for the first time is drawn once
// more, whole, once it is viewable. Later frames are what the game drew.
void waitUntilOnScreen(QWidget& field) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  const auto* const x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  static std::set<WId> seen;
  if (!seen.insert(field.winId()).second) return;
  const QDeadlineTimer deadline(5000);
  while (!viewableOnTheServer(x11->connection(), field) && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  field.repaint();
  settleEvents();
}

// A screen started by under-x.sh says at which pixel ratio it shows windows,
// and the X server draws the field there unless the player turned that off;
// a frame drawn at another ratio, or by Qt in its place, would prove nothing.
void expectDrawnAsTheScreenSays(const QWidget& field) {
  const QByteArray ratio = qgetenv("SCREEN_PIXEL_RATIO");
  if (ratio.isEmpty()) return;
  EXPECT_EQ(field.devicePixelRatioF(), ratio.toDouble()) << "the field's pixel ratio";
  const QByteArray off = qgetenv("BRELLIK_NO_SERVER_DRAWING");
  const bool byServer = off.isEmpty() || off == "0";
  EXPECT_EQ(field.testAttribute(Qt::WA_PaintOnScreen), byServer) << "the X server draws the field";
}

}  // namespace

QImage fieldOnScreen(const platform::Panel& panel) {
  settleEvents();
  QWidget& area = *platform::widgetOf(panel);
  waitUntilOnScreen(area);
  expectDrawnAsTheScreenSays(area);
  const QPoint at = area.mapTo(area.window(), QPoint(0, 0));
  return area.screen()
      ->grabWindow(area.window()->winId(), at.x(), at.y(), area.width(), area.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

namespace {

// In 64 bits, since a control may stand anywhere a 32-bit Left can say.
bool overlaps(const platform::Control& control, const QRect& field) {
  const std::int64_t left = control.left();
  const std::int64_t top = control.top();
  return left < field.width() && left + control.width() > 0 && top < field.height() &&
         top + control.height() > 0;
}

// Each of the bitmap's pixels covers the device pixels of its place on the field.
void drawBitmap(const platform::Image& image, QImage& frame) {
  const QRect field(QPoint(0, 0), frame.deviceIndependentSize().toSize());
  if (!overlaps(image, field)) return;
  const qreal ratio = frame.devicePixelRatio();
  const auto device = [ratio](int logical) {
    return static_cast<int>(std::floor(logical * ratio));
  };
  const int width = std::min(image.width(), image.pictureWidth());
  const int height = std::min(image.height(), image.pictureHeight());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const QPoint at(image.left() + x, image.top() + y);
      if (!field.contains(at)) continue;
      const QRgb pixel = 0xFF000000u | image.pixel(x, y);
      for (int dy = device(at.y()); dy < device(at.y() + 1); ++dy) {
        for (int dx = device(at.x()); dx < device(at.x() + 1); ++dx) frame.setPixel(dx, dy, pixel);
      }
    }
  }
}

}  // namespace

// At the field's pixel ratio, in device pixels, as the screen holds it.
QImage PlainField::draw(const platform::Panel& panel,
                        const std::vector<const platform::Label*>& labels,
                        const std::vector<const platform::Image*>& images) {
  const qreal ratio = platform::widgetOf(panel)->devicePixelRatioF();
  const QRect field(0, 0, panel.width(), panel.height());
  QImage frame(QSizeF(field.size() * ratio).toSize(), QImage::Format_RGB32);
  frame.setDevicePixelRatio(ratio);
  frame.fill(platform::toQColor(panel.color()));
  QPainter painter(&frame);
  for (const platform::Label* const label : labels) {
    if (!overlaps(*label, field)) continue;
    painter.drawPixmap(
        label->left(), label->top(),
        pictures_.try_emplace(label, platform::LabelPicture::Source::FreshDrawing)
            .first->second.of(*label, QSize(label->width(), label->height()), ratio));
  }
  painter.end();
  for (const platform::Image* const image : images) drawBitmap(*image, frame);
  return frame;
}

std::string frameDifference(const QImage& shown, const QImage& plain) {
  if (shown == plain) return {};
  if (shown.size() != plain.size()) {
    return "the frames differ in size: " + std::to_string(shown.width()) + " x " +
           std::to_string(shown.height()) + " shown, " + std::to_string(plain.width()) + " x " +
           std::to_string(plain.height()) + " drawn";
  }
  int differing = 0;
  QPoint first;
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      if (shown.pixel(x, y) == plain.pixel(x, y)) continue;
      if (differing++ == 0) first = QPoint(x, y);
    }
  }
  return std::to_string(differing) + " pixels differ, the first at " + std::to_string(first.x()) +
         ", " + std::to_string(first.y());
}
