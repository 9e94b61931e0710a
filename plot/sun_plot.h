// SPDX-License-Identifier: GPL-3.0-or-later
// The sun plot laid out: the angle between the sun and the satellite over
// the hour around an outage's peak (local hours across, degrees up, each
// axis to its own scale), its clock-time and degree ticks, and the labels
// of the outage threshold's line and of the peak, placed inside the frame,
// off the angle's curve and off each other at every size of the plot from
// its smallest up (plot/labels.h).
//
// The peak's label hangs from a point above the peak, as high in the frame
// as it can stand clear of the curve (the curve opens upwards from the
// peak); the plot draws a line from the peak up to it. The threshold's
// label stands beside its line, at either end first.
#pragma once

#include <string>
#include <vector>

#include "plot/geometry.h"
#include "plot/labels.h"
#include "plot/text.h"
#include "plot/ticks.h"

namespace skarvel::plot {

struct SunPlotInput {
  std::vector<Pt> angle;      // local hours (which may run past 24), degrees
  std::vector<Pt> threshold;  // the same hours, the threshold's degrees
  Pt peak;                    // on the curve
  std::string peakText;       // "peak 12:34:56 EDT"
  std::string thresholdText;  // "outage threshold 1.06°"
  SizePx defaultPx, smallestPx;
  double fontPt = 0;
};

// The frame's top lies this share of the largest angle above it.
inline constexpr double kSunHeadroomShare = 0.1;

struct SunPlot {
  Frame frame;
  AxisTicks x, y;  // clock times across, degrees up
  Scales smallest;
  PlacedLabel threshold, peak;
  // The peak's line: from the peak up to its label's point.
  std::vector<Pt> peakLine;
};

SunPlot LayOutSunPlot(const SunPlotInput& input);

}  // namespace skarvel::plot
