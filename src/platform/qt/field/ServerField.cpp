// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "ServerField.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ServerDrawing.h"

namespace platform {
namespace {

// Enough for the letters and looks of a few passes of a text; the oldest
// goes once more are kept.
constexpr std::size_t kStoredPictures = 48;

// xcb hands replies out as malloc'ed blocks that the caller must release with free, so a plain
// delete would be wrong here.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// Null where Qt runs on a platform other than X11, as the native interface is null there.
xcb_connection_t* qtConnection() {
  const auto* const x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// Searches each depth of each screen, since a window names its visual by id alone. The result
// points into the connection's own setup data: it must not be freed and lasts as long as the
// connection.
const xcb_visualtype_t* visualNamed(xcb_connection_t* connection, xcb_visualid_t id) {
  for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem;
       xcb_screen_next(&screens)) {
    for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem;
         xcb_depth_next(&depths)) {
      for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
           xcb_visualtype_next(&visuals)) {
        if (visuals.data->visual_id == id) return visuals.data;
      }
    }
  }
  return nullptr;
}

// What the server and the window say, as plain values for serverDrawingScale.
ImageByteOrder byteOrderOf(const xcb_setup_t& setup) {
  return setup.image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST ? ImageByteOrder::kLowByteFirst
                                                             : ImageByteOrder::kHighByteFirst;
}

std::vector<PixmapFormat> formatsOf(const xcb_setup_t& setup) {
  std::vector<PixmapFormat> formats;
  for (auto format = xcb_setup_pixmap_formats_iterator(&setup); format.rem;
       xcb_format_next(&format))
    formats.push_back({format.data->depth, format.data->bits_per_pixel, format.data->scanline_pad});
  return formats;
}

// Waits for the server's answer. Where the reply fails or the id is not found, the default visual
// comes back, whose trueColour is false, so that serverDrawingScale answers 0.
WindowVisual visualOf(xcb_connection_t* connection, xcb_window_t window) {
  const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), nullptr));
  const xcb_visualtype_t* const visual =
      attributes ? visualNamed(connection, attributes->visual) : nullptr;
  if (visual == nullptr) return {};
  return {visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR, visual->red_mask, visual->green_mask,
          visual->blue_mask};
}

std::uint32_t pixelOf(const QColor& color) { return color.rgb() & 0xFFFFFFu; }

const char* noServerDrawing() { return std::getenv("BRELLIK_NO_SERVER_DRAWING"); }

xcb_rectangle_t toXcb(const QRect& rect) {
  return {static_cast<std::int16_t>(rect.x()), static_cast<std::int16_t>(rect.y()),
          static_cast<std::uint16_t>(rect.width()), static_cast<std::uint16_t>(rect.height())};
}

// Takes cut away from the rectangles, each leaving up to four: the bands above
// and below the cut, and the pieces left and right of it between them. The
// lists are kept from step to step, so a step allocates nothing.
void cutAway(const QRect& cut, std::vector<QRect>& rects, std::vector<QRect>& left) {
  left.clear();
  for (const QRect& rect : rects) {
    const QRect common = rect & cut;
    if (common.isEmpty()) {
      left.push_back(rect);
      continue;
    }
    // QRect's right and bottom are the last pixels inside, hence the steps of one. Cutting columns
    // 2 to 5, rows 3 to 7 out of a 10 by 10 rectangle at the origin leaves rows 0 to 2 and 8 to 9
    // at full width, then columns 0 to 1 and 6 to 9 of rows 3 to 7: 80 pixels, none twice.
    if (rect.top() < common.top())
      left.emplace_back(QPoint(rect.left(), rect.top()), QPoint(rect.right(), common.top() - 1));
    if (common.bottom() < rect.bottom())
      left.emplace_back(QPoint(rect.left(), common.bottom() + 1), rect.bottomRight());
    if (rect.left() < common.left())
      left.emplace_back(QPoint(rect.left(), common.top()),
                        QPoint(common.left() - 1, common.bottom()));
    if (common.right() < rect.right())
      left.emplace_back(QPoint(common.right() + 1, common.top()),
                        QPoint(rect.right(), common.bottom()));
  }
  // Swapping hands the result back and leaves the old list's storage for the next cut.
  rects.swap(left);
}

}  // namespace

// The picture at scale device pixels to each of its own. At scale 2, a picture of 200 by 80 pixels
// with ratio 2 measures 100 by 40 and is kept as it is; one of 100 by 40 with ratio 1 is enlarged
// to 200 by 80 by repeating pixels, without blending. RGB32 gives the four bytes a pixel that
// sendPixels puts on the wire.
QImage devicePicture(const QImage& picture, int scale) {
  const QSize device = picture.deviceIndependentSize().toSize() * scale;
  const QImage pixels = picture.size() == device
                            ? picture
                            : picture.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return pixels.convertToFormat(QImage::Format_RGB32);
}

