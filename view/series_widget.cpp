// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/series_widget.h"

#include <QBackingStore>
#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace skarvel::view {

namespace {

// The room left around the points, in pixels, so that marks and the ends of
// lines at the edges, and the start of their labels, show whole.
constexpr double kMarginPx = 18;
constexpr double kDotRadiusPx = 2.5;
constexpr double kMarkHalfPx = 4;
constexpr double kPenPx = 1.5;
// Beyond a line's points and labels, the pixels antialiasing may touch.
constexpr int kSlackPx = 3;

// Where a point's label starts (the left end of its baseline), from the point.
QPointF LabelOffset() { return {kMarkHalfPx + 1, -kMarkHalfPx - 1}; }

// One colour per line, in turn.
const std::array<QColor, 6> kColours = {QColor(0, 0, 192),  QColor(192, 0, 0),
                                        QColor(0, 128, 0),  QColor(160, 0, 160),
                                        QColor(192, 96, 0), QColor(0, 128, 128)};

// The format of the image a painter draws into, if it draws into one.
std::optional<QImage::Format> TargetFormat(QPainter& painter) {
  const QPaintDevice* target =
      painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
  if (!target || target->devType() != QInternal::Image) return std::nullopt;
  return static_cast<const QImage*>(target)->format();
}

// Whether a painter draws into the window's backing store, rather than into
// a picture of the widget (render(), grab()).
bool OnScreen(QPainter& painter, const QWidget& widget) {
  QBackingStore* store = widget.backingStore();
  return store && painter.paintEngine() &&
         painter.paintEngine()->paintDevice() == store->paintDevice();
}

}  // namespace

SeriesWidget::Extent SeriesWidget::ExtentOf(const std::vector<SeriesLine>& lines) {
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

SeriesWidget::SeriesWidget(bool equalAxes, QWidget* parent)
    : QWidget(parent), equalAxes_(equalAxes) {
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
}

void SeriesWidget::setLines(const std::vector<SeriesLine>& lines) {
  std::size_t same = 0;
  while (same < lines.size() && same < lines_.size() && lines[same] == lines_[same]) ++same;
  if (same == lines.size() && same == lines_.size()) return;
  const Extent extent = ExtentOf(lines);
  if (same == 0 || !(extent == extent_)) {
    lines_ = lines;
    extent_ = extent;
    changedFrom_ = 0;
    stillValid_ = false;
    update();
    return;
  }
  // The first lines stay where they were: only the pixels of the others, as
  // they were and as they are, are painted again.
  update(boundsOf(lines_, same) | boundsOf(lines, same));
  lines_ = lines;
  changedFrom_ = same;
  if (!(stillValid_ && stillCount_ == same)) makeStill();
}

QPointF SeriesWidget::toWidget(double x, double y) const {
  const Extent& e = extent_;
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

QRect SeriesWidget::boundsOf(const std::vector<SeriesLine>& lines, std::size_t from) const {
  const QFontMetricsF metrics(font());
  QRectF all;
  for (std::size_t i = from; i < lines.size(); ++i) {
    const SeriesLine& line = lines[i];
    // How far a point's drawing reaches from it: a dot's radius, a mark's
    // half size with half its pen, or a line's pen with its square cap.
    const double reach = line.style == LineStyle::Dots    ? kDotRadiusPx
                         : line.style == LineStyle::Marks ? kMarkHalfPx + kPenPx / 2
                                                          : kPenPx;
    for (const SeriesPoint& p : line.points) {
      const QPointF at = toWidget(p.x, p.y);
      all |= QRectF(at - QPointF(reach, reach), at + QPointF(reach, reach));
      if (p.label.empty()) continue;
      const QPointF base = at + LabelOffset();
      all |= QRectF(base.x(), base.y() - metrics.ascent(),
                    metrics.horizontalAdvance(QString::fromStdString(p.label)),
                    metrics.ascent() + metrics.descent());
    }
  }
  return all.toAlignedRect().adjusted(-kSlackPx, -kSlackPx, kSlackPx, kSlackPx);
}

// The picture of the lines that stay is drawn by the widget itself, through
// render(), so that its labels come from the same fonts as the widget's
// own painting; in the format of the window's backing store, so that its
// pixels are those the window would have.
void SeriesWidget::makeStill() {
  stillValid_ = false;
  if (!targetFormat_ || !isVisible()) return;  // drawn whole until it has been painted
  const qreal ratio = devicePixelRatioF();
  still_ = QImage((QSizeF(size()) * ratio).toSize(), *targetFormat_);
  still_.setDevicePixelRatio(ratio);
  stillCount_ = changedFrom_;
  makingStill_ = true;
  render(&still_);
  makingStill_ = false;
  stillValid_ = true;
}

void SeriesWidget::resizeEvent(QResizeEvent* event) {
  stillValid_ = false;
  QWidget::resizeEvent(event);
}

void SeriesWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
      event->type() == QEvent::StyleChange)
    stillValid_ = false;
  QWidget::changeEvent(event);
}

void SeriesWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (makingStill_) return drawLines(painter, 0, stillCount_);
  const std::optional<QImage::Format> format = TargetFormat(painter);
  if (format && OnScreen(painter, *this)) targetFormat_ = format;
  const std::size_t still = std::min(changedFrom_, lines_.size());
  const bool useStill = still > 0 && stillValid_ && stillCount_ == still && format &&
                        still_.format() == *format &&
                        still_.devicePixelRatio() == devicePixelRatioF() &&
                        still_.size() == (QSizeF(size()) * devicePixelRatioF()).toSize();
  if (!useStill) return drawLines(painter, 0, lines_.size());
  // A rectangle at a time, each a plain copy (the region at once would be a
  // textured fill, which Qt's raster engine may hand to a pool of threads).
  for (const QRect& part : event->region()) {
    painter.setClipRect(part);
    painter.drawImage(QPointF(0, 0), still_);
  }
  painter.setClipping(false);
  drawLines(painter, still, lines_.size());
}

void SeriesWidget::drawLines(QPainter& painter, std::size_t from, std::size_t to) const {
  for (std::size_t i = from; i < to; ++i) {
    const SeriesLine& line = lines_[i];
    const QColor colour = kColours[i % kColours.size()];
    QPolygonF points;
    for (const SeriesPoint& p : line.points) points << toWidget(p.x, p.y);
    switch (line.style) {
      case LineStyle::Line:
      case LineStyle::Dashed:
        painter.setPen(
            QPen(colour, kPenPx, line.style == LineStyle::Dashed ? Qt::DashLine : Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(points);
        break;
      case LineStyle::Dots:
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        for (const QPointF& at : points) painter.drawEllipse(at, kDotRadiusPx, kDotRadiusPx);
        break;
      case LineStyle::Marks:
        painter.setPen(QPen(colour, kPenPx));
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
      painter.drawText(points[static_cast<int>(k)] + LabelOffset(),
                       QString::fromStdString(line.points[k].label));
    }
  }
}

}  // namespace skarvel::view
