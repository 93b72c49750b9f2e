// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "WaylandField.h"

#include <qpa/qplatformnativeinterface.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QGuiApplication>
#include <QSysInfo>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "ServerDrawing.h"
#include "viewporter-client.h"

namespace platform {
namespace {

// Enough for the letters and looks of a few passes of a text; beyond it the
// buffers no piece shows go.
constexpr std::size_t kStoredPictures = 48;

QPlatformNativeInterface* nativeInterface() { return QGuiApplication::platformNativeInterface(); }

wl_display* qtDisplay() {
  QPlatformNativeInterface* const native = nativeInterface();
  return native != nullptr
             ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
             : nullptr;
}

wl_surface* surfaceOf(const QWidget& field) {
  QWindow* const window = field.window()->windowHandle();
  QPlatformNativeInterface* const native = nativeInterface();
  if (window == nullptr || native == nullptr) return nullptr;
  return static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
}

// A region of nothing, or of the whole surface, set and let go at once.
wl_region* regionOf(wl_compositor* compositor, QSize size) {
  wl_region* const region = wl_compositor_create_region(compositor);
  if (!size.isEmpty()) wl_region_add(region, 0, 0, size.width(), size.height());
  return region;
}

void setInputRegion(wl_compositor* compositor, wl_surface* surface) {
  wl_region* const none = regionOf(compositor, {});
  wl_surface_set_input_region(surface, none);
  wl_region_destroy(none);
}

struct FileDescriptor {
  int fd;
  explicit FileDescriptor(int opened) : fd(opened) {}
  ~FileDescriptor() {
    if (fd >= 0) close(fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
};

void attachWhole(wl_surface* surface, wl_buffer* buffer) {
  wl_surface_attach(surface, buffer, 0, 0);
  wl_surface_damage_buffer(surface, 0, 0, INT_MAX, INT_MAX);
}

}  // namespace

// Our proxies, all on a queue of our own so that Qt's threads never
// dispatch them, and the globals they come from.
struct WaylandField::Connection {
  wl_display* display = nullptr;
  wl_event_queue* queue = nullptr;
  wl_registry* registry = nullptr;
  wl_compositor* compositor = nullptr;
  wl_subcompositor* subcompositor = nullptr;
  wl_shm* shm = nullptr;
  wp_viewporter* viewporter = nullptr;

