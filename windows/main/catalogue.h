// The satellite catalogue of the main window: reading the element-set file
// and browsing its entries.
#pragma once

#include "model/window_set.h"

namespace skarvel {

// Reads the element-set file named by the main window's Text3 into the
// catalogue and selects entry 1.
void readtle(WindowSet& ws);

namespace kivtle {
// The browser: the Change handler of the main window's VScroll1.
void VScroll1_Change(WindowSet& ws);
}  // namespace kivtle

}  // namespace skarvel
