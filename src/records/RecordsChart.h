// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "StageRecord.h"

namespace platform {

// A figure as the tables and the chart read it: one decimal, or the mark of
// a stage too short to have one.
QString figureText(const std::optional<double>& figure);

// Letters per minute and misses of one level's stages, oldest on the left,
// each stage one step along: letters per minute as black circles on the
// left scale, misses as red squares on the right one, the colours of the
// main window's counters. With no stages it shows a line saying so, and no
// axes. It is drawn once for each size and set of stages and kept; while
// the size changes under the hand, the chart last drawn is stretched to the
// new size, and drawn anew once the size has held still. A window just
// opening may have its first frame show the chart without its series (the
// axes, scales and legend where they will stay), the series following in
// the next frame: drawing a level's 200 stages takes longer than all the
// rest of that first frame.
// A screen reader reads it as a chart, its heading as its name and, as
// its description, the same figures in words.
class RecordsChart final : public QWidget {
 public:
  static constexpr QColor kLettersColour = QColor(0, 0, 0);
  static constexpr QColor kMissesColour = QColor(0xff, 0, 0);
  static constexpr int kMarkerRadius = 3;

  explicit RecordsChart(QWidget* parent = nullptr);

  // Oldest first.
  void setStages(std::vector<StageRecord> stages);

  // The next time it is painted, the chart is drawn without its series,
  // which are drawn right after that frame has gone to the screen.
  void drawSeriesAfterNextFrame();

  // Where the points lie, in the widget's own pixels: a stage at 0 on the
  // bottom edge, one at the scale's top on the top edge; the first stage on
  // the left edge, the last on the right one (a single stage in the middle).
  QRect plotArea() const;
  // The tops of the two scales, each four whole steps of 1, 2 or 5 times a
  // power of ten, the least that holds every stage's figure.
  double lettersTop() const { return lettersTop_; }
  double missesTop() const { return missesTop_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  static constexpr int kSettleMs = 150;

  void drawChart(QPainter& painter, bool withSeries) const;
  QPointF pointAt(std::size_t n, double value, double top) const;
  void drawScales(QPainter& painter) const;
  void drawLegend(QPainter& painter) const;
  void drawSeries(QPainter& painter) const;
  QString summary() const;

  std::vector<StageRecord> stages_;
  double lettersTop_ = 4;
  double missesTop_ = 4;
  QPixmap drawn_;            // at the device pixel ratio; none when what it showed has changed
  QTimer settle_;            // the size has held still since the last stretched chart
  bool seriesHeld_ = false;  // from the next frame painted
};

}  // namespace platform
