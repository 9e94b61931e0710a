// SPDX-License-Identifier: GPL-3.0-or-later
// The time window's clock as plain values: from the local date and time and
// the whole-hour UTC offset, or from UTC and a zone's exact offset, the local
// and UTC times of day and dates, the UTC serial, and the Greenwich sidereal
// time of that UTC.
#pragma once

#include <cstdint>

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

// The same readings from an instant (whole seconds since 1970-01-01 00:00:00
// UTC) and a zone's offset at it: UTC is the instant itself, and the local
// time is UTC plus the offset, as a zone of the database has it.
ClockReading clocksAt(std::int64_t unixS, std::int32_t utcOffsetS);

// The local sidereal time as a day fraction, brought into the day: west of
// Greenwich it runs behind by the west longitude / 15 hours.
double LocalSiderealFraction(double gstHours, double westLongitudeDeg);

}  // namespace skarvel
