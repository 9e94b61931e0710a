// SPDX-License-Identifier: GPL-3.0-or-later
// Tracking of the present revolution in the track window's fields (shared
// with the main window as orbcalc is: windows/shared/orbcalc.h).
#pragma once

#include <string_view>

#include "model/window_set.h"

namespace skarvel {

// The mark of a result that a 32-bit whole number cannot hold.
inline constexpr std::string_view kBeyondWholeNumber = "outside the whole-number range";

// Carries the element set from its epoch to the present: revolution fraction,
// days and revolutions since the epoch, node longitude, revolution number and
// argument of perigee now. Elapsed days count across year ends. A field whose
// result cannot be computed keeps its last text and carries a problem mark
// until it can be computed again.
void trkcur(WindowSet& ws);

}  // namespace skarvel
