// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ServerField.h"

class QWidget;
struct wl_buffer;
struct wl_surface;
struct wl_subsurface;
struct wp_viewport;

namespace platform {

// The field drawn by the Wayland compositor. The field is a surface of its
// own over the window's, and each piece a surface over it showing that
// picture's buffer, which goes to the compositor once; a motion step only
// tells the compositor where each piece now stands and how much of it shows,
// and waits for nothing. Qt's window below is painted only where the field's
// look as a whole changes.
class WaylandField {
 public:
  // Whether the display is a Wayland compositor and the player has not
  // turned drawing by the display off.
  static bool wanted();
  // Null when the compositor lacks what the field needs, the window has no
  // surface yet, or the pixel ratio is not a whole number; the widget must
  // then paint the usual way.
  static std::unique_ptr<WaylandField> attachTo(const QWidget& field);
  ~WaylandField();
  WaylandField(const WaylandField&) = delete;
  WaylandField& operator=(const WaylandField&) = delete;

  // Whether it still draws the widget as it stands: over the same surface of
  // the window, at the same place and size, at the same pixel ratio.
  bool drawsOn(const QWidget& field, qreal ratio) const;
  // Shows the field in that colour with these pieces, bottom first, telling
  // the compositor only what changed since the last time.
  void show(const QColor& background, const std::vector<FieldPiece>& pieces);

 private:
  struct Connection;
  // A surface over the field's that shows one piece.
  struct Child {
    wl_surface* surface = nullptr;
    wl_subsurface* subsurface = nullptr;
    wp_viewport* viewport = nullptr;
    qint64 picture = 0;  // the cache key of the picture attached, 0 for none
    QPoint at;           // where what shows of it stands in the field
    QRect crop;          // the part of the picture shown, in the field's own pixels
  };
  struct Placement {
    wl_surface* window;
    QPoint offset;  // of the field in the window's surface
    QSize size;
    int scale;
  };
  WaylandField(std::unique_ptr<Connection> connection, const Placement& placement);
  static Placement placementOf(const QWidget& field, int scale);
  void fillBackground(const QColor& background);
  void showPiece(Child& child, const FieldPiece& piece);
  void hidePiece(Child& child);
  Child makeChild();
  wl_buffer* bufferOf(const QImage& picture);
  wl_buffer* makeBuffer(const QImage& pixels) const;
  void forgetUnshown();

  std::unique_ptr<Connection> connection_;
  Placement placement_;
  wl_surface* surface_ = nullptr;
  wl_subsurface* subsurface_ = nullptr;
  wl_buffer* background_ = nullptr;
  QColor backgroundColor_;
  std::vector<Child> children_;                    // bottom first
  std::unordered_map<qint64, wl_buffer*> stored_;  // by the picture's cache key
};

}  // namespace platform
