// SPDX-License-Identifier: GPL-3.0-or-later
// Each step is evaluated in doubles in the order written, as the fields that
// show the results have always had them.
#include "clock/clock_reading.h"

#include "clock/time_zone.h"
#include "values/calendar.h"
#include "values/date_serial.h"
#include "values/field_text.h"

namespace skarvel {

namespace {

// The readings of a local serial and the UTC serial of the same instant.
ClockReading ReadingOf(DateSerial local, DateSerial utcser) {
  ClockReading r;
  r.loctod = local - Int(local);
  r.utcser = utcser;
  r.utctod = r.utcser - Int(r.utcser);
  r.utcday = Int(r.utcser);
  r.locday = Int(local);
  // The date and time as the one-field patterns "yyyy", "mm", "dd", "hh",
  // "nn" and "ss" show them, read back as numbers: the fields of SplitSerial,
  // or nothing (0) where no pattern lays out the serial (values/format.h).
  const CivilTime t = SerialInRange(r.utcser) ? SplitSerial(r.utcser) : CivilTime{};
  r.gstHours = gstim(t.year, t.month, t.day, t.hour, t.minute, t.second);
  return r;
}

}  // namespace

ClockReading clocks(DateSerial local, double utcofs) {
  return ReadingOf(local, local - utcofs / 24);
}

ClockReading clocksAt(std::int64_t unixS, std::int32_t utcOffsetS) {
  // A serial counts seconds the same way on any clock: SerialOfLocalSeconds
  // lays out the UTC seconds as well as the local ones.
  return ReadingOf(SerialOfLocalSeconds(unixS + utcOffsetS), SerialOfLocalSeconds(unixS));
}

double LocalSiderealFraction(double gstHours, double westLongitudeDeg) {
  const double x = gstHours / 24 - (westLongitudeDeg / 24) / 15;
  return x - Int(x);
}

}  // namespace skarvel
