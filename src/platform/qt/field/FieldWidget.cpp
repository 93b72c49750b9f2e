// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "FieldWidget.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPlatformSurfaceEvent>
#include <QRegion>
#include <QWindow>
#include <algorithm>

#include "Sprite.h"
#include "Widgets.h"

namespace platform {

FieldWidget::FieldWidget() {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  if (serverWanted_) {
    // Qt would otherwise give every control of the window a window of the
    // server's own too, each made, mapped and flushed on its own; nothing of
    // the window lies over the field, so only the field needs one.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
  }
}

FieldWidget::~FieldWidget() {
  compositor_.reset();
  application().forget(*this);
}

void FieldWidget::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  for (Sprite* const sprite : sprites_) sprite->lookChanged_ = true;
  update();
}

void FieldWidget::add(Sprite& sprite) {
  sprites_.push_back(&sprite);
  changed();
}

void FieldWidget::remove(Sprite& sprite) {
  std::erase(sprites_, &sprite);
  update(sprite.shown_);
  update(sprite.bounds_);
}

// Within a handler, right after it, with no event of its own; otherwise
// from the event loop.
void FieldWidget::changed() {
  if (catchUpPending_) return;
  catchUpPending_ = true;
  if (application().handling()) {
    application().whenHandlersDone(*this);
    return;
  }
  QMetaObject::invokeMethod(
      this, [this] { catchUp(); }, Qt::QueuedConnection);
}

void FieldWidget::catchUp() {
  if (!catchUpPending_) return;
  catchUpPending_ = false;
  const qreal ratio = devicePixelRatioF();
  refreshSprites(ratio);
  std::vector<QRect>& dirty = dirty_;
  dirty.clear();
  if (paintedAhead_) dirty.push_back(rect());
  paintedAhead_ = false;
  for (Sprite* const sprite : sprites_) {
    const QRect area = areaOf(*sprite);
    const QRect swept = sprite->shownArea_ | area;
    if ((sprite->stale_ || sprite->bounds_ != sprite->shown_) && !swept.isEmpty()) {
      dirty.push_back(swept);
    }
    sprite->shown_ = sprite->bounds_;
    sprite->shownArea_ = area;
    sprite->stale_ = false;
  }
  show(dirty, ratio);
}

void FieldWidget::refreshSprites(qreal ratio) {
  for (Sprite* const sprite : sprites_) {
    if (!sprite->bounds_.intersects(rect())) continue;
    if (!sprite->lookChanged_ && sprite->refreshedSize_ == sprite->bounds_.size() &&
        sprite->refreshedRatio_ == ratio)
      continue;
    sprite->refresh(ratio);
    sprite->lookChanged_ = false;
    sprite->refreshedSize_ = sprite->bounds_.size();
    sprite->refreshedRatio_ = ratio;
  }
}

void FieldWidget::show(const std::vector<QRect>& areas, qreal ratio) {
  if (areas.empty() || !isVisible()) return;
  if (compositor_) {
    compositor_->show(color_, pieces());
    return;
  }
  if (ServerField* const server = this->server(ratio)) {
    server->draw(areas, color_, pieces());
    return;
  }
  // One rectangle: every separate one costs the paint, and the way to the
  // screen, far more than the few teal pixels between the letters.
  QRect around;
  for (const QRect& area : areas) around |= area;
  update(around);
}

// Chosen again should Qt ever give the field another window, or the window
// come to a screen of another pixel ratio; a change of hands paints the field whole.
ServerField* FieldWidget::server(qreal ratio) {
  if (!serverWanted_) return nullptr;
  if (serverTried_ && ratio == triedRatio_ && (!server_ || server_->drawsOn(*this, ratio))) {
    return server_.get();
  }
  serverTried_ = true;
  triedRatio_ = ratio;
  server_.reset();
  server_ = ServerField::attachTo(*this);
  if ((server_ != nullptr) != drawnByServer()) {
    setAttribute(Qt::WA_PaintOnScreen, server_ != nullptr);
    update();
  }
  return server_.get();
}

