// SPDX-License-Identifier: GPL-3.0-or-later
// The satellite catalogue of the main window: reading the element-set file
// and browsing its entries.
#pragma once

#include "model/window_set.h"
#include "values/instant.h"

namespace skarvel {

// Reads the element-set file named by the main window's Text3 into the
// catalogue and selects entry 1. A read that finds no element set leaves
// every field filled from one with its text, marked kNoElementSet. A file
// that cannot be read, or holds no element set, changes nothing, and Text3
// names the file in use again (MainVars::catalogueFile).
void readtle(WindowSet& ws);

// Once the selection has changed (a browse, a read), the figures of the new
// entry at once: the track window's derivation (orbcalc, trkcur) first, then
// the main window's pointing (calcaim), which reads the derived orbit.
void ComputeForSelection(WindowSet& ws);
// Marks Text24 with what is wrong with the selected entry's lines, and shows
// its age at the present clock in tleage, marked when the set is stale.
void ShowElementHealth(WindowSet& ws);

namespace kivtle {
// The browser: the Change handler of the main window's VScroll1.
void VScroll1_Change(WindowSet& ws);
}  // namespace kivtle

}  // namespace skarvel
