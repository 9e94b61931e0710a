// SPDX-License-Identifier: GPL-3.0-or-later
// Orbit derivation, epoch decoding and node longitude of the track window.
#pragma once

#include "model/window_set.h"

namespace skarvel {

void orbcalc(WindowSet& ws);

}  // namespace skarvel
