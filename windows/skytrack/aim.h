// SPDX-License-Identifier: GPL-3.0-or-later
// The aim: where the dish points. It starts at the true direction when the
// window is first shown; PEAK NOW sets it to the present true direction; it
// may be typed into AIMAZ and AIMEL.
#pragma once

#include "model/window_set.h"
#include "sky/look.h"
#include "windows/skytrack/state.h"

namespace skarvel::skytrack {

// The window sets the aim, and shows it in AIMAZ and AIMEL.
void WriteAim(WindowSet& ws, Vars& v, sky::AzEl aim);

// The aim as typed: an azimuth in degrees (any turn) and an elevation from
// -90 to 90. Marks each field that is neither; when both are, takes the aim
// and says so.
bool TakeTypedAim(WindowSet& ws, Vars& v);

}  // namespace skarvel::skytrack
