// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "RecordsChart.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QLineF>
#include <QList>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kSteps = 4;
constexpr int kSideMargin = 48;
constexpr int kTopMargin = 28;
constexpr int kBottomMargin = 24;
constexpr double kLineWidth = 1.5;
const QColor kGrid(0xc0, 0xc0, 0xc0);
const QColor kPlotBackground(0xff, 0xff, 0xff);

// The least top of kSteps whole steps of 1, 2 or 5 times a power of ten that holds `largest`.
double scaleTop(double largest) {
  double power = 1;
  for (;;) {
    for (const double step : {1.0, 2.0, 5.0})
      if (step * power * kSteps >= largest) return step * power * kSteps;
    power *= 10;
  }
}

QString dayOf(std::int64_t utc) {
  return QDateTime::fromSecsSinceEpoch(utc).toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}

// The lines between the points, each drawn as its own segment with a solid
// pen: Qt's raster engine draws such segments one by one, where a path or a
// dashed pen is first stroked into one outline of the whole line and then
// filled, which for a level's 200 stages took tens of milliseconds.
QList<QLineF> segmentsThrough(const QList<QPointF>& points) {
  QList<QLineF> segments;
  for (qsizetype n = 1; n < points.size(); ++n) segments.append({points[n - 1], points[n]});
  return segments;
}

// The dashes of a line through the points, `dash` long with `gap` between,
// running on from one segment to the next as a dashed pen's do.
QList<QLineF> dashesThrough(const QList<QPointF>& points, double dash, double gap) {
  QList<QLineF> dashes;
  bool inDash = true;
  double left = dash;  // of the dash or gap under way
  const auto put = [&dashes](const QLineF& segment, double from, double to) {
    if (to > from)
      dashes.append(
          {segment.pointAt(from / segment.length()), segment.pointAt(to / segment.length())});
  };
  for (const QLineF& segment : segmentsThrough(points)) {
    const double length = segment.length();
    double from = 0;
    // Each turn ends a dash or a gap within the segment, and moves on by one.
    while (length - from > left) {
      if (inDash) put(segment, from, from + left);
      from += left;
      inDash = !inDash;
      left = inDash ? dash : gap;
    }
    if (inDash) put(segment, from, length);
    left -= length - from;
  }
  return dashes;
}

// The chart as a screen reader meets it: a chart, read by its name and its
// description, where a plain widget would be a filler passed over in silence.
QAccessibleInterface* chartInterface(const QString&, QObject* object) {
  auto* const chart = dynamic_cast<RecordsChart*>(object);
  return chart != nullptr ? new QAccessibleWidget(chart, QAccessible::Chart) : nullptr;
}

}  // namespace

QString figureText(const std::optional<double>& figure) {
  return figure
             ? QString::number(*figure, 'f', 1)
             : QCoreApplication::translate("Brellik", "－", "no value: a stage too short for one");
}

RecordsChart::RecordsChart(QWidget* parent) : QWidget(parent) {
  // Once for the program: Qt keeps a factory installed again only once.
  QAccessible::installFactory(&chartInterface);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // As narrow as a window on a small screen leaves it beside the two small tables.
  setMinimumSize(200, 160);
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, [this] {
    drawn_ = QPixmap();
    update();
  });
  setAccessibleName(QCoreApplication::translate("Brellik", "文字／分とミスの移り変わり"));
  setAccessibleDescription(summary());
}

QSize RecordsChart::sizeHint() const { return {560, 220}; }

void RecordsChart::setStages(std::vector<StageRecord> stages) {
  stages_ = std::move(stages);
  double letters = 0;
  double misses = 0;
  for (const StageRecord& stage : stages_) {
    letters = std::max(letters, stage.lettersPerMinute().value_or(0));
    misses = std::max(misses, static_cast<double>(stage.misses));
  }
  lettersTop_ = scaleTop(letters);
  missesTop_ = scaleTop(misses);
  drawn_ = QPixmap();
  setAccessibleDescription(summary());
  update();
}

