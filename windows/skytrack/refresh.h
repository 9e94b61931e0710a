// SPDX-License-Identifier: GPL-3.0-or-later
// When the sky track window's figures are made anew: the day's track and
// plan when what they are computed from moves (the selected entry, the
// dish, the site) and once a minute; the figures of now every second; the
// outages when their inputs move or the first listed outage is over.
#pragma once

#include "model/window_set.h"
#include "windows/shared/site.h"
#include "windows/skytrack/state.h"

namespace skarvel::skytrack {

// What the day's figures are computed from now.
DayInputs InputsOf(WindowSet& ws, const SkySite& site, const Vars& v);

// Everything anew: the day, now, and the outages when their inputs moved.
void Refresh(WindowSet& ws);

// Everything anew at this very second, as a tick that finds the day's
// inputs moved makes it: a newly selected entry is aimed at afresh. For what
// must agree with the window to the digit (the pointing sheet).
void RefreshNow(WindowSet& ws);

// Each second: everything anew when the day's inputs moved or its figures
// are a minute old (a new entry is aimed at afresh); else the figures of now.
void OnTick(WindowSet& ws);

}  // namespace skarvel::skytrack
