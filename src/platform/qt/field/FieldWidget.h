// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QEvent>
#include <QWidget>
#include <memory>
#include <vector>

#include "Application.h"
#include "ServerField.h"
#include "WaylandField.h"

namespace platform {

class Container;
class Sprite;

// The widget of a panel. The labels and images in it are sprites it paints
// itself, in the order they were made, over its colour. Changes are caught up
// with once the handlers that made them are done: the field shows afresh
// where the ink of every sprite that moved or changed its look was and is
// now, so a motion step sends to the screen the band the letters' ink
// sweeps, not the whole field. On an X server the field has a window of its
// own there and the server draws it from the pictures it keeps: a step then
// sends only where each piece goes. On Wayland the compositor draws it from
// surfaces of the field's own, told where each piece goes. Elsewhere it
// repaints one rectangle around that band. Each draws in the screen's
// device pixels.
class FieldWidget final : public QWidget, private AfterHandlers {
 public:
  FieldWidget();
  ~FieldWidget() override;

  const QColor& color() const { return color_; }
  void setColor(const QColor& color);

  void add(Sprite& sprite);
  void remove(Sprite& sprite);
  // A sprite moved or its look changed.
  void changed();
  // Whether the Wayland compositor draws the field now, rather than Qt.
  bool drawnByCompositor() const { return compositor_ != nullptr; }

 protected:
  QPaintEngine* paintEngine() const override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void handlersDone() override { catchUp(); }
  void catchUp();
  // Brings the sprites inside the field up to their looks at the field's pixel ratio.
  void refreshSprites(qreal ratio);
  void show(const std::vector<QRect>& areas, qreal ratio);
  bool drawnByServer() const { return testAttribute(Qt::WA_PaintOnScreen); }
  // The server's drawing, once the field's window is there; null when it
  // cannot take the pictures, or not at the screen's pixel ratio.
  ServerField* server(qreal ratio);
  // The compositor's drawing, chosen afresh when the window comes to show
  // on another surface, at another pixel ratio or place; dropped before
  // the window's surface goes.
  void chooseCompositor();
  void dropCompositor();
  void placeCompositor(QEvent::Type type);
  // What the sprites inside the field show, bottom first; kept from one
  // drawing to the next so that a step allocates nothing.
  const std::vector<FieldPiece>& pieces();
  // Where the field must be painted afresh when the sprite moves away or changes.
  QRect areaOf(const Sprite& sprite) const;

  QColor color_;
  std::vector<Sprite*> sprites_;  // bottom first
  std::vector<FieldPiece> pieces_;
  std::vector<QRect> dirty_;  // where a catch-up shows the field afresh
  const bool serverWanted_ = ServerField::wanted();
  std::unique_ptr<ServerField> server_;
  bool serverTried_ = false;
  qreal triedRatio_ = 1;  // the pixel ratio the server's drawing was last chosen at
  const bool compositorWanted_ = WaylandField::wanted();
  std::unique_ptr<WaylandField> compositor_;
  QObject* watchedWindow_ = nullptr;  // the window whose showing chooses the compositor's drawing
  bool catchUpPending_ = false;
  // The screen holds parts drawn after a change it has not caught up with.
  bool paintedAhead_ = false;
};

// The field that draws the controls put in the container, or null when they
// have widgets of their own.
FieldWidget* fieldOf(const Container& container);

}  // namespace platform
