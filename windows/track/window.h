// SPDX-License-Identifier: GPL-3.0-or-later
// The track window as its registry row takes it: its handlers (handlers.cpp) (it keeps no
// variables). Its layout table is windows/layouts/track.h.
#pragma once

#include "model/window_set.h"

namespace skarvel::kivtletk3 {

extern const WindowBehaviour kBehaviour;

}  // namespace skarvel::kivtletk3
