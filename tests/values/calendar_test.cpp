// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/calendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

#include "values/date_serial.h"

namespace skarvel {
namespace {

namespace chr = std::chrono;

double Julday(double year, double month, double day) { return julday(0, day, year, month); }

double JuldayOfSerial(DateSerial serial) {
  // Day and month are junk on purpose: with year 0 they are not used.
  return julday(serial, 17.25, 0, 5);
}

double Gstim(double year, double month, double day, double hour, double minute = 0,
             double second = 0) {
  return gstim(year, month, day, hour, minute, second);
}

// The difference of two sidereal times in hours, taken across the 0/24 seam.
double SiderealDifference(double a, double b) {
  const double d = a - b;
  return d - 24 * std::round(d / 24);
}

// Julian Date at 0 h of a date of the proleptic Julian calendar, counted day
// by day from JD 0 (1 January 4713 BC, astronomical year -4712, at 12:00).
// Every fourth astronomical year (0, -4, ...) is a leap year.
double JulianCalendarJd(int astronomicalYear, int month, int day) {
  constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const auto leap = [](int y) { return ((y % 4) + 4) % 4 == 0; };
  std::int64_t days = 0;
  for (int y = -4712; y < astronomicalYear; ++y) days += leap(y) ? 366 : 365;
  for (int m = 1; m < month; ++m) days += kMonthDays[m - 1] + (m == 2 && leap(astronomicalYear));
  days += day - 1;
  return static_cast<double>(days) - 0.5;
}

constexpr double kJd1900 = 2415020;  // Julian Date of J1900.0, day number 0

struct JuldayReference {
  int year;
  int month;
  double day;
  double dayNumber;
};

constexpr JuldayReference kCal2jd[] = {
#include "julday_reference.inc"
};

TEST(Julday, MatchesErfaCal2jdExactly) {
  for (const JuldayReference& c : kCal2jd) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    EXPECT_EQ(Julday(c.year, c.month, c.day), c.dayNumber);
  }
}

// Every Gregorian date, counted independently by <chrono>: its DateSerial less
// 1.5. Every 97th day is also checked against the project's MakeSerial.
TEST(Julday, GregorianDateIsItsSerialLessOneAndAHalf) {
  const chr::sys_days serialZero = chr::year{1899} / chr::December / 30;
  const chr::sys_days last = chr::year{2200} / chr::December / 31;
  int index = 0;
  for (chr::sys_days date = chr::year{1582} / chr::October / 15; date <= last;
       date += chr::days{1}, ++index) {
    const chr::year_month_day ymd{date};
    const int y = static_cast<int>(ymd.year());
    const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
    const double serial = static_cast<double>((date - serialZero).count());
    ASSERT_EQ(Julday(y, m, d), serial - 1.5) << y << "-" << m << "-" << d;
    if (index % 97 == 0) {
      ASSERT_EQ(Julday(y, m, d), MakeSerial(y, m, d) - 1.5) << y << "-" << m << "-" << d;
    }
  }
}

TEST(Julday, CalendarReformDaysAreConsecutive) {
  // 4 October 1582 was the last Julian day, 15 October the first Gregorian.
  EXPECT_EQ(Julday(1582, 10, 4), JulianCalendarJd(1582, 10, 4) - kJd1900);
  EXPECT_EQ(Julday(1582, 10, 4), 2299159.5 - kJd1900);
  EXPECT_EQ(Julday(1582, 10, 15) - Julday(1582, 10, 4), 1);
}

TEST(Julday, DayZeroOfJanuaryIsTheLastDayOfDecember) {
  EXPECT_EQ(Julday(1899, 12, 31), -0.5);
  EXPECT_EQ(Julday(1900, 1, 0), -0.5);
  EXPECT_EQ(Julday(2024, 1, 0), Julday(2023, 12, 31));
}

TEST(Julday, JanuaryAndFebruaryCountAsMonthsOfTheYearBefore) {
  EXPECT_EQ(Julday(2024, 1, 15), Julday(2023, 13, 15));
  EXPECT_EQ(Julday(2024, 2, 10), Julday(2023, 14, 10));
  EXPECT_EQ(Julday(2000, 1, 1) - Julday(1999, 12, 31), 1);
}

TEST(Julday, EndOfFebruary) {
  struct Case {
    int year;
    bool leap;
  };
  // 1500 is a leap year of the Julian calendar; 1700, 1900 and 2100 are not
  // Gregorian leap years, 1600, 2000 and 2400 are.
  constexpr Case kCases[] = {{1500, true},  {1581, false}, {1584, true}, {1600, true},
                             {1700, false}, {1900, false}, {2000, true}, {2023, false},
                             {2024, true},  {2100, false}, {2400, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.year);
    const double feb28 = Julday(c.year, 2, 28);
    const double mar1 = Julday(c.year, 3, 1);
    if (c.leap) {
      EXPECT_EQ(Julday(c.year, 2, 29) - feb28, 1);
      EXPECT_EQ(mar1 - feb28, 2);
    } else {
      EXPECT_EQ(mar1 - feb28, 1);
    }
  }
}

TEST(Julday, FractionOfTheDayIsKept) {
  EXPECT_EQ(Julday(2000, 1, 1.5), 36525);  // J2000.0 is JD 2451545.0
  EXPECT_EQ(Julday(1995, 10, 7.25) - Julday(1995, 10, 7), 0.25);
}

// Julian-calendar dates against a day-by-day count. Years before year 1 are
// given as -1 for 1 BC. The year's days are floored after the 0.75 is taken
// off, so only the March-to-February years whose astronomical number is
// 3 mod 4 (-1, -5, ...) match the count; the others come out one day early.
TEST(Julday, JulianCalendarAgainstADayCount) {
  struct Case {
    int year;  // as passed: -1 is 1 BC
    int month;
    int day;
    double offset;  // julday less the day count
  };
  // clang-format off
  constexpr Case kCases[] = {
      {1582, 10, 4, 0},
      {1500, 2, 29, 0},
      {1000, 3, 1, 0},
      {1, 1, 1, 0},    // March-year 0
      {1, 3, 1, 0},
      {-1, 12, 31, 0},  // 1 BC, March-year 0
      {-1, 3, 1, 0},
      {-1, 2, 29, 0},   // 1 BC is a leap year; March-year -1
      {-1, 1, 1, 0},
      {-2, 12, 31, 0},  // 2 BC, March-year -1
      {-2, 3, 1, 0},
      {-2, 2, 28, -1},  // March-year -2: 28 February and 1 March of 2 BC lie two apart
      {-3, 6, 15, -1},  // March-year -2
      {-4, 6, 15, -1},  // March-year -3
      {-5, 6, 15, -1},  // March-year -4
      {-6, 6, 15, 0},   // March-year -5
      {-44, 3, 15, -1},  // March-year -43
      {-4713, 1, 1, 0},  // JD 0 is 1 January 4713 BC at 12:00; March-year -4713
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    const int astronomicalYear = c.year < 0 ? c.year + 1 : c.year;
    const double count = JulianCalendarJd(astronomicalYear, c.month, c.day) - kJd1900;
    EXPECT_EQ(Julday(c.year, c.month, c.day), count + c.offset);
  }
  EXPECT_EQ(Julday(-4713, 1, 1.5), -kJd1900);
}

TEST(Julday, YearZeroTakesTheDateOfTheSerialWithoutItsTime) {
  const DateSerial date = MakeSerial(1995, 10, 7);
  const double expected = Julday(1995, 10, 7);
  ASSERT_EQ(expected, date - 1.5);
  for (const double timeOfDay : {0.0, 0.25, 0.5, 0.75, (13 * 3600 + 5 * 60 + 9) / 86400.0,
                                 86399.0 / 86400, 86399.4 / 86400}) {
    SCOPED_TRACE(timeOfDay);
    EXPECT_EQ(JuldayOfSerial(date + timeOfDay), expected);
  }
  // The date is read to the whole second, rounded: 23:59:59.6 is midnight.
  EXPECT_EQ(JuldayOfSerial(date + 86399.6 / 86400), expected + 1);

  EXPECT_EQ(JuldayOfSerial(0), -1.5);  // 30 December 1899
  EXPECT_EQ(JuldayOfSerial(MakeSerial(2000, 2, 29, 18)), Julday(2000, 2, 29));
  EXPECT_EQ(JuldayOfSerial(MakeSerial(2000, 3, 1, 6)), Julday(2000, 3, 1));
}

TEST(Julday, YearZeroWithASerialThatHasNoDate) {
  // No date can be read: year, month and day are 0, which the steps treat as
  // 0 December of 1 BC.
  const double noDate = Julday(-1, 12, 0);
  EXPECT_EQ(JuldayOfSerial(std::numeric_limits<double>::quiet_NaN()), noDate);
  EXPECT_EQ(JuldayOfSerial(std::numeric_limits<double>::infinity()), noDate);
  EXPECT_EQ(JuldayOfSerial(1e7), noDate);  // beyond the year 9999
  EXPECT_TRUE(std::isfinite(noDate));
}

struct GmstReference {
  int year;
  int month;
  int day;
  int hour;
  int minute;
  double second;
  double gmstHours;
};

constexpr GmstReference kGmst[] = {
#include "gmst_reference.inc"
};

// Against ERFA's IAU 1982 GMST. gstim works from the older sidereal-time
// constants of J1900.0 and a day rate rounded to seven digits; it runs behind
// by 0.034 s of time in 1950, drifting to 0.151 s at the end of 2050. The
// tolerance of 0.2 s covers 1950 to 2050 with room; the worst measured,
// 0.1512 s, is at 2050-12-31 23:59:59, also the worst of a scan of three
// instants a day over the whole range.
TEST(Gstim, MatchesErfaGmst82WithinTwoTenthsOfASecond) {
  constexpr double kTolerance = 0.2 / 3600;  // hours; worst measured 0.1512 s
  double worst = 0;
  for (const GmstReference& c : kGmst) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour
                                    << ":" << c.minute << ":" << c.second);
    const double g = Gstim(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_GE(g, 0);
    EXPECT_LE(g, 24);
    const double error = std::abs(SiderealDifference(g, c.gmstHours));
    EXPECT_LE(error, kTolerance);
    worst = std::max(worst, error);
  }
  EXPECT_LE(worst, kTolerance);
}

