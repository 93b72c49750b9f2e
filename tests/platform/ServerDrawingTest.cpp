// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <vector>

#include "ServerDrawing.h"

namespace {

using platform::DrawingSetup;
using platform::ImageByteOrder;
using platform::PixmapFormat;

// Taken from the machine the test is built for, so the cases expecting a scale hold on a
// little-endian and a big-endian host alike.
constexpr ImageByteOrder kMachineOrder = std::endian::native == std::endian::little
                                             ? ImageByteOrder::kLowByteFirst
                                             : ImageByteOrder::kHighByteFirst;
// Always the opposite of the host's order, so the case that uses it is a mismatch on either kind
// of machine.
constexpr ImageByteOrder kOtherOrder = kMachineOrder == ImageByteOrder::kLowByteFirst
                                           ? ImageByteOrder::kHighByteFirst
                                           : ImageByteOrder::kLowByteFirst;

// A usual X server: a depth-24 window in 32-bit pixels, beside the depths
// it holds otherwise.
const std::vector<PixmapFormat> kFormats = {{1, 1, 32}, {16, 16, 32}, {24, 32, 32}, {32, 32, 32}};

// The setup each case starts from, good for a scale of 1 as it stands: depth 24 finds its 32-bit
// format in kFormats, and a null switch counts as unset. A case that expects 0 therefore fails for
// its own change alone.
DrawingSetup drawable() {
  return {1.0, 24, kFormats, {true, 0xFF0000, 0xFF00, 0xFF}, kMachineOrder, nullptr};
}

struct DrawingCase {
  const char* name;
  std::function<void(DrawingSetup&)> change;
  int scale;  // 0: Qt paints the field
};

// Still 32 bits a pixel at depth 24, so only the row padding can be the reason to refuse.
const std::vector<PixmapFormat> kPaddedTo16 = {{24, 32, 16}};
// The depth-32 entry does have 32-bit pixels, but the window stays at depth 24: the format must be
// looked up by the window's depth, not taken from whichever entry would suit.
const std::vector<PixmapFormat> kPacked24 = {{24, 24, 32}, {32, 32, 32}};

// Ratios close to a whole number expect 0, so rounding 1.9999999 to 2 would fail here. 1e12 is
// more than a 32-bit int holds, so the range matters before any conversion to the int scale. "0"
// leaves drawing on while "00" turns it off: the switch is compared as text, not as a number.
const DrawingCase kCases[] = {
    {"a plain screen", [](DrawingSetup&) {}, 1},
    {"a doubled screen", [](DrawingSetup& s) { s.pixelRatio = 2.0; }, 2},
    {"a tripled screen", [](DrawingSetup& s) { s.pixelRatio = 3; }, 3},
    {"a depth-32 window", [](DrawingSetup& s) { s.depth = 32; }, 1},
    {"unset, as when empty", [](DrawingSetup& s) { s.noServerDrawing = ""; }, 1},
    {"unset, as when 0", [](DrawingSetup& s) { s.noServerDrawing = "0"; }, 1},
    {"a ratio a hair past 1", [](DrawingSetup& s) { s.pixelRatio = 1.0000001; }, 0},
    {"a ratio of 1.5", [](DrawingSetup& s) { s.pixelRatio = 1.5; }, 0},
    {"a ratio a hair short of 2", [](DrawingSetup& s) { s.pixelRatio = 1.9999999; }, 0},
    {"a ratio under 1", [](DrawingSetup& s) { s.pixelRatio = 0.5; }, 0},
    {"no ratio", [](DrawingSetup& s) { s.pixelRatio = 0; }, 0},
    {"a ratio past any scale", [](DrawingSetup& s) { s.pixelRatio = 1e12; }, 0},
    {"the other image byte order", [](DrawingSetup& s) { s.imageByteOrder = kOtherOrder; }, 0},
    {"a depth in 16 bits", [](DrawingSetup& s) { s.depth = 16; }, 0},
    {"a depth the server has no format for", [](DrawingSetup& s) { s.depth = 30; }, 0},
    {"24 bits a pixel", [](DrawingSetup& s) { s.formats = kPacked24; }, 0},
    {"rows padded to 16 bits", [](DrawingSetup& s) { s.formats = kPaddedTo16; }, 0},
    {"a visual not true colour", [](DrawingSetup& s) { s.visual.trueColour = false; }, 0},
    {"no visual found", [](DrawingSetup& s) { s.visual = {}; }, 0},
    {"blue and red swapped",
     [](DrawingSetup& s) {
       // Green keeps its place and the depth is still 24, so only comparing the red and blue masks
       // one by one tells this visual apart.
       s.visual = {true, 0xFF, 0xFF00, 0xFF0000};
     },
     0},
    {"ten bits a colour",
     [](DrawingSetup& s) {
       // Red in bits 20 to 29, green in 10 to 19, blue in 0 to 9. The depth is left at 24, so the
       // masks alone must lead to the refusal.
       s.visual = {true, 0x3FF00000, 0xFFC00, 0x3FF};
     },
     0},
    {"turned off by 1", [](DrawingSetup& s) { s.noServerDrawing = "1"; }, 0},
    {"turned off by any word", [](DrawingSetup& s) { s.noServerDrawing = "yes"; }, 0},
    {"turned off by 00", [](DrawingSetup& s) { s.noServerDrawing = "00"; }, 0},
    {"turned off on a doubled screen",
     [](DrawingSetup& s) {
       // By itself this ratio gives a scale of 2, as in the doubled screen above; the switch has
       // to win over it.
       s.pixelRatio = 2;
       s.noServerDrawing = "1";
     },
     0},
};

// The server draws the field only where it can take the pictures as they
// are, at a whole number of device pixels to each of the field's; every
// reason against hands the field to Qt, whatever else holds.
TEST(ServerDrawing, DrawsOnlyWhereTheServerTakesThePicturesAsTheyAre) {
  for (const auto& [name, change, scale] : kCases) {
    SCOPED_TRACE(name);
    // Built anew for each case, since change alters the setup in place and would otherwise carry
    // over into the next.
    DrawingSetup setup = drawable();
    change(setup);
    EXPECT_EQ(platform::serverDrawingScale(setup), scale);
  }
}

}  // namespace
