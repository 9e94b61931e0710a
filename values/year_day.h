// SPDX-License-Identifier: GPL-3.0-or-later
// Year-day numbers: two-digit year x 1000 + day of the year (1 January is
// day 1) + fraction of the day, UTC. The form of an element set's epoch and of
// the current time that the time window publishes.
#pragma once

#include "values/date_serial.h"

namespace skarvel {

// The full year of a two-digit element-set year: 57 to 99 are 1957 to 1999,
// 00 to 56 are 2000 to 2056. A "year" outside 0 to 99 is taken as 1900 plus it.
int FullYear(int twoDigitYear);

// The date serial (UTC) of the instant a year-day number names.
DateSerial YearDayToSerial(double yearDay);

// The days from one year-day number to another, counted across year ends:
// an epoch on day 360 of one year seen on day 5 of the next is 10 days back.
// Within one year it is exactly the plain difference to - from.
double ElapsedDays(double from, double to);

}  // namespace skarvel
