// Date serials: days since 30 December 1899 00:00 as a double, the whole part
// the date and the fraction the time of day, in the civil time of whichever
// clock produced it.
#pragma once

namespace skarvel {

using DateSerial = double;

// A serial split into calendar fields. The time of day is rounded to the
// nearest whole second, and a round-up to 24:00:00 carries into the next
// date, so that all six fields always describe one instant.
struct CivilTime {
  int year;
  int month;      // 1..12
  int day;        // 1..31
  int hour;       // 0..23
  int minute;     // 0..59
  int second;     // 0..59
  int dayOfYear;  // 1..366
};

CivilTime SplitSerial(DateSerial serial);

// The serial of a proleptic Gregorian date and time of day.
DateSerial MakeSerial(int year, int month, int day, int hour = 0, int minute = 0,
                      int second = 0);

}  // namespace skarvel
