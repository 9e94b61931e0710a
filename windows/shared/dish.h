// SPDX-License-Identifier: GPL-3.0-or-later
// The dish every window computes the beam from: its start values, then
// those of defaults.txt's sixth to eighth records, then those typed in the
// sky track window; "SAVE SITE" writes them back. A window that changes it
// tells Topic::Dish.
#pragma once

#include "model/window_set.h"
#include "sky/beam.h"
#include "sky/offset_dish.h"

namespace skarvel {

struct Dish {
  double diameterM = 1.2;
  double frequencyGHz = 11.7;
  // The offset angle of an offset dish's reflector, degrees: 0 for a
  // prime-focus dish (sky/offset_dish.h).
  double offsetDeg = sky::kDefaultOffsetDeg;
};

// The shared dish (windows/shared/state.h).
Dish& DishOf(WindowSet& ws);

// The dish's 3 dB beamwidth, degrees (sky/beam.h).
inline double BeamwidthDeg(const Dish& d) { return sky::BeamwidthDeg(d.diameterM, d.frequencyGHz); }

}  // namespace skarvel
