// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track window's plot of the day: the track, azimuth across (kept
// one curve around the track's mean direction) and elevation up, with the
// whole local hours, the beam's 1 dB and 3 dB circles about the aim, the
// aim, the extremes, the horizon when the track dips below it, and the
// present dot, which moves every second.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/series_table.h"
#include "model/window_set.h"
#include "sky/day.h"
#include "sky/look.h"
#include "sky/track.h"
#include "values/instant.h"

namespace skarvel::skytrack {

// The local clock's offset from UTC, seconds, at a POSIX second.
using OffsetAt = std::function<std::int32_t(std::int64_t unixS)>;

// The lines of the day from utc, marked at the whole local hours of a clock
// that runs offsetAt ahead of UTC at each of them (across a change of
// summer time too); the circles about aim of radiusDeg (1 dB) and of the
// 3 dB angle of beamDeg.
std::vector<SeriesLine> DayPlotLines(const sky::TemeSource& source, const sky::SiteFrame& site,
                                     UtcInstant utc, const OffsetAt& offsetAt,
                                     const sky::DaySky& day, sky::AzEl aim, double radiusDeg,
                                     double beamDeg);

// Moves the plot's present dot to look, about the track's mean azimuth.
void MoveNowDot(WindowSet& ws, const sky::Look& look, double meanAzimuthDeg);

}  // namespace skarvel::skytrack
