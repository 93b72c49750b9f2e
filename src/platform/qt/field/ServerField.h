// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class QWidget;
struct xcb_rectangle_t;

namespace platform {

// A picture the field shows, cut to where it stands. The bounds are in the
// field's own pixels; the picture holds them at its pixel ratio.
struct FieldPiece {
  QImage picture;
  QRect bounds;
};

// A picture at the given whole number of device pixels to each of its own,
// as 32-bit pixels that the display holds: a bitmap of the field's own
// pixels comes enlarged, each pixel a square of the device's.
QImage devicePicture(const QImage& picture, int scale);

// The field drawn by the X server itself. Each picture goes to the server
// once and stays there as a pixmap, so a motion step costs a few copy
// requests of some dozen bytes, not the band of pixels the letters sweep,
// and nothing comes back that the game must wait for. It draws in the
// window's device pixels, a whole number of them to each of the field's own.
class ServerField {
 public:
  // Whether the display is an X server, so the field should have a window of
  // its own there, and the player has not turned the server's drawing off;
  // ask before that window is made.
  static bool wanted();
  // Null when the widget's window does not take pixels the way the pictures
  // hold them, or its pixel ratio is not a whole number (serverDrawingScale
  // decides); the widget must then paint the usual way.
  static std::unique_ptr<ServerField> attachTo(const QWidget& field);
  ~ServerField();
  // Whether it still draws the widget as it stands: the same window, at the same pixel ratio.
  bool drawsOn(const QWidget& field, qreal ratio) const;
  ServerField(const ServerField&) = delete;
  ServerField& operator=(const ServerField&) = delete;

  // Draws the areas afresh: the background, then the pieces, bottom first.
  // Areas may overlap; what lies in two is drawn the same twice.
  void draw(const std::vector<QRect>& areas, const QColor& background,
            const std::vector<FieldPiece>& pieces);

 private:
  struct Connection;
  struct Stored {
    std::uint32_t pixmap = 0;
    std::uint64_t lastUse = 0;
  };
  ServerField(std::unique_ptr<Connection> connection, std::uint32_t window, int scale);
  QRect onDevice(const QRect& own) const;
  void fillBare(const std::vector<QRect>& areas, const QColor& background,
                const std::vector<FieldPiece>& pieces);
  std::uint32_t pixmapOf(const QImage& source);
  void sendPixels(std::uint32_t pixmap, const QImage& pixels);
  void forgetOldest();

  std::unique_ptr<Connection> connection_;
  std::uint32_t window_;
  int scale_;                                  // device pixels to each of the field's own, across
  std::uint32_t context_;                      // the graphics context every request uses
  std::unordered_map<qint64, Stored> stored_;  // by the picture's cache key
  std::uint64_t drawings_ = 0;
  // Kept from one drawing to the next so that a step allocates nothing.
  std::vector<QRect> uncovered_;
  std::vector<QRect> cutScratch_;
  std::vector<xcb_rectangle_t> bare_;
};

}  // namespace platform