struct ServerField::Connection {
  xcb_connection_t* xcb;
  std::uint8_t depth;
  std::size_t maxRequestBytes;
};

bool ServerField::wanted() {
  return QGuiApplication::platformName() == QLatin1String("xcb") &&
         !serverDrawingTurnedOff(noServerDrawing());
}

std::unique_ptr<ServerField> ServerField::attachTo(const QWidget& field) {
  xcb_connection_t* const xcb = qtConnection();
  // The attribute is tested before winId, which would otherwise give the widget a native window as
  // a side effect.
  if (xcb == nullptr || !field.testAttribute(Qt::WA_NativeWindow)) return nullptr;
  const auto window = static_cast<xcb_window_t>(field.winId());
  const ReplyPtr<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(xcb, xcb_get_geometry(xcb, window), nullptr));
  if (!geometry) return nullptr;
  const xcb_setup_t& setup = *xcb_get_setup(xcb);
  // Held in a local because the setup passed to serverDrawingScale only views it through a span.
  const std::vector<PixmapFormat> formats = formatsOf(setup);
  const int scale =
      serverDrawingScale({field.devicePixelRatioF(), geometry->depth, formats,
                          visualOf(xcb, window), byteOrderOf(setup), noServerDrawing()});
  if (scale == 0) return nullptr;
  // xcb counts the request limit in units of four bytes, so 65535 units become 262140 bytes.
  auto connection = std::make_unique<Connection>(
      Connection{xcb, geometry->depth, std::size_t{xcb_get_maximum_request_length(xcb)} * 4});
  return std::unique_ptr<ServerField>(new ServerField(std::move(connection), window, scale));
}

// No exposures: a copy never reads from a window, only from pixmaps that are whole.
ServerField::ServerField(std::unique_ptr<Connection> connection, std::uint32_t window, int scale)
    : connection_(std::move(connection)),
      window_(window),
      scale_(scale),
      context_(xcb_generate_id(connection_->xcb)) {
  // With exposures left on, the server would answer each copy from a pixmap with an event.
  const std::uint32_t values[] = {0};
  xcb_create_gc(connection_->xcb, context_, window_, XCB_GC_GRAPHICS_EXPOSURES, values);
}

ServerField::~ServerField() {
  if (qtConnection() != connection_->xcb) return;  // gone with Qt's connection
  for (const auto& [key, stored] : stored_) xcb_free_pixmap(connection_->xcb, stored.pixmap);
  xcb_free_gc(connection_->xcb, context_);
  xcb_flush(connection_->xcb);
}

// False once the widget has another native window or the ratio changes. A fractional ratio gives
// 0, which never matches, as attachTo refuses a scale of 0.
bool ServerField::drawsOn(const QWidget& field, qreal ratio) const {
  return static_cast<xcb_window_t>(field.winId()) == window_ && wholeScaleOf(ratio) == scale_;
}

// Scales corner and size, not both corners: at scale 2 columns 3 to 12 become 6 to 25, whereas
// doubling the inclusive right edge would stop at 24.
QRect ServerField::onDevice(const QRect& own) const {
  return {own.topLeft() * scale_, own.size() * scale_};
}

// Each pixel ends as drawing everything afresh leaves it: the background only
// where no piece lies, then the pieces bottom first. Where two areas overlap
// a pixel is written twice alike; where two pieces overlap, the lower one
// shows there for an instant before the upper one is copied over it.
void ServerField::draw(const std::vector<QRect>& areas, const QColor& background,
                       const std::vector<FieldPiece>& pieces) {
  if (areas.empty()) return;
  // The count serves as the clock for lastUse. It advances before any pixmap is looked up, so that
  // forgetOldest can tell the pictures of this drawing from earlier ones.
  ++drawings_;
  fillBare(areas, background, pieces);
  xcb_connection_t* const xcb = connection_->xcb;
  for (const FieldPiece& piece : pieces) {
    std::uint32_t pixmap = 0;
    for (const QRect& area : areas) {
      const QRect shown = area & piece.bounds;
      if (shown.isEmpty()) continue;
      // Looked up at the first area the piece touches, so a piece outside them all is neither sent
      // nor marked as used. 0 is never a valid X id and can stand for not yet looked up.
      if (pixmap == 0) pixmap = pixmapOf(piece.picture);
      // The source position is counted from the piece's own corner: at scale 2, a piece at (10,
      // 10) shown from (14, 10) is copied from (8, 0) to (28, 20).
      const QPoint from = (shown.topLeft() - piece.bounds.topLeft()) * scale_;
      const QRect to = onDevice(shown);
      xcb_copy_area(xcb, pixmap, window_, context_, static_cast<std::int16_t>(from.x()),
                    static_cast<std::int16_t>(from.y()), static_cast<std::int16_t>(to.x()),
                    static_cast<std::int16_t>(to.y()), static_cast<std::uint16_t>(to.width()),
                    static_cast<std::uint16_t>(to.height()));
    }
  }
  // xcb only queues requests; one flush at the end sends the step's fill and copies on their way.
  xcb_flush(xcb);
}

