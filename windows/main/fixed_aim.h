// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's aim against the true direction: its azimuth and
// elevation fields are marked when the satellite stands further from their
// fixed-slot aim than the dish's 1 dB angle (the true direction is SKY
// TRACK's).
#pragma once

#include <string>
#include <string_view>

#include "model/window_set.h"

namespace skarvel::kivtle {

// The mark: "the satellite is now 1.3° from this aim: see SKY TRACK".
std::string FixedAimMark(double angleDeg);

// The mark of the aim of a satellite that is not geosynchronous (0.9 to 1.1
// revolutions a day, sky/track.h TrackApplies), for which a fixed slot means
// nothing.
inline constexpr std::string_view kNotGeosynchronousMark =
    "not a geosynchronous satellite: its true direction is in SKY TRACK";

// The mark of the main window's longitude now (Text2) where it lies further
// from the propagator's than the dish's 1 dB angle: "the satellite is now at
// 123.45 W (SGP4), 10.90° from this longitude from the mean motion: see SKY
// TRACK".
std::string LongitudeNowMark(double trueEastDeg, double apartDeg);

// Once a second, from the main window's timer, with LongitudeNowMark when it
// applies (also below the horizon). Marks the aim of a satellite
// that is not geosynchronous with kNotGeosynchronousMark; otherwise does
// nothing where the sky computations do not apply (no position, a satellite
// below the horizon), nor at the first tick with a newly selected entry.
// Loads no window.
void MarkFixedAim(WindowSet& ws);

}  // namespace skarvel::kivtle