  explicit Connection(wl_display* qt) : display(qt), queue(wl_display_create_queue(qt)) {
    auto* const wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(registry, &kListener, this);
    wl_display_roundtrip_queue(display, queue);
  }
  ~Connection() {
    if (viewporter != nullptr) wp_viewporter_destroy(viewporter);
    if (shm != nullptr) wl_shm_destroy(shm);
    if (subcompositor != nullptr) wl_subcompositor_destroy(subcompositor);
    if (compositor != nullptr) wl_compositor_destroy(compositor);
    wl_registry_destroy(registry);
    wl_display_flush(display);
    wl_event_queue_destroy(queue);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool complete() const {
    return compositor != nullptr && subcompositor != nullptr && shm != nullptr &&
           viewporter != nullptr;
  }

  // damage_buffer came with the compositor's fourth version.
  static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version) {
    auto& self = *static_cast<Connection*>(data);
    const std::string_view named(interface);
    if (named == wl_compositor_interface.name && version >= 4) {
      self.compositor = static_cast<wl_compositor*>(
          wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    } else if (named == wl_subcompositor_interface.name) {
      self.subcompositor = static_cast<wl_subcompositor*>(
          wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
    } else if (named == wl_shm_interface.name) {
      self.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (named == wp_viewporter_interface.name) {
      self.viewporter = static_cast<wp_viewporter*>(
          wl_registry_bind(registry, name, &wp_viewporter_interface, 1));
    }
  }
  static void globalRemoved(void*, wl_registry*, std::uint32_t) {}
  static constexpr wl_registry_listener kListener{global, globalRemoved};
};

bool WaylandField::wanted() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
         !serverDrawingTurnedOff(std::getenv("BRELLIK_NO_SERVER_DRAWING"));
}

// The pictures' 32-bit pixels are the compositor's XRGB8888 only in this byte order.
std::unique_ptr<WaylandField> WaylandField::attachTo(const QWidget& field) {
  const int scale = wholeScaleOf(field.devicePixelRatioF());
  wl_display* const display = qtDisplay();
  const Placement placement = placementOf(field, scale);
  if (scale == 0 || display == nullptr || placement.window == nullptr || placement.size.isEmpty() ||
      QSysInfo::ByteOrder != QSysInfo::LittleEndian)
    return nullptr;
  auto connection = std::make_unique<Connection>(display);
  if (!connection->complete()) return nullptr;
  return std::unique_ptr<WaylandField>(new WaylandField(std::move(connection), placement));
}

// Qt draws its own decorations inside the window's surface where the
// compositor draws none, so the field lies the frame's margin further in.
WaylandField::Placement WaylandField::placementOf(const QWidget& field, int scale) {
  const QWindow* const window = field.window()->windowHandle();
  const QMargins frame = window != nullptr ? window->frameMargins() : QMargins();
  return {surfaceOf(field),
          field.mapTo(field.window(), QPoint(0, 0)) + QPoint(frame.left(), frame.top()),
          field.size(), scale};
}

// Desynchronised, so that its commits show at once whatever Qt's surface
// does; the pointer falls through it to Qt's.
WaylandField::WaylandField(std::unique_ptr<Connection> connection, const Placement& placement)
    : connection_(std::move(connection)), placement_(placement) {
  surface_ = wl_compositor_create_surface(connection_->compositor);
  subsurface_ =
      wl_subcompositor_get_subsurface(connection_->subcompositor, surface_, placement_.window);
  wl_subsurface_set_position(subsurface_, placement_.offset.x(), placement_.offset.y());
  wl_subsurface_set_desync(subsurface_);
  wl_surface_set_buffer_scale(surface_, placement_.scale);
  setInputRegion(connection_->compositor, surface_);
  wl_region* const whole = regionOf(connection_->compositor, placement_.size);
  wl_surface_set_opaque_region(surface_, whole);
  wl_region_destroy(whole);
}

// Children before the field's surface, surfaces before the buffers they
// show; nothing once Qt's connection is gone.
WaylandField::~WaylandField() {
  if (qtDisplay() != connection_->display) {
    static_cast<void>(connection_.release());  // went with Qt's connection
    return;
  }
  for (Child& child : children_) {
    wp_viewport_destroy(child.viewport);
    wl_subsurface_destroy(child.subsurface);
    wl_surface_destroy(child.surface);
  }
  wl_subsurface_destroy(subsurface_);
  wl_surface_destroy(surface_);
  if (background_ != nullptr) wl_buffer_destroy(background_);
  for (const auto& [key, buffer] : stored_) wl_buffer_destroy(buffer);
}

bool WaylandField::drawsOn(const QWidget& field, qreal ratio) const {
  const Placement now = placementOf(field, wholeScaleOf(ratio));
  return now.window == placement_.window && now.offset == placement_.offset &&
         now.size == placement_.size && now.scale == placement_.scale;
}

// The pieces' surfaces keep what they were told and take it all at the
// field's one commit, so the compositor never shows half a step.
void WaylandField::show(const QColor& background, const std::vector<FieldPiece>& pieces) {
  wl_display_dispatch_queue_pending(connection_->display, connection_->queue);
  if (background != backgroundColor_ || background_ == nullptr) fillBackground(background);
  while (children_.size() < pieces.size()) children_.push_back(makeChild());
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (i < pieces.size()) {
      showPiece(children_[i], pieces[i]);
    } else {
      hidePiece(children_[i]);
    }
  }
  wl_surface_commit(surface_);
  wl_display_flush(connection_->display);
  if (stored_.size() > kStoredPictures) forgetUnshown();
}

// The buffer it replaces is let go once the field's commit has taken this one.
void WaylandField::fillBackground(const QColor& background) {
  QImage pixels(placement_.size * placement_.scale, QImage::Format_RGB32);
  pixels.fill(background);
  wl_buffer* const previous = background_;
  background_ = makeBuffer(pixels);
  backgroundColor_ = background;
  attachWhole(surface_, background_);
  wl_surface_commit(surface_);
  if (previous != nullptr) wl_buffer_destroy(previous);
}

// A new sub-surface goes above its siblings, so the children stand in the
// order they were made, as the pieces do.
WaylandField::Child WaylandField::makeChild() {
  Child child;
  child.surface = wl_compositor_create_surface(connection_->compositor);
  child.subsurface =
      wl_subcompositor_get_subsurface(connection_->subcompositor, child.surface, surface_);
  child.viewport = wp_viewporter_get_viewport(connection_->viewporter, child.surface);
  wl_surface_set_buffer_scale(child.surface, placement_.scale);
  setInputRegion(connection_->compositor, child.surface);
  return child;
}

// Cut to the field, as a letter enters at the right edge and leaves at the
// left; the position counts from the top left of what shows.
void WaylandField::showPiece(Child& child, const FieldPiece& piece) {
  const QRect inside = piece.bounds & QRect(QPoint(0, 0), placement_.size);
  const QRect crop = (inside.translated(-piece.bounds.topLeft())) &
                     QRect(QPoint(0, 0), piece.picture.deviceIndependentSize().toSize());
  if (crop.isEmpty()) {
    hidePiece(child);
    return;
  }
  const qint64 picture = piece.picture.cacheKey();
  const QPoint at = piece.bounds.topLeft() + crop.topLeft();
  if (picture == child.picture && at == child.at && crop == child.crop) return;
  if (at != child.at || child.picture == 0)
    wl_subsurface_set_position(child.subsurface, at.x(), at.y());
  // A position is the field's to apply; only a new buffer or crop is the
  // piece's own, which its commit hands on to the field's.
  if (picture != child.picture || crop != child.crop) {
    if (picture != child.picture) attachWhole(child.surface, bufferOf(piece.picture));
    wp_viewport_set_source(child.viewport, wl_fixed_from_int(crop.x()), wl_fixed_from_int(crop.y()),
                           wl_fixed_from_int(crop.width()), wl_fixed_from_int(crop.height()));
    wp_viewport_set_destination(child.viewport, crop.width(), crop.height());
    wl_surface_commit(child.surface);
  }
  child.picture = picture;
  child.at = at;
  child.crop = crop;
}

void WaylandField::hidePiece(Child& child) {
  if (child.picture == 0) return;
  wl_surface_attach(child.surface, nullptr, 0, 0);
  wl_surface_commit(child.surface);
  child.picture = 0;
  child.at = {};
  child.crop = {};
}

wl_buffer* WaylandField::bufferOf(const QImage& picture) {
  const auto known = stored_.find(picture.cacheKey());
  if (known != stored_.end()) return known->second;
  wl_buffer* const buffer = makeBuffer(devicePicture(picture, placement_.scale));
  if (buffer != nullptr) stored_.emplace(picture.cacheKey(), buffer);
  return buffer;
}

// The pixels go to the compositor once, in memory it maps itself; ours goes
// as soon as they are written. Null where no memory can be had: the piece
// then shows nothing.
wl_buffer* WaylandField::makeBuffer(const QImage& pixels) const {
  const int stride = pixels.width() * 4;
  const auto bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(pixels.height());
  const FileDescriptor file(memfd_create("brellik-field", MFD_CLOEXEC));
  if (file.fd < 0 || ftruncate(file.fd, static_cast<off_t>(bytes)) != 0) return nullptr;
  void* const memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file.fd, 0);
  if (memory == MAP_FAILED) return nullptr;
  for (int row = 0; row < pixels.height(); ++row) {
    std::memcpy(static_cast<char*>(memory) + static_cast<std::size_t>(row) * stride,
                pixels.constScanLine(row), static_cast<std::size_t>(stride));
  }
  munmap(memory, bytes);
  wl_shm_pool* const pool = wl_shm_create_pool(connection_->shm, file.fd, static_cast<int>(bytes));
  wl_buffer* const buffer = wl_shm_pool_create_buffer(pool, 0, pixels.width(), pixels.height(),
                                                      stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  return buffer;
}

// Never a buffer a piece's surface shows.
void WaylandField::forgetUnshown() {
  for (auto entry = stored_.begin(); entry != stored_.end();) {
    const bool shown = std::any_of(children_.begin(), children_.end(), [&](const Child& child) {
      return child.picture == entry->first;
    });
    if (shown) {
      ++entry;
      continue;
    }
    wl_buffer_destroy(entry->second);
    entry = stored_.erase(entry);
  }
}

}  // namespace platform
