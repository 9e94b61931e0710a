// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's aim against the true direction: its azimuth and
// elevation fields are marked when the satellite stands further from their
// fixed-slot aim than the dish's 1 dB angle (the true direction is SKY
// TRACK's).
#pragma once

#include <string>

#include "model/window_set.h"

namespace skarvel::kivtle {

// The mark: "the satellite is now 1.3° from this aim: see SKY TRACK".
std::string FixedAimMark(double angleDeg);

// Once a second, from the main window's timer. Does nothing where the sky
// computations do not apply (no position, a satellite that is not
// geosynchronous or is below the horizon), nor at the first tick with a
// newly selected entry. Loads no window.
void MarkFixedAim(WindowSet& ws);

}  // namespace skarvel::kivtle
