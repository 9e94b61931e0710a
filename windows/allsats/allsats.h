// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window tells the ALL SATELLITES window: the catalogue or the
// site has changed. Each does nothing while the window is not loaded (or the
// registry the window set runs on has no such window).
#pragma once

#include "model/window_set.h"

namespace skarvel::allsats {

void CatalogueChanged(WindowSet& ws);
void SiteChanged(WindowSet& ws);

}  // namespace skarvel::allsats
