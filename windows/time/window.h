// SPDX-License-Identifier: GPL-3.0-or-later
// The time window as its registry row takes it: its handlers (handlers.cpp) and the variables it
// keeps while it is loaded (TimeVars, state.h). Its layout table is windows/layouts/time.h.
#pragma once

#include "model/window_set.h"
#include "windows/time/state.h"

namespace skarvel::kivtime {

extern const WindowBehaviour kBehaviour;

}  // namespace skarvel::kivtime
