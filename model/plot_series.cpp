// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/plot_series.h"

#include <algorithm>
#include <utility>

#include "plot/axes.h"

namespace skarvel::plot_series {

SeriesLine FrameLine(const plot::Frame& frame, std::string xTitle, std::string yTitle) {
  return {.name = std::string(kFrameName),
          .style = LineStyle::Frame,
          .points = {{frame.left, frame.bottom, std::move(xTitle)},
                     {frame.right, frame.top, std::move(yTitle)}}};
}

SeriesLine XTicksLine(const plot::AxisTicks& ticks, const plot::Frame& frame) {
  SeriesLine line{.name = std::string(kXTicksName), .style = LineStyle::XTicks, .points = {}};
  for (const plot::Tick& t : ticks.ticks) line.points.push_back({t.value, frame.bottom, t.text});
  return line;
}

SeriesLine YTicksLine(const plot::AxisTicks& ticks, const plot::Frame& frame) {
  SeriesLine line{.name = std::string(kYTicksName), .style = LineStyle::YTicks, .points = {}};
  for (const plot::Tick& t : ticks.ticks) line.points.push_back({frame.left, t.value, t.text});
  return line;
}

SeriesLine LabelsLine(std::string name, std::span<const plot::PlacedLabel> labels) {
  SeriesLine line{.name = std::move(name), .style = LineStyle::Labels, .points = {}};
  for (const plot::PlacedLabel& l : labels)
    if (l.placement) line.points.push_back({l.at.x, l.at.y, PlacedText(*l.placement, l.text)});
  return line;
}

std::string PlacedText(plot::Placement placement, std::string_view text) {
  return plot::PlacementCode(placement) + " " + std::string(text);
}

std::optional<ParsedLabel> ParsePlacedText(std::string_view label) {
  const std::size_t space = label.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const std::optional<plot::Placement> p = plot::ParsePlacementCode(label.substr(0, space));
  if (!p) return std::nullopt;
  return ParsedLabel{*p, label.substr(space + 1)};
}

PlotSizes PlotSizesOf(const WindowSpec& window, const ControlSpec& control) {
  // Layouts measure in twips, 15 to the pixel.
  constexpr double kTwipsPerPx = 15;
  const TwipsRect smallest =
      FollowedRect(control, control.width, control.height, MinWidthOf(window) - window.width,
                   MinHeightOf(window) - window.height);
  return {{control.width / kTwipsPerPx, control.height / kTwipsPerPx},
          {smallest.width / kTwipsPerPx, smallest.height / kTwipsPerPx},
          control.fontPt};
}

std::optional<plot::Frame> FrameOf(const std::vector<SeriesLine>& lines) {
  for (const SeriesLine& line : lines)
    if (line.style == LineStyle::Frame && line.points.size() == 2)
      return plot::Frame{line.points[0].x, line.points[0].y, line.points[1].x, line.points[1].y};
  return std::nullopt;
}

std::vector<std::string> SeriesProblems(const std::vector<SeriesLine>& lines,
                                        plot::SizePx smallestPx, double fontPt, bool equalAxes) {
  const std::optional<plot::Frame> frame = FrameOf(lines);
  if (!frame) return {"the series has no frame"};
  plot::AxisTicks x, y;
  std::vector<plot::PlacedLabel> labels;
  std::vector<plot::Pt> marks;
  std::vector<std::string> problems;
  for (const SeriesLine& line : lines) {
    for (const SeriesPoint& p : line.points) {
      switch (line.style) {
        case LineStyle::XTicks: x.ticks.push_back({p.x, p.label}); break;
        case LineStyle::YTicks: y.ticks.push_back({p.y, p.label}); break;
        case LineStyle::Marks: marks.push_back({p.x, p.y}); break;
        case LineStyle::Labels: {
          const std::optional<ParsedLabel> placed = ParsePlacedText(p.label);
          if (!placed) {
            problems.push_back("\"" + p.label + "\" of " + line.name + " is no placed label");
            break;
          }
          const std::string text(placed->text);
          labels.push_back(
              {{p.x, p.y}, text, plot::TextSizePx(text, fontPt), placed->placement, {}});
          break;
        }
        default: break;
      }
    }
  }
  const plot::MarginsPx margins = plot::EstimatedMargins(x, y, fontPt);
  const plot::Scales smallest = plot::ScalesFor(*frame, smallestPx, margins, equalAxes);
  for (std::string& p : plot::LabelProblems(labels, *frame, smallest, marks))
    problems.push_back(std::move(p));
  return problems;
}

}  // namespace skarvel::plot_series
