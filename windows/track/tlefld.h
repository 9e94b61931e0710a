// Cuts the orbital elements of the selected entry out of its two element
// lines into the track window's nine element fields.
#pragma once

#include "model/window_set.h"

namespace skarvel {

void tlefld(WindowSet& ws);

}  // namespace skarvel
