// The time window's clock: local time, UTC, Julian date, year-day number and
// sidereal times, published into the fields of all three windows.
#pragma once

#include "model/window_set.h"

namespace skarvel {

// Reads Now and derives UTC from utcofs; writes the time window's Text1, ust
// and lst. The first five arguments are results, utcofs is the input.
void clocks(WindowSet& ws, double& loctod, double& utctod, double& utcser, double& locday,
            double& utcday, double& utcofs);

namespace kivtime {
void Timer1_Timer(WindowSet& ws);
void Timer2_Timer(WindowSet& ws);
void Command2_Click(WindowSet& ws);  // "Calc Sidereal Time"
}  // namespace kivtime

}  // namespace skarvel
