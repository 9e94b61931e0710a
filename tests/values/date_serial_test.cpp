// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/date_serial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace skarvel {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

void ExpectFields(const CivilTime& t, const CivilTime& expected) {
  EXPECT_EQ(t.year, expected.year);
  EXPECT_EQ(t.month, expected.month);
  EXPECT_EQ(t.day, expected.day);
  EXPECT_EQ(t.hour, expected.hour);
  EXPECT_EQ(t.minute, expected.minute);
  EXPECT_EQ(t.second, expected.second);
  EXPECT_EQ(t.dayOfYear, expected.dayOfYear);
}

struct SerialCase {
  const char* name;
  DateSerial serial;
  CivilTime expected;
};

// Rows printed by date_serial_reference.py (Python's datetime as the
// independent calendar). Serials before 0 count on linearly: -1.25 is six
// hours before 29 December 1899.
// clang-format off
const SerialCase kReference[] = {
    {"serial 0", 0.0, {1899, 12, 30, 0, 0, 0, 364}},
    {"noon of the day after", 1.5, {1899, 12, 31, 12, 0, 0, 365}},
    {"1 January 1900", 2.0, {1900, 1, 1, 0, 0, 0, 1}},
    {"28 February 1900, not a leap year", 60.0, {1900, 2, 28, 0, 0, 0, 59}},
    {"1 March 1900", 61.0, {1900, 3, 1, 0, 0, 0, 60}},
    {"1 January 1970", 25569.0, {1970, 1, 1, 0, 0, 0, 1}},
    {"7 October 1995 13:05:09", 34979.545243055556, {1995, 10, 7, 13, 5, 9, 280}},
    {"29 February 1996", 35124.0, {1996, 2, 29, 0, 0, 0, 60}},
    {"1 January 2000", 36526.0, {2000, 1, 1, 0, 0, 0, 1}},
    {"31 December 2000, leap year", 36891.75, {2000, 12, 31, 18, 0, 0, 366}},
    {"31 December 2001", 37256.25, {2001, 12, 31, 6, 0, 0, 365}},
    {"29 February 2024 06:30:00", 45351.270833333336, {2024, 2, 29, 6, 30, 0, 60}},
    {"an evening in 2024", 45500.987654321, {2024, 7, 27, 23, 42, 13, 209}},
    {"before serial 0", -1.25, {1899, 12, 28, 18, 0, 0, 362}},
    {"1 January 1", -693593.0, {1, 1, 1, 0, 0, 0, 1}},
    {"31 December 9999 23:59:59", 2958465.999988426, {9999, 12, 31, 23, 59, 59, 365}},
};
// clang-format on

TEST(SplitSerial, MatchesAnIndependentCalendar) {
  for (const SerialCase& c : kReference) {
    SCOPED_TRACE(c.name);
    ExpectFields(SplitSerial(c.serial), c.expected);
  }
}

TEST(MakeSerial, IsTheInverseOfSplitSerial) {
  for (const SerialCase& c : kReference) {
    SCOPED_TRACE(c.name);
    const CivilTime& f = c.expected;
    const DateSerial s = MakeSerial(f.year, f.month, f.day, f.hour, f.minute, f.second);
    // The fields are the serial rounded to the second, so the serial made of
    // them lies within half a second of the reference.
    EXPECT_NEAR(s, c.serial, 0.5 * kSecond);
    ExpectFields(SplitSerial(s), f);
  }
}

TEST(MakeSerial, SeventhOfOctober1995) {
  // 34979 is DATE(1995, 10, 7) in spreadsheet serials counted from
  // 30 December 1899; 13:05:09 is 47109 seconds into the day.
  EXPECT_EQ(MakeSerial(1995, 10, 7, 13, 5, 9), (34979.0 * 86400.0 + 47109.0) / 86400.0);
  EXPECT_EQ(MakeSerial(1995, 10, 7), 34979.0);
}

TEST(MakeSerial, FieldsBeyondTheirRangesRunOn) {
  EXPECT_EQ(MakeSerial(1995, 13, 1), MakeSerial(1996, 1, 1));
  EXPECT_EQ(MakeSerial(1996, 0, 1), MakeSerial(1995, 12, 1));
  EXPECT_EQ(MakeSerial(1996, 3, 0), MakeSerial(1996, 2, 29));
  EXPECT_EQ(MakeSerial(1995, 10, 7, 12, 60, 0), MakeSerial(1995, 10, 7, 13, 0, 0));
  EXPECT_EQ(MakeSerial(1995, 10, 7, 24, 0, 0), MakeSerial(1995, 10, 8));
  EXPECT_EQ(MakeSerial(1995, 10, 7, 0, 0, -1), MakeSerial(1995, 10, 6, 23, 59, 59));
}

struct RoundingCase {
  const char* name;
  DateSerial serial;
  CivilTime expected;
};

