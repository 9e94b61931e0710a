// Tracking of the present revolution in the track window.
#pragma once

#include "windows/window_set.h"

namespace skarvel {

void trkcur(WindowSet& ws);

}  // namespace skarvel