void ServerField::fillBare(const std::vector<QRect>& areas, const QColor& background,
                           const std::vector<FieldPiece>& pieces) {
  bare_.clear();
  for (const QRect& area : areas) {
    // Starts from the whole area and lets each piece take its bounds away; what remains is
    // background that no copy will cover.
    uncovered_.assign(1, area);
    for (const FieldPiece& piece : pieces) {
      if (piece.bounds.intersects(area)) cutAway(piece.bounds, uncovered_, cutScratch_);
    }
    for (const QRect& rect : uncovered_) bare_.push_back(toXcb(onDevice(rect)));
  }
  if (bare_.empty()) return;
  const std::uint32_t foreground[] = {pixelOf(background)};
  xcb_change_gc(connection_->xcb, context_, XCB_GC_FOREGROUND, foreground);
  xcb_poly_fill_rectangle(connection_->xcb, window_, context_,
                          static_cast<std::uint32_t>(bare_.size()), bare_.data());
}

// Kept by the picture it was made from.
std::uint32_t ServerField::pixmapOf(const QImage& source) {
  // Qt changes an image's cacheKey when its pixels are altered, while plain copies share it. A
  // redrawn picture is therefore sent anew, and its former pixmap ages out.
  const auto known = stored_.find(source.cacheKey());
  if (known != stored_.end()) {
    known->second.lastUse = drawings_;
    return known->second.pixmap;
  }
  if (stored_.size() >= kStoredPictures) forgetOldest();
  const QImage picture = devicePicture(source, scale_);
  const std::uint32_t pixmap = xcb_generate_id(connection_->xcb);
  // The pixmap takes the window's depth, since the server copies only between drawables of equal
  // depth.
  xcb_create_pixmap(connection_->xcb, connection_->depth, pixmap, window_,
                    static_cast<std::uint16_t>(picture.width()),
                    static_cast<std::uint16_t>(picture.height()));
  sendPixels(pixmap, picture);
  // Stored under the source's key, the one lookups ask for; the converted image may have another.
  stored_.emplace(source.cacheKey(), Stored{pixmap, drawings_});
  return pixmap;
}

// In bands of whole rows that each fit in one request.
void ServerField::sendPixels(std::uint32_t pixmap, const QImage& pixels) {
  const auto rowBytes = static_cast<std::size_t>(pixels.bytesPerLine());
  constexpr std::size_t kRequestHeader = 24;
  // With 262140 bytes a request and rows of 800 bytes, 327 rows fit, so a picture of 400 rows goes
  // in bands of 327 and 73. At least one row keeps the loop advancing.
  const int bandRows =
      std::max(1, static_cast<int>((connection_->maxRequestBytes - kRequestHeader) / rowBytes));
  for (int top = 0; top < pixels.height(); top += bandRows) {
    const int rows = std::min(bandRows, pixels.height() - top);
    xcb_put_image(connection_->xcb, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, context_,
                  static_cast<std::uint16_t>(pixels.width()), static_cast<std::uint16_t>(rows), 0,
                  static_cast<std::int16_t>(top), 0, connection_->depth,
                  static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(rows)),
                  pixels.constScanLine(top));
  }
}

// Never one the drawing under way uses: it would only be sent again.
void ServerField::forgetOldest() {
  auto oldest = stored_.end();
  for (auto entry = stored_.begin(); entry != stored_.end(); ++entry) {
    if (entry->second.lastUse == drawings_) continue;
    if (oldest == stored_.end() || entry->second.lastUse < oldest->second.lastUse) oldest = entry;
  }
  // Every stored picture belongs to the current drawing, so none goes and the store may grow past
  // its limit for now.
  if (oldest == stored_.end()) return;
  // The server handles requests in order, so copies queued earlier from this pixmap are still
  // carried out.
  xcb_free_pixmap(connection_->xcb, oldest->second.pixmap);
  stored_.erase(oldest);
}

}  // namespace platform
