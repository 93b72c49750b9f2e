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
#include <QWindow>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>

#include "FieldWidget.h"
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

// A compositor shows a window once it has told the client how to, and only
// then does the field know the surface it goes over.
void waitUntilExposed(const QWindow& window) {
  const QDeadlineTimer deadline(5000);
  while (!window.isExposed() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
}

// On a real X server a window holds what was drawn only while it is viewable,
// and the window manager decides when that begins; the Expose that follows
// may still be on its way. So a field seen for the first time, or shown
// again, is drawn once more, whole, once it is viewable. Later frames are
// what the game drew.
void waitUntilOnScreen(QWidget& field) {
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    waitUntilExposed(*field.window()->windowHandle());
    return;
  }
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  const auto* const x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  static std::set<WId> seen;
  const bool first = seen.insert(field.winId()).second;
  if (!first && viewableOnTheServer(x11->connection(), field)) return;
  const QDeadlineTimer deadline(5000);
  while (!viewableOnTheServer(x11->connection(), field) && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  field.repaint();
  settleEvents();
}

bool onWayland() { return QGuiApplication::platformName() == QLatin1String("wayland"); }

// A screen started by under-x.sh or on-weston.sh says at which pixel ratio it
// shows windows, and the X server or the compositor draws the field there
// unless the player turned that off; a frame drawn at another ratio, or by
// Qt in its place, would prove nothing.
void expectDrawnAsTheScreenSays(const QWidget& field) {
  const QByteArray ratio = qgetenv("SCREEN_PIXEL_RATIO");
  if (ratio.isEmpty()) return;
  EXPECT_EQ(field.devicePixelRatioF(), ratio.toDouble()) << "the field's pixel ratio";
  const QByteArray off = qgetenv("BRELLIK_NO_SERVER_DRAWING");
  const bool byDisplay = off.isEmpty() || off == "0";
  if (onWayland()) {
    EXPECT_EQ(dynamic_cast<const platform::FieldWidget&>(field).drawnByCompositor(), byDisplay)
        << "the compositor draws the field";
  } else {
    EXPECT_EQ(field.testAttribute(Qt::WA_PaintOnScreen), byDisplay)
        << "the X server draws the field";
  }
}

// What the window holds where the panel is, as it would go to the screen, in
// device pixels.
QImage fieldInTheWindow(QWidget& area) {
  const QPoint at = area.mapTo(area.window(), QPoint(0, 0));
  return area.screen()
      ->grabWindow(area.window()->winId(), at.x(), at.y(), area.width(), area.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// All that weston shows, as its output window on the X server it runs in holds it.
QImage westonOutput() {
  static xcb_connection_t* const x = xcb_connect(nullptr, nullptr);
  const auto window =
      static_cast<xcb_window_t>(qEnvironmentVariableIntValue("WESTON_OUTPUT_WINDOW"));
  xcb_get_geometry_reply_t* const geometry =
      xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr);
  if (geometry == nullptr) return {};
  QImage output(geometry->width, geometry->height, QImage::Format_RGB32);
  std::free(geometry);
  xcb_get_image_reply_t* const image =
      xcb_get_image_reply(x,
                          xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                        static_cast<std::uint16_t>(output.width()),
                                        static_cast<std::uint16_t>(output.height()), ~0u),
                          nullptr);
  if (image == nullptr) return {};
  const auto* const pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
  for (int y = 0; y < output.height(); ++y) {
    auto* const row = reinterpret_cast<std::uint32_t*>(output.scanLine(y));
    for (int x0 = 0; x0 < output.width(); ++x0)
      row[x0] = 0xFF000000u | pixels[static_cast<std::size_t>(y) * output.width() + x0];
  }
  std::free(image);
  return output;
}

// Where the field's top row stands in weston's output: a run of its colour
// as wide as the field, with none of it just above or to the left. The
// window stands wherever weston put it, so the field is found afresh each time.
std::optional<QPoint> topLeftOf(const QImage& output, QRgb colour, int width) {
  const auto is = [&](int x, int y) {
    return reinterpret_cast<const QRgb*>(output.constScanLine(y))[x] == colour;
  };
  for (int y = 0; y < output.height(); ++y) {
    for (int x = 0; x + width <= output.width(); ++x) {
      if (!is(x, y) || (x > 0 && is(x - 1, y)) || (y > 0 && is(x, y - 1))) continue;
      int run = 1;
      while (run < width && is(x + run, y)) ++run;
      if (run == width) return QPoint(x, y);
    }
  }
  return std::nullopt;
}

// The field's colour just right of the field or just below it: the window
// shows the field at another place too, as where the compositor's field is
// not placed over the one Qt paints under it.
bool spillsOver(const QImage& output, const QRect& field, QRgb colour) {
  for (int y = field.top(); y <= field.bottom() + 1 && y < output.height(); ++y) {
    if (field.right() + 1 < output.width() && output.pixel(field.right() + 1, y) == colour)
      return true;
  }
  for (int x = field.left(); x <= field.right() && field.bottom() + 1 < output.height(); ++x) {
    if (output.pixel(x, field.bottom() + 1) == colour) return true;
  }
  return false;
}

// Null where the field is nowhere to be seen, or seen spilling over its edges.
QImage fieldInWestonsOutput(const platform::Panel& panel, QSize device) {
  const QImage output = westonOutput();
  const QRgb colour = 0xFF000000u | platform::toQColor(panel.color()).rgb();
  const std::optional<QPoint> at = topLeftOf(output, colour, device.width());
  if (!at || spillsOver(output, QRect(*at, device), colour)) return {};
  return output.copy(QRect(*at, device));
}

}  // namespace

std::string differenceOnScreen(const platform::Panel& panel, const QImage& plain) {
  settleEvents();
  QWidget& area = *platform::widgetOf(panel);
  waitUntilOnScreen(area);
  expectDrawnAsTheScreenSays(area);
  if (!onWayland() || qEnvironmentVariableIsEmpty("WESTON_OUTPUT_WINDOW"))
    return frameDifference(fieldInTheWindow(area), plain);
  // weston draws the pointer into its output, wherever it stands.
  area.window()->setCursor(Qt::BlankCursor);
  const QDeadlineTimer deadline(5000);
  for (;;) {
    const std::string difference =
        frameDifference(fieldInWestonsOutput(panel, plain.size()), plain);
    if (difference.empty() || deadline.hasExpired()) return difference;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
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
  if (shown.isNull()) return "the field is nowhere on the screen, or not there alone";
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
