// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/series_widget.h"

#include <QBackingStore>
#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

#include "model/plot_series.h"
#include "plot/geometry.h"
#include "plot/labels.h"

namespace skarvel::view {

namespace {

// The room left around the points, in pixels, so that marks and the ends of
// lines at the edges, and the start of their labels, show whole.
constexpr double kMarginPx = 18;
constexpr double kDotRadiusPx = 2.5;
constexpr double kMarkHalfPx = plot::kMarkHalfPx;
constexpr double kPenPx = 1.5;
// Beyond a line's points and labels, the pixels antialiasing may touch.
constexpr int kSlackPx = 3;

// Where a point's label starts (the left end of its baseline), from the point.
QPointF LabelOffset() { return {kMarkHalfPx + 1, -kMarkHalfPx - 1}; }

// One colour per data line, in turn.
const std::array<QColor, 6> kColours = {QColor(0, 0, 192),  QColor(192, 0, 0),
                                        QColor(0, 128, 0),  QColor(160, 0, 160),
                                        QColor(192, 96, 0), QColor(0, 128, 128)};
// The frame and its ticks, and the faint lines across it at the ticks.
const QColor kAxisColour(64, 64, 64);
const QColor kGridColour(224, 224, 224);

bool IsData(LineStyle style) {
  return style == LineStyle::Line || style == LineStyle::Dashed || style == LineStyle::Dots ||
         style == LineStyle::Marks;
}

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

QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

SeriesWidget::Mapping SeriesWidget::MappingOf(const std::vector<SeriesLine>& lines) const {
  Mapping m;
  if (const std::optional<plot::Frame> frame = plot_series::FrameOf(lines)) {
    m.framed = true;
    m.extent = {frame->left, frame->right, frame->bottom, frame->top};
    if (!(m.extent.xMax > m.extent.xMin)) m.extent.xMin -= 0.5, m.extent.xMax += 0.5;
    if (!(m.extent.yMax > m.extent.yMin)) m.extent.yMin -= 0.5, m.extent.yMax += 0.5;
    // The margins for the numbers as this font draws them.
    const QFontMetricsF metrics(font());
    double widestX = 0, widestY = 0;
    for (const SeriesLine& line : lines)
      for (const SeriesPoint& p : line.points) {
        if (line.style == LineStyle::XTicks)
          widestX = std::max(widestX, metrics.horizontalAdvance(Q(p.label)));
        if (line.style == LineStyle::YTicks)
          widestY = std::max(widestY, metrics.horizontalAdvance(Q(p.label)));
      }
    const plot::MarginsPx margins = plot::AxisMarginsPx(widestY, widestX, metrics.height());
    m.left = margins.left, m.bottom = margins.bottom, m.right = margins.right, m.top = margins.top;
    return m;
  }
  bool any = false;
  Extent& e = m.extent;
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
  m.left = m.bottom = m.right = m.top = kMarginPx;
  return m;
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
  const Mapping mapping = MappingOf(lines);
  if (same == 0 || !(mapping == mapping_)) {
    lines_ = lines;
    mapping_ = mapping;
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
  const Mapping& m = mapping_;
  const Extent& e = m.extent;
  const double w = std::max(1.0, width() - m.left - m.right);
  const double h = std::max(1.0, height() - m.top - m.bottom);
  double sx = w / (e.xMax - e.xMin);
  double sy = h / (e.yMax - e.yMin);
  double ox = m.left, oy = m.top;
  if (equalAxes_) {
    // One scale for both, the plot centred in the room the other leaves.
    const double s = std::min(sx, sy);
    ox += (w - s * (e.xMax - e.xMin)) / 2;
    oy += (h - s * (e.yMax - e.yMin)) / 2;
    sx = sy = s;
  }
  return {ox + (x - e.xMin) * sx, oy + (e.yMax - y) * sy};
}

std::optional<QRectF> SeriesWidget::frameRect() const {
  if (!mapping_.framed) return std::nullopt;
  const Extent& e = mapping_.extent;
  return QRectF(toWidget(e.xMin, e.yMax), toWidget(e.xMax, e.yMin));
}

std::optional<QRectF> SeriesWidget::labelRect(const SeriesPoint& point) const {
  const std::optional<plot_series::ParsedLabel> placed = plot_series::ParsePlacedText(point.label);
  if (!placed) return std::nullopt;
  const QFontMetricsF metrics(font());
  const plot::SizePx size{metrics.horizontalAdvance(Q(placed->text)), metrics.height()};
  const plot::BoxPx box = plot::LabelBoxPx(placed->placement, size);
  const QPointF at = toWidget(point.x, point.y);
  // The box is y up; the widget's y runs down.
  return QRectF(QPointF(at.x() + box.left, at.y() - box.top),
                QPointF(at.x() + box.right, at.y() - box.bottom));
}

QString SeriesWidget::tipAt(QPointF at) const {
  const SeriesPoint* nearest = nullptr;
  double best = plot_series::kTipReachPx;
  for (const SeriesLine& line : lines_) {
    if (line.style != LineStyle::Tips) continue;
    for (const SeriesPoint& p : line.points) {
      const QPointF d = toWidget(p.x, p.y) - at;
      const double distance = std::hypot(d.x(), d.y());
      if (distance <= best) best = distance, nearest = &p;
    }
  }
  return nearest ? Q(nearest->label) : QString();
}

bool SeriesWidget::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = tipAt(help->pos());
    if (tip.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
  }
  return QWidget::event(event);
}

QRect SeriesWidget::boundsOf(const std::vector<SeriesLine>& lines, std::size_t from) const {
  const QFontMetricsF metrics(font());
  QRectF all;
  for (std::size_t i = from; i < lines.size(); ++i) {
    const SeriesLine& line = lines[i];
    if (line.style == LineStyle::Tips) continue;
    if (!IsData(line.style) && line.style != LineStyle::Labels) return rect();
    // How far a point's drawing reaches from it: a dot's radius, a mark's
    // half size with half its pen, or a line's pen with its square cap.
    const double reach = line.style == LineStyle::Dots    ? kDotRadiusPx
                         : line.style == LineStyle::Marks ? kMarkHalfPx + kPenPx / 2
                                                          : kPenPx;
    for (const SeriesPoint& p : line.points) {
      const QPointF at = toWidget(p.x, p.y);
      if (line.style == LineStyle::Labels) {
        if (const std::optional<QRectF> box = labelRect(p)) all |= *box;
        continue;
      }
      all |= QRectF(at - QPointF(reach, reach), at + QPointF(reach, reach));
      // A framed plot's data points are named, not labelled.
      if (p.label.empty() || mapping_.framed) continue;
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
      event->type() == QEvent::StyleChange) {
    stillValid_ = false;
    // The margins follow the numbers' widths in the new font.
    if (event->type() == QEvent::FontChange) mapping_ = MappingOf(lines_);
  }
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

void SeriesWidget::drawAxis(QPainter& painter, const SeriesLine& line) const {
  const std::optional<QRectF> frame = frameRect();
  if (!frame) return;
  const QFontMetricsF metrics(font());
  const double h = metrics.height();
  const double beside = plot::kTickPx + plot::kTickNumberGapPx;
  painter.setBrush(Qt::NoBrush);
  if (line.style == LineStyle::Frame) {
    painter.setPen(QPen(kAxisColour, 1));
    painter.drawRect(*frame);
    if (line.points.size() == 2) {
      // The x axis' title at the right, under the numbers; the y axis' above
      // the frame at the left.
      const QRectF below(frame->left(), frame->bottom() + beside + h, frame->width(), h);
      painter.drawText(below, Qt::AlignRight | Qt::AlignTop, Q(line.points[0].label));
      const QRectF above(frame->left() - mapping_.left + 2, frame->top() - 1.5 * h, width() - 4.0,
                         h);
      painter.drawText(above, Qt::AlignLeft | Qt::AlignTop, Q(line.points[1].label));
    }
    return;
  }
  const bool across = line.style == LineStyle::XTicks;
  for (const SeriesPoint& p : line.points) {
    const QPointF at = toWidget(p.x, p.y);
    painter.setPen(QPen(kGridColour, 1));
    if (across) {
      if (at.x() <= frame->left() + 0.5 || at.x() >= frame->right() - 0.5) {
        // At an edge the frame is the line.
      } else {
        painter.drawLine(QPointF(at.x(), frame->top()), QPointF(at.x(), frame->bottom()));
      }
      painter.setPen(QPen(kAxisColour, 1));
      painter.drawLine(QPointF(at.x(), frame->bottom()),
                       QPointF(at.x(), frame->bottom() + plot::kTickPx));
      const double w = metrics.horizontalAdvance(Q(p.label));
      painter.drawText(QRectF(at.x() - w / 2, frame->bottom() + beside, w, h), Qt::AlignCenter,
                       Q(p.label));
    } else {
      if (at.y() > frame->top() + 0.5 && at.y() < frame->bottom() - 0.5)
        painter.drawLine(QPointF(frame->left(), at.y()), QPointF(frame->right(), at.y()));
      painter.setPen(QPen(kAxisColour, 1));
      painter.drawLine(QPointF(frame->left() - plot::kTickPx, at.y()),
                       QPointF(frame->left(), at.y()));
      const double w = metrics.horizontalAdvance(Q(p.label));
      painter.drawText(QRectF(frame->left() - beside - w, at.y() - h / 2, w, h),
                       Qt::AlignRight | Qt::AlignVCenter, Q(p.label));
    }
  }
}

void SeriesWidget::drawLines(QPainter& painter, std::size_t from, std::size_t to) const {
  const std::optional<QRectF> frame = frameRect();
  // Each data line keeps its colour whichever lines are drawn.
  std::size_t colour = 0;
  for (std::size_t i = 0; i < from && i < lines_.size(); ++i) colour += IsData(lines_[i].style);
  for (std::size_t i = from; i < to; ++i) {
    const SeriesLine& line = lines_[i];
    switch (line.style) {
      case LineStyle::Frame:
      case LineStyle::XTicks:
      case LineStyle::YTicks: drawAxis(painter, line); continue;
      case LineStyle::Tips: continue;
      case LineStyle::Labels:
        painter.setPen(palette().color(QPalette::Text));
        for (const SeriesPoint& p : line.points)
          if (const std::optional<QRectF> box = labelRect(p))
            painter.drawText(*box, Qt::AlignCenter, Q(plot_series::ParsePlacedText(p.label)->text));
        continue;
      default: break;
    }
    const QColor c = kColours[colour++ % kColours.size()];
    // A plot drawn to a frame cuts its lines there (a beam circle wider than
    // a still satellite's track).
    if (frame) {
      painter.save();
      painter.setClipRect(*frame, Qt::IntersectClip);
    }
    QPolygonF points;
    for (const SeriesPoint& p : line.points) points << toWidget(p.x, p.y);
    switch (line.style) {
      case LineStyle::Line:
      case LineStyle::Dashed:
        painter.setPen(
            QPen(c, kPenPx, line.style == LineStyle::Dashed ? Qt::DashLine : Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(points);
        break;
      case LineStyle::Dots:
        painter.setPen(Qt::NoPen);
        painter.setBrush(c);
        for (const QPointF& at : points) painter.drawEllipse(at, kDotRadiusPx, kDotRadiusPx);
        break;
      case LineStyle::Marks:
        painter.setPen(QPen(c, kPenPx));
        for (const QPointF& at : points) {
          painter.drawLine(at + QPointF(-kMarkHalfPx, -kMarkHalfPx),
                           at + QPointF(kMarkHalfPx, kMarkHalfPx));
          painter.drawLine(at + QPointF(-kMarkHalfPx, kMarkHalfPx),
                           at + QPointF(kMarkHalfPx, -kMarkHalfPx));
        }
        break;
      default: break;
    }
    if (frame) {
      painter.restore();
      continue;  // its points' names are not drawn: its labels lines are
    }
    painter.setPen(c);
    for (std::size_t k = 0; k < line.points.size(); ++k) {
      if (line.points[k].label.empty()) continue;
      painter.drawText(points[static_cast<int>(k)] + LabelOffset(),
                       QString::fromStdString(line.points[k].label));
    }
  }
}

}  // namespace skarvel::view
