// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track window's rotator column: the buttons that drive the dish
// through Hamlib (rotator/control.h), the ROTATOR field and the rotator's
// mark on the plot each tick, and the program-track file (FILE "SAVE
// PROGRAM TRACK"). The rotator's worker thread is started by the first
// button and ended when the window closes (and so when the program ends).
#pragma once

#include <string>

#include "model/window_set.h"

namespace skarvel::skytrack {

void FOLLOW_Click(WindowSet& ws);
void FOLLOWPLAN_Click(WindowSet& ws);
void STOPROT_Click(WindowSet& ws);
void PARK_Click(WindowSet& ws);
void SAVEPROGRAM_Click(WindowSet& ws);

// Each second, after the figures: the rotator's tick, its field and its
// mark on the plot. Nothing while no button has been pressed.
void RotatorTick(WindowSet& ws);

// Stops and closes the rotator: the window is closing.
void CloseRotator(WindowSet& ws);

// The driver's "settle S": waits up to S seconds of real time until the
// rotator reports the last command within its tolerance, then shows the
// ROTATOR field anew. Whether it settled.
bool SettleRotator(WindowSet& ws, double seconds);

}  // namespace skarvel::skytrack
