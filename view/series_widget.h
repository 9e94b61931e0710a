// SPDX-License-Identifier: GPL-3.0-or-later
// The widget of a series control: its lines drawn with QPainter, scaled to
// the points' extent (one unit as long on both axes when the layout asks
// for it), the y axis upwards, each point's label beside it.
//
// A series with a frame (model/plot_series.h) is drawn to it instead: the
// frame fills the widget less the margins its axes' numbers take, its
// ticks, numbers and titles are drawn around it, its data lines are cut at
// it, its labels stand where the series places them, and a point with a
// tool tip shows it when the pointer rests on it. The widget maps the
// series' units to pixels and measures its own texts; it places nothing.
//
// When new lines leave the first ones as they were (the sky track's present
// dot moves each second, its day's track stays), only the pixels of the
// lines that changed are painted again, and the lines that stayed are
// copied from a picture of them drawn once: a plot of many antialiased
// points is not drawn whole each second for one dot.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <optional>
#include <vector>

#include "model/series_table.h"

class QPainter;

namespace skarvel::view {

class SeriesWidget final : public QWidget {
 public:
  SeriesWidget(bool equalAxes, QWidget* parent);

  void setLines(const std::vector<SeriesLine>& lines);
  const std::vector<SeriesLine>& lines() const { return lines_; }
  // Where a point of the plot's units lands in the widget.
  QPointF toWidget(double x, double y) const;
  // The frame, in the widget's pixels, for a series that has one.
  std::optional<QRectF> frameRect() const;
  // Where a placed label's text is drawn (model/plot_series.h), for a label
  // of a Labels line; none for any other.
  std::optional<QRectF> labelRect(const SeriesPoint& point) const;
  // The tool tip shown with the pointer at a place of the widget: the tip
  // of the nearest point of a Tips line within reach; empty for none.
  QString tipAt(QPointF at) const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Extent {
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    friend bool operator==(const Extent&, const Extent&) = default;
  };
  // How the plot's units map to the widget: the extent (the frame, when
  // there is one), and the margins around it, pixels.
  struct Mapping {
    Extent extent;
    bool framed = false;
    double left = 0, bottom = 0, right = 0, top = 0;
    friend bool operator==(const Mapping&, const Mapping&) = default;
  };
  Mapping MappingOf(const std::vector<SeriesLine>& lines) const;

  // Draws lines_[0, changedFrom_) into still_.
  void makeStill();
  // Draws lines_[from, to) in order, as the plot shows them.
  void drawLines(QPainter& painter, std::size_t from, std::size_t to) const;
  void drawAxis(QPainter& painter, const SeriesLine& line) const;
  // The pixels that lines[from, end) cover, labels and antialiasing included.
  QRect boundsOf(const std::vector<SeriesLine>& lines, std::size_t from) const;

  bool equalAxes_;
  std::vector<SeriesLine> lines_;
  Mapping mapping_;  // of lines_
  // The lines before this one were the same at the last change: they are
  // copied from still_ and only the others drawn.
  std::size_t changedFrom_ = 0;
  QImage still_;  // the background and lines_[0, stillCount_)
  std::size_t stillCount_ = 0;
  bool stillValid_ = false;                     // still_ shows those lines as they are now
  bool makingStill_ = false;                    // the widget paints still_
  std::optional<QImage::Format> targetFormat_;  // of the window's backing store
};

}  // namespace skarvel::view