TEST(SplitSerial, RoundsTheTimeOfDayAndCarriesIntoTheDate) {
  // clang-format off
  const RoundingCase cases[] = {
      {"59.4 s stays in the day", MakeSerial(1999, 12, 31, 23, 59, 59) + 0.4 * kSecond,
       {1999, 12, 31, 23, 59, 59, 365}},
      {"59.6 s carries into the next year", MakeSerial(1999, 12, 31, 23, 59, 59) + 0.6 * kSecond,
       {2000, 1, 1, 0, 0, 0, 1}},
      {"carry onto a leap day", MakeSerial(2000, 2, 28, 23, 59, 59) + 0.6 * kSecond,
       {2000, 2, 29, 0, 0, 0, 60}},
      {"carry past a leap day", MakeSerial(2000, 2, 29, 23, 59, 59) + 0.6 * kSecond,
       {2000, 3, 1, 0, 0, 0, 61}},
      {"a minute carries", MakeSerial(1995, 10, 7, 13, 5, 59) + 0.6 * kSecond,
       {1995, 10, 7, 13, 6, 0, 280}},
      {"just below the next day", 36525.99999999,  // 0.86 ms before 1 January 2000
       {2000, 1, 1, 0, 0, 0, 1}},
  };
  // clang-format on
  for (const RoundingCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectFields(SplitSerial(c.serial), c.expected);
  }
}

struct DayOfYearCase {
  int year, month, day, dayOfYear;
};

TEST(SplitSerial, CountsDaysOfTheYearWithLeapYears) {
  // clang-format off
  const DayOfYearCase cases[] = {
      {1995, 10, 7, 280},  {1996, 10, 7, 281},  {1996, 12, 31, 366}, {1995, 12, 31, 365},
      {1900, 12, 31, 365}, {2000, 12, 31, 366}, {2100, 12, 31, 365}, {2024, 3, 1, 61},
      {2023, 3, 1, 60},    {2024, 1, 1, 1},
  };
  // clang-format on
  for (const DayOfYearCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day));
    EXPECT_EQ(SplitSerial(MakeSerial(c.year, c.month, c.day, 12)).dayOfYear, c.dayOfYear);
  }
}

TEST(SerialInRange, CoversTheYears1To9999) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  const DateSerial first = MakeSerial(1, 1, 1);
  const DateSerial last = MakeSerial(9999, 12, 31, 23, 59, 59);
  EXPECT_TRUE(SerialInRange(first));
  EXPECT_TRUE(SerialInRange(last));
  EXPECT_TRUE(SerialInRange(last + 0.4 * kSecond));
  EXPECT_TRUE(SerialInRange(first - 0.4 * kSecond));  // rounds up to 1 January 1
  EXPECT_TRUE(SerialInRange(0.0));
  EXPECT_FALSE(SerialInRange(first - 0.6 * kSecond));
  EXPECT_FALSE(SerialInRange(last + 0.6 * kSecond));  // rounds to the year 10000
  EXPECT_FALSE(SerialInRange(1e12));
  EXPECT_FALSE(SerialInRange(-1e12));
  EXPECT_FALSE(SerialInRange(kInf));
  EXPECT_FALSE(SerialInRange(-kInf));
  EXPECT_FALSE(SerialInRange(kNaN));
}

TEST(SplitSerial, ClampsSerialsOutsideTheRange) {
  const CivilTime first{1, 1, 1, 0, 0, 0, 1};
  const CivilTime last{9999, 12, 31, 23, 59, 59, 365};
  {
    SCOPED_TRACE("far future");
    ExpectFields(SplitSerial(1e12), last);
  }
  {
    SCOPED_TRACE("infinity");
    ExpectFields(SplitSerial(std::numeric_limits<double>::infinity()), last);
  }
  {
    SCOPED_TRACE("far past");
    ExpectFields(SplitSerial(-1e12), first);
  }
  {
    SCOPED_TRACE("NaN");
    ExpectFields(SplitSerial(std::numeric_limits<double>::quiet_NaN()), first);
  }
}

TEST(SplitSerial, RoundTripsWholeSecondsAcrossTheRange) {
  const std::int64_t firstSecond = static_cast<std::int64_t>(MakeSerial(1, 1, 1)) * 86400;
  const std::int64_t lastSecond =
      static_cast<std::int64_t>(MakeSerial(9999, 12, 31)) * 86400 + 86399;
  std::mt19937_64 random(280);
  std::uniform_int_distribution<std::int64_t> pick(firstSecond, lastSecond);
  for (int i = 0; i < 5000; ++i) {
    const std::int64_t second = pick(random);
    const DateSerial serial = static_cast<double>(second) / 86400.0;
    SCOPED_TRACE("second " + std::to_string(second));
    const CivilTime t = SplitSerial(serial);
    ASSERT_EQ(MakeSerial(t.year, t.month, t.day, t.hour, t.minute, t.second), serial);
    ASSERT_EQ(SplitSerial(MakeSerial(t.year, 1, 1)).dayOfYear, 1);
    ASSERT_EQ(MakeSerial(t.year, 1, t.dayOfYear), std::floor(serial));
  }
}

}  // namespace
}  // namespace skarvel
