// SPDX-License-Identifier: GPL-3.0-or-later
// The time window's clock: local time, UTC, Julian date, year-day number and
// sidereal times, published into the fields of all three windows.
#pragma once

#include <cstdint>

#include "model/window_set.h"
#include "windows/time/state.h"

namespace skarvel {

// Reads Now and derives UTC from t.utcofs (the pure clocks of
// clock/clock_reading.h), or with the time base's zone reads UTC and adds
// the zone's offset; keeps the times in t and writes the time window's Text1, ust and
// lst. utcS is the computer's UTC at this tick.
void clocks(WindowSet& ws, TimeVars& t, std::int64_t utcS);

namespace kivtime {
void Timer1_Timer(WindowSet& ws);
void Timer2_Timer(WindowSet& ws);
void Command2_Click(WindowSet& ws);  // "Calc Sidereal Time"
}  // namespace kivtime

}  // namespace skarvel
