// SPDX-License-Identifier: GPL-3.0-or-later
// Window-level variables of the time window: its clock, kept between timer
// ticks.
#pragma once

#include "model/window_set.h"
#include "windows/layouts/window_id.h"

namespace skarvel {

struct TimeVars {
  double utcofs = 0;  // UTC offset in hours: local time minus UTC
  double loctod = 0;  // local time of day, day fraction
  double locday = 0;  // local date, whole-day serial
  double utcser = 0;  // current UTC as a serial
  double utctod = 0;  // UTC time of day, day fraction
  double utcday = 0;  // UTC date, whole-day serial
  double daynum = 0;  // day number of the UTC date (Julian date less 2415020)
  // The offset in use and its zone are the shared time base's
  // (windows/shared/time_base.h).
};

namespace kivtime {
// The time window's variables; touches the window.
inline TimeVars& Vars(WindowSet& ws) { return VarsOf<TimeVars>(ws, WindowId::Time); }
}  // namespace kivtime

}  // namespace skarvel
