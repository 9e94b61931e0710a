// SPDX-License-Identifier: GPL-3.0-or-later
// "FILE" "UPDATE ELEMENT SETS": the newest sets of the present file's
// entries fetched from the GP service (fetch/gp_service.h) on a worker
// thread, which the window polls each tick while it shows the progress and
// offers CANCEL; each entry renewed by the newer set of the same number,
// keeping its place and its name; the file written back atomically, in the
// form that holds all its numbers, the previous one kept as NAME.bak, and
// read again as FILE OPEN reads it. Any failure changes no file and says
// what the service answered.
#pragma once

#include "model/window_set.h"

namespace skarvel::kivtle {

// The menu item: starts the fetch, or says why nothing is asked.
void UPDATE_Click(WindowSet& ws);
// CANCEL while it runs: stops the fetch, which then ends.
void UPDCANCEL_Click(WindowSet& ws);
// The poll, each tick while it runs: the progress, then the end. The load
// stops it until an update runs.
void UPDPOLL_Timer(WindowSet& ws);
// The registry row's finishWork: waits for the fetch (bounded by its
// requests' time limits) and ends the update.
void FinishUpdate(WindowSet& ws);

}  // namespace skarvel::kivtle
