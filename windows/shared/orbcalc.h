// SPDX-License-Identifier: GPL-3.0-or-later
// Orbit derivation, epoch decoding and node longitude of the selected entry,
// in the track window's fields. Shared, as tlefld and trkcur are, because
// the main window runs the three when its selection changes and computes its
// pointing from their results, while the track window shows them.
#pragma once

#include "model/window_set.h"

namespace skarvel {

void orbcalc(WindowSet& ws);

}  // namespace skarvel