// What the chart shows, in words: how many stages, the best and the last of each figure.
QString RecordsChart::summary() const {
  if (stages_.empty())
    return QCoreApplication::translate("Brellik", "このレベルの記録はまだありません。");
  std::optional<double> best;
  std::int64_t most = 0;
  for (const StageRecord& stage : stages_) {
    if (const std::optional<double> perMinute = stage.lettersPerMinute())
      best = std::max(best.value_or(*perMinute), *perMinute);
    most = std::max(most, stage.misses);
  }
  const StageRecord& last = stages_.back();
  return QCoreApplication::translate(
             "Brellik", "%1ステージ、古い順。文字／分は最高 %2、最後 %3。ミスは最多 %4、最後 %5。")
      .arg(stages_.size())
      .arg(figureText(best), figureText(last.lettersPerMinute()))
      .arg(most)
      .arg(last.misses);
}

QRect RecordsChart::plotArea() const {
  return rect().adjusted(kSideMargin, kTopMargin, -kSideMargin, -kBottomMargin);
}

QPointF RecordsChart::pointAt(std::size_t n, double value, double top) const {
  const QRect area = plotArea();
  const double across =
      stages_.size() == 1 ? 0.5 : static_cast<double>(n) / static_cast<double>(stages_.size() - 1);
  // A plot area of w pixels runs from its left pixel to its right one, w - 1 further.
  return {area.left() + across * (area.width() - 1),
          area.bottom() - std::clamp(value / top, 0.0, 1.0) * (area.height() - 1)};
}

void RecordsChart::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatio();
  const QSize pixels = size() * ratio;
  QPainter painter(this);
  if (!drawn_.isNull() && (drawn_.size() != pixels || drawn_.devicePixelRatio() != ratio)) {
    painter.drawPixmap(rect(), drawn_);
    if (!settle_.isActive()) settle_.start();
    return;
  }
  if (drawn_.isNull()) {
    drawn_ = QPixmap(pixels);
    drawn_.setDevicePixelRatio(ratio);
    QPainter onPixmap(&drawn_);
    // What a painter on the widget itself starts with.
    onPixmap.setFont(font());
    onPixmap.setPen(palette().color(foregroundRole()));
    drawChart(onPixmap, !seriesHeld_);
  }
  painter.drawPixmap(0, 0, drawn_);
  if (seriesHeld_) {
    seriesHeld_ = false;
    // Posted from the paint, so it runs once this frame has been flushed.
    QTimer::singleShot(0, this, [this] {
      drawn_ = QPixmap();
      update();
    });
  }
}

void RecordsChart::drawSeriesAfterNextFrame() {
  seriesHeld_ = true;
  drawn_ = QPixmap();
  update();
}

// Each step of a size changing under the hand puts the exact chart off again.
void RecordsChart::resizeEvent(QResizeEvent* event) {
  if (!drawn_.isNull()) settle_.start();
  QWidget::resizeEvent(event);
}

void RecordsChart::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
      event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
    drawn_ = QPixmap();
  QWidget::changeEvent(event);
}

void RecordsChart::drawChart(QPainter& painter, bool withSeries) const {
  painter.fillRect(rect(), palette().window());
  if (stages_.empty()) {
    painter.drawText(rect(), Qt::AlignCenter,
                     QCoreApplication::translate("Brellik", "このレベルの記録はまだありません。"));
    return;
  }
  painter.fillRect(plotArea(), kPlotBackground);
  drawScales(painter);
  drawLegend(painter);
  if (withSeries) drawSeries(painter);
}

