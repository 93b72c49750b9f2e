// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "FrameExtents.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

namespace platform {
namespace {

// How long a window manager that has promised an answer gets to give it. It
// answers in a few milliseconds; a busy machine can hold it up for a good
// part of a second, and a window placed without its frame stands off centre.
constexpr auto kAnswerTimeout = std::chrono::milliseconds(1500);
constexpr auto kPollInterval = std::chrono::milliseconds(2);

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name) {
  const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
      nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t rootOf(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

bool managerAnswersFrameRequests(xcb_connection_t* connection) {
  const xcb_atom_t supported = atomNamed(connection, "_NET_SUPPORTED");
  const xcb_atom_t request = atomNamed(connection, "_NET_REQUEST_FRAME_EXTENTS");
  const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, rootOf(connection), supported, XCB_ATOM_ATOM, 0, 4096),
      nullptr));
  if (!reply || reply->format != 32) return false;
  const auto* const atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  for (int i = 0; i < count; ++i) {
    if (atoms[i] == request) return true;
  }
  return false;
}

// _NET_FRAME_EXTENTS holds left, right, top, bottom.
std::optional<QMargins> announcedExtents(xcb_connection_t* connection, xcb_window_t window,
                                         xcb_atom_t extents) {
  const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
      nullptr));
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) {
    return std::nullopt;
  }
  const auto* const sides = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]),
                  static_cast<int>(sides[1]), static_cast<int>(sides[3]));
}

void requestExtents(xcb_connection_t* connection, xcb_window_t window) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = atomNamed(connection, "_NET_REQUEST_FRAME_EXTENTS");
  xcb_send_event(connection, 0, rootOf(connection),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

// The manager's frame in the window's own pixels: X counts in the screen's,
// which on a desktop scaled to 200 % are twice as many.
QMargins inOwnPixels(const QMargins& device, qreal ratio) {
  const auto own = [ratio](int pixels) { return qRound(pixels / ratio); };
  return QMargins(own(device.left()), own(device.top()), own(device.right()), own(device.bottom()));
}

QMargins askDeviceFrameExtents(QWidget& window) {
  const auto* const x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* const connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return {};
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t extents = atomNamed(connection, "_NET_FRAME_EXTENTS");
  const QMargins announced = announcedExtents(connection, id, extents).value_or(QMargins());
  if (!managerAnswersFrameRequests(connection)) return announced;
  // What a manager announced on a window it no longer manages is stale (openbox
  // leaves 0, 0, 0, 0 on a window that was hidden), so every showing asks
  // afresh, and the answer is the property coming back.
  xcb_delete_property(connection, id, extents);
  requestExtents(connection, id);
  const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (const auto answered = announcedExtents(connection, id, extents)) return *answered;
    std::this_thread::sleep_for(kPollInterval);
  }
  return announced;
}

}  // namespace

QMargins askFrameExtents(QWidget& window) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) return {};
  return inOwnPixels(askDeviceFrameExtents(window), window.devicePixelRatioF());
}

QMargins knownFrameExtents(const QWidget& window, const QMargins& expected) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  if (!window.isVisible() || outer == inner) return expected;
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                  outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

}  // namespace platform
