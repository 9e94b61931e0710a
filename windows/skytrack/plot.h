// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track window's plots, laid out by plot/sky_plot.h and
// plot/sun_plot.h and put into their series as model/plot_series.h says.
//
// The plot of the day: its frame with the degree ticks of both axes, the
// track, azimuth across (kept one curve around the track's mean direction)
// and elevation up, the whole local hours, the beam's 1 dB and 3 dB circles
// about the aim, the aim, the extremes, the horizon where it is in view,
// their placed labels, a tool tip at each point of the track (its local
// time and UTC, azimuth, elevation and loss from the aim), and the present
// dot with its label, which move every second.
//
// The sun plot: the angle between the sun and the satellite over the hour
// around the next outage's peak and the outage threshold, with clock-time
// and degree ticks, the peak's line and the two labels.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/series_table.h"
#include "model/window_set.h"
#include "plot/sky_plot.h"
#include "sky/day.h"
#include "sky/look.h"
#include "sky/track.h"
#include "sun/outages.h"
#include "values/instant.h"

namespace skarvel::skytrack {

// The local clock's offset from UTC, seconds, at a POSIX second.
using OffsetAt = std::function<std::int32_t(std::int64_t unixS)>;

struct DayPlot {
  std::vector<SeriesLine> lines;
  plot::SkyPlot layout;  // what the present label is placed on, each second
};

// The plot of the day from utc, marked at the whole local hours of a clock
// that runs offsetAt ahead of UTC at each of them (across a change of
// summer time too); the circles about aim of radiusDeg (1 dB) and of the
// 3 dB angle of beamDeg.
DayPlot DayPlotOf(WindowSet& ws, const sky::TemeSource& source, const sky::SiteFrame& site,
                  UtcInstant utc, const OffsetAt& offsetAt, const sky::DaySky& day, sky::AzEl aim,
                  double radiusDeg, double beamDeg);

// Moves the plot's present dot to look, about the track's mean azimuth, and
// places its label on the day's layout.
void MoveNowDot(WindowSet& ws, const sky::Look& look, double meanAzimuthDeg,
                const plot::SkyPlot& layout);

// The sun plot of an outage from the angles at stepS seconds from
// halfSpanS before its peak.
std::vector<SeriesLine> SunPlotLines(WindowSet& ws, const sun::Outage& outage,
                                     const std::vector<sun::SunSatelliteAngle>& angles,
                                     double stepS, double halfSpanS);

}  // namespace skarvel::skytrack
