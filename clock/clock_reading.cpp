// SPDX-License-Identifier: GPL-3.0-or-later
// Each step is evaluated in doubles in the order written, as the fields that
// show the results have always had them.
#include "clock/clock_reading.h"

#include <string_view>

#include "clock/time_zone.h"
#include "values/calendar.h"
#include "values/field_text.h"
#include "values/format.h"

namespace skarvel {

namespace {

// The one-field pattern's text of a serial, read back as a number.
double FieldOf(DateSerial serial, std::string_view pattern) { return Val(Format(serial, pattern)); }

// The readings of a local serial and the UTC serial of the same instant.
ClockReading ReadingOf(DateSerial local, DateSerial utcser) {
  ClockReading r;
  r.loctod = local - Int(local);
  r.utcser = utcser;
  r.utctod = r.utcser - Int(r.utcser);
  r.utcday = Int(r.utcser);
  r.locday = Int(local);
  r.gstHours = gstim(FieldOf(r.utcser, "yyyy"), FieldOf(r.utcser, "mm"), FieldOf(r.utcser, "dd"),
                     FieldOf(r.utcser, "hh"), FieldOf(r.utcser, "nn"), FieldOf(r.utcser, "ss"));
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
