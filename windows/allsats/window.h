// SPDX-License-Identifier: GPL-3.0-or-later
// The ALL SATELLITES window as its registry row takes it: its handlers (handlers.cpp) and the
// variables it keeps while it is loaded (AllSatsVars, state.h). Its layout table is
// windows/layouts/allsats.h.
#pragma once

#include "model/window_set.h"
#include "windows/allsats/state.h"

namespace skarvel::allsats {

extern const WindowBehaviour kBehaviour;

}  // namespace skarvel::allsats