void RecordsChart::drawScales(QPainter& painter) const {
  const QRect area = plotArea();
  const QFontMetrics metrics(font());
  for (int step = 0; step <= kSteps; ++step) {
    const double y = area.bottom() - step * (area.height() - 1) / static_cast<double>(kSteps);
    painter.setPen(kGrid);
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    painter.setPen(palette().windowText().color());
    const QRectF leftLabel(0, y - metrics.height() / 2.0, kSideMargin - 6, metrics.height());
    painter.drawText(leftLabel, Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(lettersTop_ * step / kSteps));
    const QRectF rightLabel(area.right() + 6, y - metrics.height() / 2.0, kSideMargin - 6,
                            metrics.height());
    painter.drawText(rightLabel, Qt::AlignLeft | Qt::AlignVCenter,
                     QString::number(missesTop_ * step / kSteps));
  }
  painter.setPen(palette().windowText().color());
  painter.drawRect(area.adjusted(0, 0, -1, -1));
  const QRect dates(area.left(), area.bottom() + 4, area.width(), kBottomMargin - 4);
  painter.drawText(dates, Qt::AlignLeft | Qt::AlignTop, dayOf(stages_.front().startedUtc));
  if (stages_.size() > 1)
    painter.drawText(dates, Qt::AlignRight | Qt::AlignTop, dayOf(stages_.back().startedUtc));
}

void RecordsChart::drawLegend(QPainter& painter) const {
  const QRect area = plotArea();
  const QFontMetrics metrics(font());
  const int middle = kTopMargin / 2;
  int x = area.left();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kLettersColour);
  painter.drawEllipse(QPointF(x + kMarkerRadius, middle), kMarkerRadius, kMarkerRadius);
  x += 2 * kMarkerRadius + 4;
  painter.setPen(palette().windowText().color());
  const QString letters = QCoreApplication::translate("Brellik", "文字／分（左）");
  painter.drawText(QPoint(x, middle + metrics.ascent() / 2 - 1), letters);
  x += metrics.horizontalAdvance(letters) + 16;
  painter.setPen(Qt::NoPen);
  painter.setBrush(kMissesColour);
  painter.drawRect(QRectF(x, middle - kMarkerRadius, 2 * kMarkerRadius, 2 * kMarkerRadius));
  x += 2 * kMarkerRadius + 4;
  painter.setPen(palette().windowText().color());
  painter.drawText(QPoint(x, middle + metrics.ascent() / 2 - 1),
                   QCoreApplication::translate("Brellik", "ミス（右）"));
  painter.setRenderHint(QPainter::Antialiasing, false);
}

// Misses first, so letters per minute, the figure the chart is about, lie on top.
void RecordsChart::drawSeries(QPainter& painter) const {
  painter.setRenderHint(QPainter::Antialiasing);
  QList<QPointF> misses;
  QList<QPointF> letters;
  for (std::size_t n = 0; n < stages_.size(); ++n) {
    misses.append(pointAt(n, static_cast<double>(stages_[n].misses), missesTop_));
    if (const std::optional<double> perMinute = stages_[n].lettersPerMinute())
      letters.append(pointAt(n, *perMinute, lettersTop_));
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kMissesColour, kLineWidth));
  painter.drawLines(dashesThrough(misses, 4 * kLineWidth, 2 * kLineWidth));
  painter.setPen(QPen(kLettersColour, kLineWidth));
  painter.drawLines(segmentsThrough(letters));
  painter.setPen(Qt::NoPen);
  const double side = 2 * kMarkerRadius;
  for (std::size_t n = 0; n < stages_.size(); ++n) {
    const QPointF miss = pointAt(n, static_cast<double>(stages_[n].misses), missesTop_);
    painter.setBrush(kMissesColour);
    painter.drawRect(QRectF(miss.x() - kMarkerRadius, miss.y() - kMarkerRadius, side, side));
    if (const std::optional<double> perMinute = stages_[n].lettersPerMinute()) {
      painter.setBrush(kLettersColour);
      painter.drawEllipse(pointAt(n, *perMinute, lettersTop_), kMarkerRadius, kMarkerRadius);
    }
  }
}

}  // namespace platform
