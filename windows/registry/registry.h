// SPDX-License-Identifier: GPL-3.0-or-later
// The window registry: one row per window, with its layout table, its
// behaviour and its closing rule. The window set, the driver and the view
// work on whatever rows they are given; these are the program's own.
#pragma once

#include <span>
#include <string>

#include "model/window_set.h"
#include "windows/layouts/window_id.h"

namespace skarvel {

// The program's windows, row i being the window whose WindowId is i; the
// first row is the window the program starts with.
std::span<const WindowRow> Registry();

// Looks into the program's own registry.
const WindowSpec& SpecOf(WindowId window);
// A control as the driver and the messages name it: WINDOW.CONTROL.
std::string ControlName(ControlRef c);

}  // namespace skarvel