// The reduction by 24 hours a year is only there to keep the numbers small:
// over the reference instants gstim equals, to rounding, the unreduced
// sidereal time at January 0, 6.6460656 + 2400.051262 T + 0.00002581 T^2 hours
// (T in Julian centuries from J1900.0), advanced 0.0657098 hour a day and by
// 1.002737908 sidereal hours an hour of UT. Day counts come from <chrono>.
// 2400 T reaches about 3600, so rounding stays far below the 1e-9 hour used.
TEST(Gstim, EqualsTheUnreducedSiderealTimeFromJanuaryZero) {
  const chr::sys_days serialZero = chr::year{1899} / chr::December / 30;
  for (const GmstReference& c : kGmst) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    const chr::sys_days date = chr::year{c.year} / chr::month{static_cast<unsigned>(c.month)} /
                               chr::day{static_cast<unsigned>(c.day)};
    const chr::sys_days januaryZero =
        chr::sys_days{chr::year{c.year} / chr::January / 1} - chr::days{1};
    const double dayNumber0 = static_cast<double>((januaryZero - serialZero).count()) - 1.5;
    const double t = dayNumber0 / 36525;
    const double atJanuaryZero = 6.6460656 + 2400.051262 * t + 2.581e-05 * t * t;
    const double days = static_cast<double>((date - januaryZero).count());
    const double ut = c.hour + c.minute / 60.0 + c.second / 3600;
    const double expected = atJanuaryZero + 0.0657098 * days + 1.002737908 * ut;
    const double g = Gstim(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_NEAR(SiderealDifference(g, expected), 0, 1e-9);
  }
}