void FieldWidget::chooseCompositor() {
  const qreal ratio = devicePixelRatioF();
  if (compositor_ && compositor_->drawsOn(*this, ratio)) return;
  const bool wasDrawn = compositor_ != nullptr;
  compositor_.reset();
  compositor_ = WaylandField::attachTo(*this);
  if (compositor_) {
    refreshSprites(ratio);
    compositor_->show(color_, pieces());
  }
  if (wasDrawn || compositor_) update();
}

void FieldWidget::dropCompositor() {
  if (!compositor_) return;
  compositor_.reset();
  update();
}

// The window is there once the field shows, though it may have shown
// before; the field's own place in it, or its pixel ratio, can change after.
void FieldWidget::placeCompositor(QEvent::Type type) {
  if (type == QEvent::Hide) dropCompositor();
  if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize &&
      type != QEvent::ScreenChangeInternal)
    return;
  QWindow* const window = this->window()->windowHandle();
  if (window != nullptr && window != watchedWindow_) {
    if (watchedWindow_ != nullptr) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = window;
    window->installEventFilter(this);
  }
  if (window != nullptr && window->isExposed() && isVisible()) chooseCompositor();
}

// Qt makes the window a new surface each time it shows it again.
bool FieldWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != watchedWindow_) return false;
  switch (event->type()) {
    case QEvent::Expose:
      if (static_cast<const QWindow*>(watched)->isExposed()) chooseCompositor();
      break;
    case QEvent::Hide:
      dropCompositor();
      break;
    case QEvent::PlatformSurface:
      if (static_cast<const QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
          QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
        dropCompositor();
      break;
    case QEvent::Destroy:
      watchedWindow_ = nullptr;
      break;
    default:
      break;
  }
  return false;
}

const std::vector<FieldPiece>& FieldWidget::pieces() {
  pieces_.clear();
  for (const Sprite* const sprite : sprites_) {
    if (!sprite->bounds().intersects(rect())) continue;
    FieldPiece piece = sprite->piece();
    if (!piece.picture.isNull() && !piece.bounds.isEmpty()) pieces_.push_back(std::move(piece));
  }
  return pieces_;
}

// A sprite's picture covers what lies under it with its own background, so
// only one with nothing under it may be repainted where its ink is.
QRect FieldWidget::areaOf(const Sprite& sprite) const {
  if (!sprite.bounds_.intersects(rect())) return {};
  for (const Sprite* const under : sprites_) {
    if (under == &sprite) return sprite.marked() & rect();
    if (under->bounds_.intersects(sprite.bounds_)) break;
  }
  return sprite.bounds_ & rect();
}

QPaintEngine* FieldWidget::paintEngine() const {
  return drawnByServer() ? nullptr : QWidget::paintEngine();
}

// The pictures come at the new ratio once asked again; the server's drawing,
// or Qt's, is chosen on the way.
bool FieldWidget::event(QEvent* event) {
  if (event->type() == QEvent::ScreenChangeInternal) {
    server(devicePixelRatioF());
    update();
  }
  const bool handled = QWidget::event(event);
  if (compositorWanted_) placeCompositor(event->type());
  return handled;
}

void FieldWidget::paintEvent(QPaintEvent* event) {
  if (catchUpPending_) paintedAhead_ = true;
  const qreal ratio = devicePixelRatioF();
  refreshSprites(ratio);
  if (drawnByServer()) {
    const QRegion& region = event->region();
    if (ServerField* const server = this->server(ratio)) {
      server->draw({region.begin(), region.end()}, color_, pieces());
    }
    // One the server cannot draw has asked for a paint the usual way.
    return;
  }
  QPainter painter(this);
  const QRect area = event->rect();
  painter.fillRect(area, color_);
  // Under the compositor's field, which is told of the change.
  if (compositor_) {
    compositor_->show(color_, pieces());
    return;
  }
  for (const FieldPiece& piece : pieces()) {
    if (!piece.bounds.intersects(area)) continue;
    const QSizeF source = QSizeF(piece.bounds.size()) * piece.picture.devicePixelRatio();
    painter.drawImage(QRectF(piece.bounds), piece.picture, QRectF(QPointF(0, 0), source));
  }
}

FieldWidget* fieldOf(const Container& container) {
  return dynamic_cast<FieldWidget*>(containerWidgetOf(container));
}

}  // namespace platform
