// SPDX-License-Identifier: GPL-3.0-or-later
// Each step is evaluated in doubles in the order written, as the fields that
// show the results have always had them.
#include "clock/clock_reading.h"

#include <string_view>

#include "values/calendar.h"
#include "values/field_text.h"
#include "values/format.h"

namespace skarvel {

namespace {

// The one-field pattern's text of a serial, read back as a number.
double FieldOf(DateSerial serial, std::string_view pattern) { return Val(Format(serial, pattern)); }

}  // namespace

ClockReading clocks(DateSerial local, double utcofs) {
  ClockReading r;
  r.loctod = local - Int(local);
  r.utcser = local - utcofs / 24;
  r.utctod = r.utcser - Int(r.utcser);
  r.utcday = Int(r.utcser);
  r.locday = Int(local);
  r.gstHours = gstim(FieldOf(r.utcser, "yyyy"), FieldOf(r.utcser, "mm"), FieldOf(r.utcser, "dd"),
                     FieldOf(r.utcser, "hh"), FieldOf(r.utcser, "nn"), FieldOf(r.utcser, "ss"));
  return r;
}

double LocalSiderealFraction(double gstHours, double westLongitudeDeg) {
  const double x = gstHours / 24 - (westLongitudeDeg / 24) / 15;
  return x - Int(x);
}

}  // namespace skarvel