// At 0 h the result is the sidereal time of the date's start, in 0 to 24 both
// early in the year (where it is brought up by 24) and late; each hour of UT
// then adds 1.002737908 sidereal hours.
TEST(Gstim, EachHourOfTimeAddsOneSiderealHourAndABit) {
  for (const auto& [year, month, day] : {std::array{1950, 1, 1}, std::array{1999, 12, 31},
                                         std::array{2024, 2, 29}, std::array{2050, 7, 1}}) {
    SCOPED_TRACE(testing::Message() << year << "-" << month << "-" << day);
    const double start = Gstim(year, month, day, 0);
    ASSERT_GE(start, 0);
    ASSERT_LE(start, 24);
    for (int hour = 1; hour < 24; ++hour) {
      SCOPED_TRACE(hour);
      const double g = Gstim(year, month, day, hour);
      EXPECT_GE(g, 0);
      EXPECT_LE(g, 24);
      EXPECT_NEAR(SiderealDifference(g, start), SiderealDifference(1.002737908 * hour, 0), 1e-12);
    }
    EXPECT_NEAR(Gstim(year, month, day, 0, 90, 0), Gstim(year, month, day, 1.5), 1e-12);
    EXPECT_NEAR(Gstim(year, month, day, 0, 0, 5400), Gstim(year, month, day, 1.5), 1e-12);
  }
}

