// SPDX-License-Identifier: GPL-3.0-or-later
// What a series control and a table control hold: results that are not one
// text. A series is lines of points for a plot; a table is rows of cell
// texts under column titles.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skarvel {

// How a line of a series is drawn. The last five belong to a plot drawn
// to a frame, with axes and placed labels (model/plot_series.h).
enum class LineStyle : std::uint8_t {
  Line,    // a solid line through the points in order
  Dashed,  // a dashed line through them
  Dots,    // a dot at each point
  Marks,   // a mark at each point
  Frame,   // the frame: its two corners, the axes' titles
  XTicks,  // the ticks of the x axis and their numbers
  YTicks,  // the ticks of the y axis and their numbers
  Labels,  // labels placed beside their points, nothing else
  Tips,    // tool tips of points, not drawn
};

struct SeriesPoint {
  double x = 0, y = 0;  // in the plot's own units; always finite
  std::string label;    // shown beside the point; empty for none
  friend bool operator==(const SeriesPoint&, const SeriesPoint&) = default;
};

struct SeriesLine {
  std::string name;
  LineStyle style = LineStyle::Line;
  std::vector<SeriesPoint> points;
  friend bool operator==(const SeriesLine&, const SeriesLine&) = default;
};

struct TableCell {
  std::string text;
  std::optional<double> key;  // for a cell that is a number: what it sorts by
  friend bool operator==(const TableCell&, const TableCell&) = default;
};

using TableRow = std::vector<TableCell>;

// The mark of a series from which points that could not be computed were
// left out.
inline constexpr const char* kPointsLeftOut = "points that cannot be computed are left out";

}  // namespace skarvel
