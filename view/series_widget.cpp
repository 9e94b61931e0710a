// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/series_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cstddef>

namespace skarvel::view {

namespace {

// The room left around the points, in pixels, so that marks and the ends of
// lines at the edges, and the start of their labels, show whole.
constexpr double kMarginPx = 18;
constexpr double kDotRadiusPx = 2.5;
constexpr double kMarkHalfPx = 4;

// One colour per line, in turn.
const std::array<QColor, 6> kColours = {QColor(0, 0, 192),  QColor(192, 0, 0),
                                        QColor(0, 128, 0),  QColor(160, 0, 160),
                                        QColor(192, 96, 0), QColor(0, 128, 128)};

struct Extent {
  double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
};

Extent ExtentOf(const std::vector<SeriesLine>& lines) {
  bool any = false;
  Extent e;
  for (const SeriesLine& line : lines) {
    for (const SeriesPoint& p : line.points) {
      if (!any) {
        e = {p.x, p.x, p.y, p.y};
        any = true;
      }
      e.xMin = std::min(e.xMin, p.x);
      e.xMax = std::max(e.xMax, p.x);
      e.yMin = std::min(e.yMin, p.y);
      e.yMax = std::max(e.yMax, p.y);
    }
  }
  // A single point or a flat line still gets a span to scale by.
  if (e.xMax - e.xMin <= 0) e.xMin -= 0.5, e.xMax += 0.5;
  if (e.yMax - e.yMin <= 0) e.yMin -= 0.5, e.yMax += 0.5;
  return e;
}

}  // namespace

SeriesWidget::SeriesWidget(bool equalAxes, QWidget* parent)
    : QWidget(parent), equalAxes_(equalAxes) {
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
}

void SeriesWidget::setLines(const std::vector<SeriesLine>& lines) {
  lines_ = lines;
  update();
}

QPointF SeriesWidget::toWidget(double x, double y) const {
  const Extent e = ExtentOf(lines_);
  const double w = std::max(1.0, width() - 2 * kMarginPx);
  const double h = std::max(1.0, height() - 2 * kMarginPx);
  double sx = w / (e.xMax - e.xMin);
  double sy = h / (e.yMax - e.yMin);
  double ox = kMarginPx, oy = kMarginPx;
  if (equalAxes_) {
    // One scale for both, the plot centred in the room the other leaves.
    const double s = std::min(sx, sy);
    ox += (w - s * (e.xMax - e.xMin)) / 2;
    oy += (h - s * (e.yMax - e.yMin)) / 2;
    sx = sy = s;
  }
  return {ox + (x - e.xMin) * sx, oy + (e.yMax - y) * sy};
}

void SeriesWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const SeriesLine& line = lines_[i];
    const QColor colour = kColours[i % kColours.size()];
    QPolygonF points;
    for (const SeriesPoint& p : line.points) points << toWidget(p.x, p.y);
    switch (line.style) {
      case LineStyle::Line:
      case LineStyle::Dashed:
        painter.setPen(
            QPen(colour, 1.5, line.style == LineStyle::Dashed ? Qt::DashLine : Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(points);
        break;
      case LineStyle::Dots:
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        for (const QPointF& at : points) painter.drawEllipse(at, kDotRadiusPx, kDotRadiusPx);
        break;
      case LineStyle::Marks:
        painter.setPen(QPen(colour, 1.5));
        for (const QPointF& at : points) {
          painter.drawLine(at + QPointF(-kMarkHalfPx, -kMarkHalfPx),
                           at + QPointF(kMarkHalfPx, kMarkHalfPx));
          painter.drawLine(at + QPointF(-kMarkHalfPx, kMarkHalfPx),
                           at + QPointF(kMarkHalfPx, -kMarkHalfPx));
        }
        break;
    }
    painter.setPen(colour);
    for (std::size_t k = 0; k < line.points.size(); ++k) {
      if (line.points[k].label.empty()) continue;
      painter.drawText(points[static_cast<int>(k)] + QPointF(kMarkHalfPx + 1, -kMarkHalfPx - 1),
                       QString::fromStdString(line.points[k].label));
    }
  }
}

}  // namespace skarvel::view
