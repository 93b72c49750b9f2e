// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace platform {

// The widths lines take in a face narrowed by a stretch, worked out from the
// advance widths the face itself holds, the way FreeType and Qt work them out
// for a font of that stretch: each stretch measured that way loads no font
// engine, where each one measured by Qt loads one. It knows them only where
// it gives back, unstretched, the width Qt measures for every line: lines of
// one face's glyphs, without tabs, in a face whose advances hinting leaves
// alone.
class StretchedWidths {
 public:
  StretchedWidths(const QFont& natural, const QStringList& lines);

  bool known() const { return known_; }
  // The widest line at `stretch` percent of the face's width; only where known.
  int widestAt(int stretch) const;

 private:
  // One line's glyph advances, in the face's units.
  using Advances = std::vector<std::uint32_t>;
  bool readLines(const QFont& natural, const QStringList& lines);
  int widthAt(const Advances& line, int stretch) const;

  std::uint32_t unitsPerEm_ = 0;
  std::uint32_t height64_ = 0;
  std::vector<Advances> lines_;
  bool known_ = false;
};

}  // namespace platform
