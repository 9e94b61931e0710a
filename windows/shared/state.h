// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the windows share, in one place below them: the catalogue and
// the selection, the dish, the site and the time base. The main window's load fills
// it (defaults.txt, then the element-set file); any window may read it, and
// a window that changes a part tells the others its topic
// (windows/shared/topics.h).
#pragma once

#include "model/window_set.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/dish.h"
#include "windows/shared/rotator_setup.h"
#include "windows/shared/site.h"
#include "windows/shared/time_base.h"

namespace skarvel {

struct SharedState {
  Catalogue catalogue;
  Selection selection;
  Dish dish;
  RotatorSetup rotator;
  SkySite site;
  TimeBase time;
};

// The window set's shared state, made there on first use. The first window
// of the registry (the main window) is loaded first, when it is not yet: its
// load fills the state, so no window reads it unfilled.
SharedState& Shared(WindowSet& ws);

}  // namespace skarvel
