// SPDX-License-Identifier: GPL-3.0-or-later
// Calendar and sidereal-time routines, with the constants the system shares.
#pragma once

#include "values/date_serial.h"

namespace skarvel {

inline constexpr double PI = 3.141592654;  // the system's value of pi
inline constexpr double RE = 6378.39;      // Earth radius, km
inline constexpr double RGEO = 42163.75;   // geosynchronous orbit radius, km

// Day number (Julian Date less 2415020, days since 31 December 1899 12:00 UT)
// of a calendar date at 0 h, the day possibly with a fraction. From
// 15 October 1582 on the calendar is the Gregorian one and the day number is
// the date's DateSerial less 1.5; before it the calendar is the Julian one.
// Years before year 1 are given as -1 for 1 BC, -2 for 2 BC and so on; for
// three years in four of those the result is one day less than a proleptic
// Julian count. A year of 0 takes year, month and day from the serial instead
// (day and month are then ignored): the serial's date once its time of day is
// rounded to the whole second, so from 23:59:59.5 on a serial counts as the
// next date; a serial outside the years 1 to 9999 or not finite reads as
// year, month and day 0.
double julday(DateSerial serial, double day, double year, double month);

// Greenwich mean sidereal time in hours of a UTC date (whole day of the month)
// and time of day. The value is brought toward 0 to 24 by one correction of
// 24 hours at most each way, which is enough for the 20th and 21st centuries;
// exactly 24 stays 24. A year of 0 gives a value far outside 0 to 24.
double gstim(double year, double month, double day, double hour, double minute, double second);

}  // namespace skarvel
