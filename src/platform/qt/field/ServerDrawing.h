// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <span>

namespace platform {

// How an X server lays the bytes of a pixel out in an image.
enum class ImageByteOrder { kLowByteFirst, kHighByteFirst };

// How the server holds the pixels of images of one depth.
struct PixmapFormat {
  int depth;
  int bitsPerPixel;
  int scanlinePad;
};

// The visual of the field's window, or a default one where the server named none.
struct WindowVisual {
  bool trueColour = false;
  std::uint32_t redMask = 0;
  std::uint32_t greenMask = 0;
  std::uint32_t blueMask = 0;
};

// All that decides whether the server draws the field, as the server, the
// window, the screen and the environment give it.
struct DrawingSetup {
  double pixelRatio;  // the field's device pixels to each of its own, across
  int depth;          // the window's
  std::span<const PixmapFormat> formats;
  WindowVisual visual;
  ImageByteOrder imageByteOrder;
  const char* noServerDrawing;  // BRELLIK_NO_SERVER_DRAWING, null when unset
};

// The device pixels to each of the field's own, where the server can draw
// the field as the pictures hold it (0xAARRGGBB in 32 bits, in this
// machine's byte order) at a whole number of them; otherwise 0, and Qt
// paints it.
int serverDrawingScale(const DrawingSetup& setup);

// A whole number of device pixels to each of the field's own, or 0: at a
// fractional ratio the edges of the field's pixels fall inside device
// pixels, where no rectangle or copy of the server can end.
int wholeScaleOf(double pixelRatio);

// The player's word against the server's drawing: set to anything but empty or 0.
bool serverDrawingTurnedOff(const char* noServerDrawing);

}  // namespace platform
