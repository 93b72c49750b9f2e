// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "StretchedWidths.h"

#include <QByteArray>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

std::uint32_t bigEndian16(const QByteArray& table, qsizetype at) {
  return qFromBigEndian<quint16>(table.constData() + at);
}

// FreeType's a × b ÷ c, rounded, for the non-negative numbers here.
std::uint64_t mulDiv(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  return (a * b + c / 2) / c;
}

// Each glyph's advance in the face's units, from its horizontal metrics:
// glyphs past the last long metric keep its advance.
class AdvanceTable {
 public:
  explicit AdvanceTable(const QRawFont& face)
      : hmtx_(face.fontTable("hmtx")), hhea_(face.fontTable("hhea")) {
    if (hhea_.size() >= 36) longMetrics_ = bigEndian16(hhea_, 34);
  }
  bool readable() const { return longMetrics_ > 0 && hmtx_.size() >= 4 * longMetrics_; }
  std::uint32_t of(quint32 glyph) const {
    return bigEndian16(hmtx_, 4 * std::min<qsizetype>(glyph, longMetrics_ - 1));
  }

 private:
  QByteArray hmtx_;
  QByteArray hhea_;
  qsizetype longMetrics_ = 0;
};

}  // namespace

StretchedWidths::StretchedWidths(const QFont& natural, const QStringList& lines)
    : height64_(static_cast<std::uint32_t>(std::lround(natural.pixelSize() * 64.0))) {
  if (!readLines(natural, lines)) return;
  const QFontMetrics metrics(natural);
  known_ = true;
  for (qsizetype i = 0; i < lines.size(); ++i)
    known_ = known_ && widthAt(lines_[i], 100) == metrics.horizontalAdvance(lines[i]);
}

// The glyphs Qt shapes each line into, all of them the natural face's own.
bool StretchedWidths::readLines(const QFont& natural, const QStringList& lines) {
  const QRawFont face = QRawFont::fromFont(natural);
  const QByteArray head = face.fontTable("head");
  const AdvanceTable advances(face);
  if (!face.isValid() || head.size() < 54 || !advances.readable() || natural.pixelSize() <= 0)
    return false;
  unitsPerEm_ = bigEndian16(head, 18);
  if (unitsPerEm_ == 0) return false;
  for (const QString& line : lines) {
    if (line.contains(QChar('\t'))) return false;
    QTextLayout layout(line, natural);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    Advances& units = lines_.emplace_back();
    for (const QGlyphRun& run : layout.glyphRuns()) {
      if (run.rawFont() != face) return false;
      for (const quint32 glyph : run.glyphIndexes()) units.push_back(advances.of(glyph));
    }
  }
  return true;
}

int StretchedWidths::widestAt(int stretch) const {
  int widest = 0;
  for (const Advances& line : lines_) widest = std::max(widest, widthAt(line, stretch));
  return widest;
}

// Qt asks FreeType for a face `stretch` percent as wide as high, in 26.6
// pixels; FreeType scales each glyph's unhinted advance by that width over the
// em to 16.16 pixels, which Qt keeps as 26.6 and sums; the line is that sum
// rounded to whole pixels.
int StretchedWidths::widthAt(const Advances& line, int stretch) const {
  const std::uint64_t width64 =
      std::uint64_t{height64_} * static_cast<std::uint64_t>(stretch) / 100;
  const std::uint64_t scale = mulDiv(width64, 1 << 16, unitsPerEm_);
  std::uint64_t sum = 0;
  for (const std::uint32_t units : line) sum += mulDiv(units, scale, 64) >> 10;
  return static_cast<int>((sum + 32) >> 6);
}

}  // namespace platform
