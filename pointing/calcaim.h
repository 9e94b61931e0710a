// The dish pointing and equator-crossing computation of the main window.
#pragma once

#include "windows/window_set.h"

namespace skarvel {

void calcaim(WindowSet& ws);

}  // namespace skarvel
