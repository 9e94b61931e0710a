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

// The aim as typed into box (AIMAZ or AIMEL) when the user ended the edit:
// an azimuth in degrees (any turn) or an elevation from -90 to 90, a decimal
// comma taken (values/typed_number.h). A value taken replaces that part of
// the aim, the other part staying as it is; a value refused is marked, and
// the aim in use stays (windows/shared/typed_field.h). Says whether the aim
// changed. Before the window has an aim (no true direction yet), a part is
// taken with the other box's text, when that reads too.
bool TakeTypedAim(WindowSet& ws, Vars& v, ControlRef box);

}  // namespace skarvel::skytrack
