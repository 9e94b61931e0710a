// SPDX-License-Identifier: GPL-3.0-or-later
// The series of a plot drawn to a frame, with axes and placed labels: the
// form in which the window's glue puts a laid-out plot (plot/sky_plot.h,
// plot/sun_plot.h) into a series control, the driver prints it
// (`csv W.C`: series,x,y,label) and the desktop draws it. The desktop maps
// the plot's units to pixels and draws; it places and chooses nothing.
//
// A series that holds a line of style Frame is such a plot. Its lines, by
// style (the names are those the functions below give, which the driver
// prints and the tests look for):
//
//   "frame"   LineStyle::Frame, the first line: two points, the frame's lower
//             left corner (x, y: the least of each axis shown) and its upper
//             right corner. The first point's label is the x axis' title,
//             the second's the y axis'. The plot's units fill the frame:
//             with equal axes one unit is as long across as up, the frame
//             centred in the room the other axis leaves.
//   "xticks"  LineStyle::XTicks: one point per tick of the x axis: x its
//             value, y the frame's bottom, label its number as shown
//             ("143.25", "355" for an azimuth of 355 or -5, "21:40").
//   "yticks"  LineStyle::YTicks: one point per tick of the y axis: x the
//             frame's left, y its value, label its number.
//   data      LineStyle::Line, Dashed, Dots, Marks: as in any series, cut
//             at the frame. A point's label names it ("12h", "aim") and is
//             not drawn: what is drawn beside it is in a labels line.
//   labels    LineStyle::Labels: one point per placed label: x, y the
//             labelled point (where its mark is), label "CODE TEXT": CODE a
//             placement (plot::PlacementCode: side and ring, "NE1"), one
//             space, then the text. The text's box stands at
//             plot::LabelBoxPx(placement, the text's size) in pixels from
//             the point as drawn. A label left out is not in the line.
//   "tips"    LineStyle::Tips: not drawn; one point per point of the plot
//             that has a tool tip, label the tip's text (lines split by
//             line feeds), shown when the pointer rests within
//             kTipReachPx of the point.
//
// Lines are drawn in order, so that a line that changes every second comes
// last (model/window_set.h, docs/PERFORMANCE.md: the lines before it are
// copied, not drawn again).
//
// The sky track's plot (sky.PLOT): "frame" (titles "azimuth (deg true)",
// "elevation (deg)"), "xticks", "yticks", "track", "hours" (Marks, one per
// hour mark), "1 dB circle", "3 dB circle", "aim" (Marks), "extremes"
// (Marks: highest, lowest, east, west), "horizon" (Dashed, across the
// frame at elevation 0, only when in view), "labels" (the aim's, the
// extremes', the horizon's and the hours' labels, plot::SkyPlot::labels
// then hours), "tips" (each track point: its local time and UTC, azimuth,
// elevation and loss from the aim), "now" (Dots, the present position),
// "now label" (Labels: plot::PlaceNowLabel, placed anew each second).
//
// The sun plot (sky.SUNPLOT): "frame" (titles "local time", "angle (deg)"),
// "xticks", "yticks", "sun-satellite angle", "threshold" (Dashed), "peak"
// (Dashed: plot::SunPlot::peakLine), "labels" (the threshold's and the
// peak's).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/layout.h"
#include "model/series_table.h"
#include "plot/geometry.h"
#include "plot/labels.h"
#include "plot/text.h"
#include "plot/ticks.h"

namespace skarvel::plot_series {

inline constexpr std::string_view kFrameName = "frame";
inline constexpr std::string_view kXTicksName = "xticks";
inline constexpr std::string_view kYTicksName = "yticks";
inline constexpr std::string_view kLabelsName = "labels";
inline constexpr std::string_view kNowLabelName = "now label";
inline constexpr std::string_view kTipsName = "tips";

// How near the pointer must rest to a point with a tip, pixels.
inline constexpr double kTipReachPx = 6;

SeriesLine FrameLine(const plot::Frame& frame, std::string xTitle, std::string yTitle);
SeriesLine XTicksLine(const plot::AxisTicks& ticks, const plot::Frame& frame);
SeriesLine YTicksLine(const plot::AxisTicks& ticks, const plot::Frame& frame);
// The placed labels of labels as a line of that name; those left out are
// not in it.
SeriesLine LabelsLine(std::string name, std::span<const plot::PlacedLabel> labels);

// A placed label's text in a series, "NE1 12h", and back.
std::string PlacedText(plot::Placement placement, std::string_view text);
struct ParsedLabel {
  plot::Placement placement;
  std::string_view text;
  friend bool operator==(const ParsedLabel&, const ParsedLabel&) = default;
};
std::optional<ParsedLabel> ParsePlacedText(std::string_view label);

// A plot control's sizes, as plot::SkyPlotInput and SunPlotInput take
// them: at its layout size and at its window's smallest (the control
// following the window, model/layout.h), pixels, and its font's points (0:
// the standard size).
struct PlotSizes {
  plot::SizePx defaultPx, smallestPx;
  double fontPt = 0;
};
PlotSizes PlotSizesOf(const WindowSpec& window, const ControlSpec& control);

// The frame of a series, when it has one.
std::optional<plot::Frame> FrameOf(const std::vector<SeriesLine>& lines);

// What is wrong with the labels of a plot's series as it stands (as the
// driver prints it), drawn in a control of at least smallestPx at fontPt:
// a label that covers another or a mark of a Marks line, or that leaves
// the frame, at some size from the smallest up (plot::LabelProblems, with
// the margins the ticks' numbers take); a label that is not "CODE TEXT";
// no frame. Empty when nothing is.
std::vector<std::string> SeriesProblems(const std::vector<SeriesLine>& lines,
                                        plot::SizePx smallestPx, double fontPt, bool equalAxes);

}  // namespace skarvel::plot_series
