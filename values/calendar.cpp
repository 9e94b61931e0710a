// SPDX-License-Identifier: GPL-3.0-or-later
// Day numbers counted from J1900.0, and Greenwich mean sidereal time from the
// sidereal time at January 0 of the year. Each step is evaluated in doubles in
// the order written, so that the results are the same to the last bit
// wherever they are compared or shown.
#include "values/calendar.h"

#include <cmath>  // std::floor

namespace skarvel {
namespace {

// The largest whole number not greater than x.
double Int(double x) { return std::floor(x); }

struct CalendarDate {
  double year = 0;
  double month = 0;
  double day = 0;
};

// Year, month and day as the one-field date patterns "yyyy", "mm" and "dd"
// give them: the serial's date with its time of day taken to the whole second
// (rounded, as SplitSerial does), so a serial at 23:59:59.5 or later belongs
// to the next date. A serial that Format cannot lay out (not finite, outside
// the years 1 to 9999) gives empty texts, which read as 0, 0 and 0.
CalendarDate DateOfSerial(DateSerial serial) {
  if (!SerialInRange(serial)) return {};
  const CivilTime civil = SplitSerial(serial);
  return {static_cast<double>(civil.year), static_cast<double>(civil.month),
          static_cast<double>(civil.day)};
}

}  // namespace

double julday(DateSerial serial, double day, double year, double month) {
  // A year of 0 asks for the date of the serial, its time of day dropped.
  if (year == 0) {
    const CalendarDate date = DateOfSerial(serial);
    year = date.year;
    month = date.month;
    day = date.day;
  }

  // January and February count as months 13 and 14 of the year before.
  if (month < 3) {
    month = month + 12;
    year = year - 1;
  }
  // Years before year 1 come in as -1 for 1 BC; count that year as 0.
  if (year < 0) year = year + 1;

  const double d = Int(30.6001 * (month + 1));

  const double a = Int(year / 100);
  double b = 2 - a + Int(a / 4);  // Gregorian correction

  // The 0.75 is taken off before the year's days are floored; for three
  // years in four before year 1 that gives one day less than a proleptic
  // Julian count, and the system keeps it so.
  double c = Int(365.25 * year) - 694025;
  if (year < 0) c = Int(365.25 * year - 0.75) - 694025;

  // No Gregorian correction before 15 October 1582.
  if (year < 1582 || (year == 1582 && month < 10) || (year == 1582 && month == 10 && day < 15)) {
    b = 0;
  }

  return b + c + d + day - 0.5;
}

double gstim(double year, double month, double day, double hour, double minute, double second) {
  const double j1 = julday(0, day, year, month);  // the date at 0 h UT
  const double j0 = julday(0, 0, year, 1);        // January 0 of the year, 0 h UT

  // Sidereal time at January 0 (T in Julian centuries from J1900.0), with
  // 24 hours taken off for every year since 1900 to keep the numbers small.
  const double t = j0 / 36525;
  const double r = 6.6460656 + (0.051262 + 2.581e-05 * t) * t;
  const double x = 2400 * (t - (year - 1900) / 100);
  const double b = 24 - r - x;

  // Sidereal time at 0 h UT of the date, then the UT of the day added in
  // sidereal hours.
  const double t0 = 0.0657098 * (j1 - j0) - b;
  double g = 1.002737908 * (hour + minute / 60 + second / 3600) + t0;

  // One correction each way brings dates of the 20th and 21st centuries into
  // 0 to 24; exactly 24 stays.
  if (g > 24) g = g - 24;
  if (g < 0) g = g + 24;

  return g;
}

}  // namespace skarvel