// Near 24 h: results above 24 are brought down, exactly 24 is not.
TEST(Gstim, ExactlyTwentyFourStays) {
  const double start = Gstim(1999, 12, 31, 0);  // no correction at 0 h late in the year
  ASSERT_GT(start, 6);
  double hour = (24 - start) / 1.002737908;
  for (int i = 0; i < 200; ++i) hour = std::nextafter(hour, 0.0);
  bool sawTwentyFour = false;
  bool sawWrapped = false;
  for (int i = 0; i < 400; ++i, hour = std::nextafter(hour, 24.0)) {
    const double g = Gstim(1999, 12, 31, hour);
    SCOPED_TRACE(g);
    EXPECT_TRUE((g > 23.99 && g <= 24) || (g >= 0 && g < 1e-9));
    sawTwentyFour = sawTwentyFour || g == 24;
    sawWrapped = sawWrapped || g < 1e-9;
  }
  EXPECT_TRUE(sawTwentyFour);
  EXPECT_TRUE(sawWrapped);
}

// One correction of 24 hours each way and no more: a time of day far beyond
// 24 h or below 0 h leaves a result outside 0 to 24, still the sidereal time
// of the instant up to whole days. Against gstim of the same instant given as
// another date: the two count from different days or years, and the rounded
// day rate makes them differ by about 1e-7 hour a day, hence the tolerances.
TEST(Gstim, TimesBeyondTheDayAreCorrectedOnce) {
  // Late in the year the value at 0 h needs no correction.
  const double december = Gstim(2020, 12, 20, 0);
  ASSERT_GT(december, 1);
  const double later = Gstim(2020, 12, 20, 50);  // 22 December 2020 at 2 h
  EXPECT_NEAR(later, december + 1.002737908 * 50 - 24, 1e-9);
  EXPECT_GT(later, 24);
  EXPECT_NEAR(SiderealDifference(later, Gstim(2020, 12, 22, 2)), 0, 1e-6);

  // On 1 January the value at 0 h is brought up by 24.
  const double january = Gstim(2021, 1, 1, 0);
  const double earlier = Gstim(2021, 1, 1, -30);  // 30 December 2020 at 18 h
  EXPECT_NEAR(earlier, january - 24 + 1.002737908 * -30 + 24, 1e-9);
  EXPECT_LT(earlier, 0);
  EXPECT_NEAR(SiderealDifference(earlier, Gstim(2020, 12, 30, 18)), 0, 1e-4);
}

// A year of 0 makes both day numbers those of 30 December 1899 (serial 0),
// while the reduction still takes off 24 hours for each of 1900 years: the
// value before the correction is 1899 days of 24 hours above the sidereal time
// of that date, and one correction leaves 1898. The reference is gstim of
// 30 December 1899 at 0 h (no correction there) advanced at the hour rate; it
// counts from January 0 of 1899, and 364 days of the rounded day rate differ
// by about 1e-5 hour.
TEST(Gstim, YearZeroIsCorrectedByTwentyFourHoursOnlyOnce) {
  const double start = Gstim(1899, 12, 30, 0);
  ASSERT_GT(start, 1);
  for (const double hour : {0.0, 6.5, 23.0}) {
    SCOPED_TRACE(hour);
    const double g = Gstim(0, 7, 19, hour, 0, 0);
    EXPECT_NEAR(g - 1898 * 24, start + 1.002737908 * hour, 1e-4);
    EXPECT_EQ(Gstim(0, 1, 1, hour, 0, 0), g);  // month and day do not matter
  }
}

}  // namespace
}  // namespace skarvel
