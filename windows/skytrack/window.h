// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track window as its registry row takes it: its handlers (handlers.cpp) and the variables
// it keeps while it is loaded (Vars, state.h). Its layout table is windows/layouts/skytrack.h.
#pragma once

#include "model/window_set.h"
#include "windows/skytrack/state.h"

namespace skarvel::skytrack {

extern const WindowBehaviour kBehaviour;

}  // namespace skarvel::skytrack
