// SPDX-License-Identifier: GPL-3.0-or-later
// Cuts the orbital elements of the selected entry out of its two element
// lines into the track window's nine element fields. With no element set
// (the catalogue is empty) the fields keep their texts and are marked
// kNoElementSet, which every result computed from them takes on. The main
// window runs it whenever it selects an entry (windows/shared/orbcalc.h).
#pragma once

#include "model/window_set.h"

namespace skarvel {

void tlefld(WindowSet& ws);

}  // namespace skarvel
