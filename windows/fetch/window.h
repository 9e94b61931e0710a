// SPDX-License-Identifier: GPL-3.0-or-later
// The FETCH SATELLITES window as its registry row takes it: its handlers
// (handlers.cpp), the variables it keeps while it is loaded (FetchVars,
// state.h), the file its SAVE writes, and the end of a fetch for the
// driver. Its layout table is windows/layouts/fetch.h.
#pragma once

#include "model/window_set.h"
#include "windows/fetch/state.h"

namespace skarvel::fetch {

extern const WindowBehaviour kBehaviour;
// SAVE: the ticked satellites written as a new file.
extern const FileSave kSaveSet;
// The row's finishWork: a fetch that runs waited for and shown.
void FinishFetch(WindowSet& ws);

}  // namespace skarvel::fetch
