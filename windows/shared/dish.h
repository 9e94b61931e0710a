// SPDX-License-Identifier: GPL-3.0-or-later
// The dish every window computes the beam from: its start values, then
// those of defaults.txt's sixth to eighth records, then those typed in the
// sky track window; "SAVE SITE" writes them back. A window that changes it
// tells Topic::Dish.
#pragma once

#include <initializer_list>
#include <span>
#include <string>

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

// The dish's beam, or why it forms none (sky/beam.h): what every result that
// uses the beam is computed from.
inline sky::Beam BeamOf(const Dish& d) { return sky::BeamOf(d.diameterM, d.frequencyGHz); }

// The mark of a result that uses the beam while the dish forms none:
// "cannot be computed: the dish of 1e-300 m is narrower than the wavelength,
// 25.6 mm at 11.7 GHz, and forms no beam"; empty while it forms one.
std::string BeamMark(const sky::Beam& beam);

// While the dish forms no beam, marks each of results with BeamMark, as a
// cause outside its text (the result says itself that it cannot be
// computed); once it forms one, takes such a mark away where it stands.
void MarkForBeam(WindowSet& ws, std::span<const ControlRef> results, const sky::Beam& beam);
void MarkForBeam(WindowSet& ws, std::initializer_list<ControlRef> results, const sky::Beam& beam);

}  // namespace skarvel
