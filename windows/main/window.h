// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as its registry row takes it: its handlers (handlers.cpp) and the variables it
// keeps while it is loaded (MainVars, state.h). Its layout table is windows/layouts/main.h.
#pragma once

#include "model/window_set.h"
#include "windows/main/state.h"

namespace skarvel::kivtle {

extern const WindowBehaviour kBehaviour;
// The row's finishWork: "UPDATE ELEMENT SETS" run to its end (update.h).
void FinishUpdate(WindowSet& ws);

}  // namespace skarvel::kivtle
