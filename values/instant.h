// SPDX-License-Identifier: GPL-3.0-or-later
// A UTC instant for the orbit, sky and sun computations: a Julian date kept
// as two doubles, as ERFA does (its "2-part" dates), so that the fraction of
// the day is exact to far better than a microsecond from 1950 to 2100.
//
// jd1 is the Julian date of the preceding midnight (a whole number plus 0.5)
// and jd2 the fraction of the day since then, from 0 to below 1. UT1 is taken
// as UTC wherever an instant meets the Earth's rotation.
#pragma once

#include "values/date_serial.h"

namespace skarvel {

inline constexpr double kSecondsPerDay = 86400.0;
inline constexpr double kMinutesPerDay = 1440.0;
// The Julian date of date serial 0, 30 December 1899 00:00.
inline constexpr double kJulianDateOfSerialZero = 2415018.5;
// J2000.0, 2000 January 1 12:00 TT, as a Julian date (used as a UTC epoch by
// the formulas that are written against it).
inline constexpr double kJ2000 = 2451545.0;

struct UtcInstant {
  double jd1 = kJ2000 - 0.5;  // midnight, a whole number plus 0.5
  double jd2 = 0.5;           // fraction of the day, 0 <= jd2 < 1

  // Brings any pair into the form above, keeping the sum exact where it can.
  static UtcInstant FromParts(double whole, double fraction);
  // A UTC date serial (days since 30 December 1899 00:00 UTC).
  static UtcInstant FromSerial(DateSerial utc);
  // A proleptic Gregorian date and time of day, UTC; the second may carry a
  // fraction. Fields beyond their ranges run on into the next larger unit.
  static UtcInstant FromCalendar(int year, int month, int day, int hour = 0, int minute = 0,
                                 double second = 0);

  double julianDate() const { return jd1 + jd2; }
  DateSerial serial() const { return (jd1 - kJulianDateOfSerialZero) + jd2; }

  UtcInstant plusDays(double days) const { return FromParts(jd1, jd2 + days); }
  UtcInstant plusMinutes(double minutes) const { return plusDays(minutes / kMinutesPerDay); }
  UtcInstant plusSeconds(double seconds) const { return plusDays(seconds / kSecondsPerDay); }

  // The time from `since` to this instant.
  double daysSince(const UtcInstant& since) const { return (jd1 - since.jd1) + (jd2 - since.jd2); }
  double minutesSince(const UtcInstant& since) const { return daysSince(since) * kMinutesPerDay; }
  double secondsSince(const UtcInstant& since) const { return daysSince(since) * kSecondsPerDay; }

  friend bool operator==(const UtcInstant&, const UtcInstant&) = default;
  friend bool operator<(const UtcInstant& a, const UtcInstant& b) {
    return a.jd1 != b.jd1 ? a.jd1 < b.jd1 : a.jd2 < b.jd2;
  }
};

// The calendar date and time of an instant, the second rounded to `decimals`
// places (0 to 6); a round-up to 60 carries into the minute and on.
struct UtcCalendar {
  int year, month, day, hour, minute;
  double second;
};
UtcCalendar ToCalendar(const UtcInstant& t, int decimals = 0);

}  // namespace skarvel
