// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track's plot laid out: its frame (azimuth across, elevation up,
// one degree as long on both axes), the degree ticks of both axes, and the
// labels of the aim, the day's extremes, the horizon and the hour marks,
// placed so that none covers another or a mark and all lie inside the frame
// at every size of the plot from its smallest up (plot/labels.h).
//
// The aim's label is placed first, then the extremes', the horizon's and
// the hours'. Hour labels: the hours that are multiples of 6 are placed
// first, then the other even ones, then the odd ones, so that where the marks crowd (where
// the track turns) every second hour is labelled. Where the track folds
// back on itself, so that a mark lies within a label's height of a mark of
// the other branch three hours or more away, only the branch with more
// marks is labelled there: two hours at one place could not be told apart.
// (A branch: the marks over which the track runs one way along the plot's
// longer side.) A label without room is left out, and its reason says so.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/geometry.h"
#include "plot/labels.h"
#include "plot/text.h"
#include "plot/ticks.h"

namespace skarvel::plot {

struct HourMark {
  Pt at;
  int hour = 0;  // of the local day, 0 to 23: which hours come first
  std::string text;
};

struct NamedPoint {
  Pt at;
  std::string text;
};

struct SkyPlotInput {
  // Azimuth (kept one curve around the track's mean, sky::AzimuthNearDeg)
  // and elevation, degrees, in time order.
  std::vector<Pt> track;
  std::vector<HourMark> hours;  // in time order, over one day
  NamedPoint aim;
  std::vector<NamedPoint> extremes;  // highest, lowest, east, west
  // The widest beam circle's radius around the aim: the frame takes the
  // circles in when they are no wider than the track, so that a track far
  // smaller than the beam is not drawn as a dot.
  double circleRadiusDeg = 0;
  std::string horizonText = "horizon";
  // The plot control at its default and at its smallest size, pixels, and
  // its font (0: the standard size).
  SizePx defaultPx, smallestPx;
  double fontPt = 0;
};

// Why an hour's label is left out where the track folds back.
inline constexpr std::string_view kOtherBranch =
    "the track folds back here and its other branch is labelled";

// Every frame spans at least this much each way (its data, before the
// room around it), so that the finest step gives two ticks or more however
// still the satellite keeps.
inline constexpr double kMinSkySpanDeg = 2 * kFinestDegreeStep;
// The room left around the data in the frame at the smallest size: lines
// of labels' height (and a gap) for the labels of the outermost marks, or
// where the plot is too small for that, a share of the data's larger span.
inline constexpr double kSkyPadLines = 1.5;
inline constexpr double kSkyPadShare = 0.06;

struct SkyPlot {
  Frame frame;
  AxisTicks x, y;  // azimuth across, elevation up
  Scales smallest;
  double fontPt = 0;
  bool horizonInView = false;
  PlacedLabel aim;
  // The extremes in order; those at one spot (a mark's width apart at the
  // smallest size) share one label, "lowest, east", at the first's point.
  std::vector<PlacedLabel> extremes;
  std::optional<PlacedLabel> horizon;  // when in view
  // One for each hour mark, in order.
  std::vector<PlacedLabel> hours;
  // What the present position's label keeps off, once a second: every box
  // above and every mark; the track, and its middle, which labels face away
  // from.
  std::vector<Anchored> taken;
  std::vector<Pt> track;
  Pt middle;
};

SkyPlot LayOutSkyPlot(const SkyPlotInput& input);

// The present position's label on a laid-out plot: clear of every label and
// mark the plot placed; left out when there is no room.
PlacedLabel PlaceNowLabel(const SkyPlot& plot, Pt now, std::string text = "now");

// Every placed or left-out label of the plot: the aim's, the extremes', the
// horizon's, the hours'.
std::vector<PlacedLabel> AllLabels(const SkyPlot& plot);

}  // namespace skarvel::plot
