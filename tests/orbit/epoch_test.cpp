// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbit/epoch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "values/date_serial.h"
#include "values/field_text.h"

namespace skarvel {
namespace {

struct DecodeCase {
  const char* name;
  double epoch;
  double year, month, day, hour, minute;
  const char* second;  // as number text
};

// Made by `make_orbcalc_reference.py decode` (next to this file): the date
// from Python's datetime and calendar.isleap with the century rule, not from
// the month table; the time of day checked there against datetime's
// timedelta of the day fraction. Year, month, day, hour and minute are whole
// and compared exactly, the second as its number text.
// clang-format off
const DecodeCase kDecodeCases[] = {
    {"leap_day_1", 24001, 2024, 1, 1, 0, 0, "0"},
    {"leap_day_59", 24059, 2024, 2, 28, 0, 0, "0"},
    {"leap_day_60", 24060, 2024, 2, 29, 0, 0, "0"},
    {"leap_day_61", 24061, 2024, 3, 1, 0, 0, "0"},
    {"leap_day_365", 24365, 2024, 12, 30, 0, 0, "0"},
    {"leap_day_366", 24366, 2024, 12, 31, 0, 0, "0"},
    {"leap_day_0", 24000, 2024, 1, 0, 0, 0, "0"},
    {"common_day_59", 23059, 2023, 2, 28, 0, 0, "0"},
    {"common_day_60", 23060, 2023, 3, 1, 0, 0, "0"},
    {"common_day_61", 23061, 2023, 3, 2, 0, 0, "0"},
    {"common_day_365", 23365, 2023, 12, 31, 0, 0, "0"},
    {"common_day_366", 23366, 2023, 12, 32, 0, 0, "0"},
    {"common_day_0", 23000, 2023, 1, 0, 0, 0, "0"},
    {"year_96_leap_day_60", 96060, 1996, 2, 29, 0, 0, "0"},
    {"year_00_leap_day_60", 60, 2000, 2, 29, 0, 0, "0"},
    {"year_57", 57001, 1957, 1, 1, 0, 0, "0"},
    {"year_56", 56365, 2056, 12, 30, 0, 0, "0"},
    {"year_99", 99365, 1999, 12, 31, 0, 0, "0"},
    {"fraction_quarter", 24100.25, 2024, 4, 9, 6, 0, "0"},
    {"fraction_three_quarters", 24100.75, 2024, 4, 9, 18, 0, "0"},
    {"fraction_tvro", 26220.48216117, 2026, 8, 8, 11, 34, "18.7250879150815"},
    {"fraction_last_second", 24100.999999, 2024, 4, 9, 23, 59, "59.9135999707505"},
};
// clang-format on

TEST(DecodeEpoch, ReferenceTable) {
  for (const DecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(c.name);
    const EpochDate d = DecodeEpoch(c.epoch);
    EXPECT_EQ(d.year, c.year);
    EXPECT_EQ(d.month, c.month);
    EXPECT_EQ(d.day, c.day);
    EXPECT_EQ(d.hour, c.hour);
    EXPECT_EQ(d.minute, c.minute);
    EXPECT_EQ(NumText(d.second), c.second);
  }
}

TEST(DecodeEpoch, EveryDayOfTheCenturyRulesYearsMatchesTheCalendar) {
  // Against the date serials' own calendar: the D-th day of the full year
  // is 1 January plus D - 1 days. Every row of the month table, in common
  // and leap years of both centuries, 2000 among them.
  for (int code : {0, 23, 24, 56, 57, 96, 99}) {
    const int year = code >= 57 ? 1900 + code : 2000 + code;
    const int length = (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 366 : 365;
    for (int day = 1; day <= length; ++day) {
      SCOPED_TRACE(testing::Message() << "code " << code << " day " << day);
      const CivilTime expected = SplitSerial(MakeSerial(year, 1, 1) + (day - 1));
      const EpochDate d = DecodeEpoch(code * 1000.0 + day + 0.5);
      EXPECT_EQ(d.year, year);
      EXPECT_EQ(d.month, expected.month);
      EXPECT_EQ(d.day, expected.day);
      EXPECT_EQ(d.hour, 12);
    }
  }
}

TEST(EpochYear, TwoDigitYearsFollowTheElementSetCentury) {
  const struct {
    double epoch;
    double year;
  } kCases[] = {
      {24060.5, 2024}, {96060.5, 1996}, {0.5, 2000},      {56365.9, 2056},
      {57001.0, 1957}, {99365.0, 1999}, {100001.0, 2000}, {-0.5, 1899},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.epoch);
    EXPECT_EQ(EpochYear(c.epoch), c.year);
  }
}

TEST(LeapYear, GregorianRuleOfTheFullYear) {
  EXPECT_TRUE(LeapYear(2000));
  EXPECT_TRUE(LeapYear(2024));
  EXPECT_TRUE(LeapYear(1996));
  EXPECT_FALSE(LeapYear(2023));
  EXPECT_FALSE(LeapYear(1900));
  EXPECT_FALSE(LeapYear(2100));
}

TEST(DecodeEpoch, AYearCodeBeyondTwoDigitsIsNineteenHundredPlusIt) {
  // Code 200 is 2100, a common year: day 60 is 1 March, where the k / 4
  // rule over the distance from 1900 would call it 29 February.
  const EpochDate d = DecodeEpoch(200060.5);
  EXPECT_EQ(d.year, 2100);
  EXPECT_EQ(d.month, 3);
  EXPECT_EQ(d.day, 1);
}

TEST(EpochDayProblem, EveryDayOfTheYearExistsAndTheDaysAroundItDoNot) {
  // The year's length from the date serials' calendar: 1 January of the
  // next year less 1 January of this one.
  for (int code : {0, 23, 24, 56, 57, 96, 99}) {
    const int year = code >= 57 ? 1900 + code : 2000 + code;
    const int length = static_cast<int>(MakeSerial(year + 1, 1, 1) - MakeSerial(year, 1, 1));
    SCOPED_TRACE(testing::Message() << "year " << year << " of " << length << " days");
    for (int day = 1; day <= length; ++day)
      for (double fraction : {0.0, 0.5, 0.99999999})
        EXPECT_EQ(EpochDayProblem(code * 1000.0 + day + fraction), std::nullopt)
            << day << " + " << fraction;
    EXPECT_EQ(EpochDayProblem(code * 1000.0 + length + 1),
              "day " + std::to_string(length + 1) + " does not exist in " + std::to_string(year));
    EXPECT_EQ(EpochDayProblem(code * 1000.0 + 0.5),
              "day 0 does not exist in " + std::to_string(year));
  }
}

TEST(EpochDayProblem, ImpossibleEpochsNameTheDayAndTheYearTheyWouldDecodeTo) {
  const struct {
    double epoch;
    const char* problem;  // empty: a day that exists
  } kCases[] = {
      {99366.99999999, "day 366 does not exist in 1999"},
      {99365.99999999, ""},
      {0.0, "day 0 does not exist in 2000"},
      {366.5, ""},  // 2000 is a leap year
      {24367.0, "day 367 does not exist in 2024"},
      {-1, "day 999 does not exist in 1899"},
      {1e308, "day 0 does not exist in 1E+305"},
      {100001.5, ""},  // code 100 is 2000, as DecodeEpoch reads it
      {200366.5, "day 366 does not exist in 2100"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.epoch);
    const std::optional<std::string> problem = EpochDayProblem(c.epoch);
    EXPECT_EQ(problem.value_or(""), c.problem);
  }
}

struct NodeCase {
  const char* sum;
  const char* expected;
};

// Made by `make_orbcalc_reference.py normalise`: the loop of adding 360
// while below 0 and subtracting 360 while above 360, each step through
// number text, run literally in Python. Compared exactly as texts. The
// last six end otherwise when the whole turns come off in one go.
// clang-format off
const NodeCase kNodeCases[] = {
    {"-350", "10"},
    {"-360", "0"},
    {"360", "360"},
    {"720", "360"},
    {"725", "5"},
    {"0", "0"},
    {"360.000000000001", "1.02318153949454E-12"},
    {"-0.000001", "359.999999"},
    {"365.1", "5.10000000000002"},
    {"-359.9", "0.100000000000023"},
    {"1077.123456789", "357.123456789"},
    {"-719.99999999999", "1.00044417195022E-11"},
    {"1E-20", "1E-20"},
    {"-1E-20", "360"},
    {"1080.000000000001", "1.02318153949454E-12"},
    {"1440.1", "0.100000000000023"},
    {"725.123456789012", "5.12345678901198"},
    {"123456.789012345", "336.789012345"},
    {"-359999.9", "0.100000000000023"},
    {"359999.999999999", "359.999999999"},
};
// clang-format on

TEST(NormaliseNodeLongitude, ModerateSumsEndAsTheStepsLeaveThem) {
  for (const NodeCase& c : kNodeCases) {
    SCOPED_TRACE(c.sum);
    EXPECT_EQ(NormaliseNodeLongitude(c.sum), c.expected);
  }
}

TEST(NormaliseNodeLongitude, SumsTooLargeForTheStepsStillEndInRange) {
  // From 1E+18 on, taking 360 off no longer changes the fifteen-digit
  // text, so the steps alone would never end.
  for (const char* sum : {"1E+18", "-1E+18", "1E+300", "-1.79769313486231E+308", "360000.5",
                          "-360000.5", "1234567890.12345"}) {
    SCOPED_TRACE(sum);
    const double v = Val(NormaliseNodeLongitude(sum));
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 360);
  }
  // Just past the limit of the steps the whole turns come off exactly.
  EXPECT_EQ(NormaliseNodeLongitude("360000.5"), "0.5");
  EXPECT_EQ(NormaliseNodeLongitude("-360000.5"), "359.5");
}

TEST(NormaliseNodeLongitude, ATextThatIsNoFiniteNumberComesBackUnchanged) {
  // Val reads "1E999" as an infinity; it must not loop.
  EXPECT_EQ(NormaliseNodeLongitude("1E999"), "1E999");
  EXPECT_EQ(NormaliseNodeLongitude("-1E999"), "-1E999");
}

}  // namespace
}  // namespace skarvel
