// SPDX-License-Identifier: GPL-3.0-or-later
// When the sky track window's figures are made anew: the day's track and
// plan when what they are computed from moves (the selected entry, the
// dish, the site) and once a minute; the figures of now every second; the
// outages when their inputs move or the first listed outage is over.
#pragma once

#include <span>

#include "model/window_set.h"
#include "windows/layouts/skytrack.h"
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

// The window's figures that are computed from the site, by the part of the
// window that computes them.
inline constexpr ControlRef kNowFigures[] = {NOWAZ, NOWEL,   NOWRANGE, SLOTAIM, SLOTANGLE,
                                             LOSS,  SKEWNOW, MAGAZ,    MOTOR,   OFFSETEL};
inline constexpr ControlRef kDayFigures[] = {TRACK,     PLAN,       EXTREMES, FIXEDAIM,
                                             SKEWRANGE, NEXT1DB,    PLOT,     CLEARNOTE,
                                             CLEARANCE, SHADOWNOTE, SHADOWS};
inline constexpr ControlRef kOutageFigures[] = {OUTAGES, SUNPLOT};

// The site's rule for figures: while the site is refused and the figures
// could otherwise be computed, marks each with SiteMark (they keep their
// texts) and says true, and the caller computes nothing; otherwise takes
// away such a mark where it stands and says false.
bool HoldForSite(WindowSet& ws, std::span<const ControlRef> figures, bool computable);

}  // namespace skarvel::skytrack
