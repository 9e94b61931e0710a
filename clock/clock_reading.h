// SPDX-License-Identifier: GPL-3.0-or-later
// The time window's clock as plain values: from the local date and time and
// the whole-hour UTC offset, the local and UTC times of day and dates, the
// UTC serial, and the Greenwich sidereal time of that UTC.
#pragma once

#include "values/date_serial.h"

namespace skarvel {

struct ClockReading {
  double loctod = 0;    // local time of day, day fraction
  double utctod = 0;    // UTC time of day, day fraction
  double utcser = 0;    // UTC as a serial: local less utcofs / 24
  double locday = 0;    // local date, whole-day serial
  double utcday = 0;    // UTC date, whole-day serial
  double gstHours = 0;  // Greenwich sidereal time of utcser, hours (gstim)
};

// utcofs is the UTC offset in hours, local time minus UTC. The sidereal time
// is gstim of the UTC's calendar fields as the one-field date patterns give
// them ("yyyy", "mm", "dd", "hh", "nn", "ss").
ClockReading clocks(DateSerial local, double utcofs);

// The local sidereal time as a day fraction, brought into the day: west of
// Greenwich it runs behind by the west longitude / 15 hours.
double LocalSiderealFraction(double gstHours, double westLongitudeDeg);

}  // namespace skarvel
