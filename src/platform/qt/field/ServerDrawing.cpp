// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "ServerDrawing.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <string_view>

namespace platform {
namespace {

bool isTheMachines(ImageByteOrder order) {
  return order == ImageByteOrder::kLowByteFirst ? std::endian::native == std::endian::little
                                                : std::endian::native == std::endian::big;
}

// The pictures' pixels go over unchanged only where the window's depth is
// held in 32 bits a pixel, rows padded to 32, as red, green and blue bytes.
bool takesPicturesAsTheyAre(const DrawingSetup& setup) {
  const auto format = std::ranges::find(setup.formats, setup.depth, &PixmapFormat::depth);
  const WindowVisual& visual = setup.visual;
  return format != setup.formats.end() && format->bitsPerPixel == 32 && format->scanlinePad == 32 &&
         visual.trueColour && visual.redMask == 0xFF0000 && visual.greenMask == 0xFF00 &&
         visual.blueMask == 0xFF;
}

}  // namespace

int serverDrawingScale(const DrawingSetup& setup) {
  if (serverDrawingTurnedOff(setup.noServerDrawing)) return 0;
  if (!isTheMachines(setup.imageByteOrder) || !takesPicturesAsTheyAre(setup)) return 0;
  return wholeScaleOf(setup.pixelRatio);
}

// Bounded before the conversion, which a ratio past int's range (or no
// number at all) would make meaningless.
int wholeScaleOf(double pixelRatio) {
  if (!(pixelRatio >= 1 && pixelRatio <= std::numeric_limits<int>::max())) return 0;
  const auto scale = static_cast<int>(pixelRatio);
  return scale == pixelRatio ? scale : 0;
}

bool serverDrawingTurnedOff(const char* noServerDrawing) {
  if (noServerDrawing == nullptr) return false;
  const std::string_view value = noServerDrawing;
  return !value.empty() && value != "0";
}

}  // namespace platform
