// SPDX-License-Identifier: GPL-3.0-or-later
// The installation column of the sky track window: the reading of an offset
// dish's elevation scale (OFFSETEL, with the figures of now), and the
// obstacle clearance (CLEARNOTE, CLEARANCE) and the sun's shadow times
// (SHADOWNOTE, SHADOWS), made with the day's figures. Each keeps its texts
// in the window's variables too, for the pointing sheet.
#pragma once

#include <string>
#include <string_view>

#include "model/window_set.h"
#include "sky/day.h"
#include "sky/look.h"
#include "values/instant.h"
#include "windows/skytrack/state.h"

namespace skarvel::skytrack {

// Marks a figure that cannot be computed with why (a sentence of the window,
// "No position: ..."), as "cannot be computed: no position: ..."; while no
// element set is read, with the mark that says so.
void MarkNotComputed(WindowSet& ws, ControlRef field, std::string_view why);

// OFFSETEL for the true elevation now and the dish's offset angle, the
// reading kept in t; marked when the dish faces down.
void ShowScaleReading(WindowSet& ws, NowTexts& t, double elevationDeg, double offsetDeg);

// Whether the day's track leaves the beam of one fixed aim: the plan
// re-points the dish, and the sheet shows the day's extremes and the plan.
// The clearance is then the day's worst case, at the track's lowest point.
bool NeedsRePeaking(const sky::DaySky& day);

// CLEARNOTE and CLEARANCE: for the day's worst case (NeedsRePeaking), else
// for the aim's elevation; the texts kept in v.
void ShowClearance(WindowSet& ws, Vars& v, double beamwidthDeg);

// SHADOWNOTE and SHADOWS: the times of the local day that holds utc when the
// sun, up, stands at the satellite's true azimuth now or opposite it, each
// to the second, local and UTC (the day is today's, and the times say only
// the time of day).
void ShowShadows(WindowSet& ws, Vars& v, const sky::SiteFrame& site, const sky::Look& now,
                 UtcInstant utc);

// The day's figures cannot be made: the clearance and the shadow times say
// why (a sentence of the window) and are marked.
void ClearInstallation(WindowSet& ws, Vars& v, const std::string& why);

}  // namespace skarvel::skytrack
