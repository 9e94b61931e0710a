// SPDX-License-Identifier: GPL-3.0-or-later
// Date serials: days since 30 December 1899 00:00 as a double, the whole part
// the date and the fraction the time of day, in the civil time of whichever
// clock produced it. The calendar is the proleptic Gregorian one.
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

// True when serial is finite and, rounded to the second, falls within the
// years 1 to 9999 (serials -693593 to just below 2958466).
bool SerialInRange(DateSerial serial);

// Serials before that range give 1 January 1 00:00:00, serials after it
// 31 December 9999 23:59:59; a NaN gives the first of the two.
CivilTime SplitSerial(DateSerial serial);

// The serial of a proleptic Gregorian date and time of day, exact to well
// under a microsecond. Fields beyond their ranges run on into the next
// larger unit (month 13 is January of the next year, day 0 the last day of
// the month before, minute 60 the next hour). Meant for the years 1 to 9999.
DateSerial MakeSerial(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace skarvel
