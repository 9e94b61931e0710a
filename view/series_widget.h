// SPDX-License-Identifier: GPL-3.0-or-later
// The widget of a series control: its lines drawn with QPainter, scaled to
// the points' extent (one unit as long on both axes when the layout asks
// for it), the y axis upwards, each point's label beside it.
#pragma once

#include <QPointF>
#include <QWidget>
#include <vector>

#include "model/series_table.h"

namespace skarvel::view {

class SeriesWidget final : public QWidget {
 public:
  SeriesWidget(bool equalAxes, QWidget* parent);

  void setLines(const std::vector<SeriesLine>& lines);
  const std::vector<SeriesLine>& lines() const { return lines_; }
  // Where a point of the plot's units lands in the widget.
  QPointF toWidget(double x, double y) const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  bool equalAxes_;
  std::vector<SeriesLine> lines_;
};

}  // namespace skarvel::view
