// SPDX-License-Identifier: GPL-3.0-or-later
// The year-day rules of element-set epochs: the century of a two-digit year,
// the instant a year-day number names, and the days between two of them
// across year ends.
#include "values/year_day.h"

#include <gtest/gtest.h>

#include "values/date_serial.h"

namespace skarvel {
namespace {

TEST(YearDay, TheCenturyRuleOfTheTwoDigitYear) {
  struct Case {
    int twoDigit;
    int full;
  };
  // clang-format off
  const Case cases[] = {
      {0, 2000},  {1, 2001},   {26, 2026},  {56, 2056},  // 00 to 56: this century
      {57, 1957}, {58, 1958},  {99, 1999},               // 57 to 99: the last
      {-1, 1899}, {100, 2000}, {150, 2050},              // outside 0 to 99: 1900 plus it
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.twoDigit);
    EXPECT_EQ(FullYear(c.twoDigit), c.full);
  }
}

TEST(YearDay, AYearDayNumberNamesItsInstant) {
  struct Case {
    double yearDay;
    DateSerial serial;
  };
  // clang-format off
  const Case cases[] = {
      {26001.5, MakeSerial(2026, 1, 1, 12, 0, 0)},  // day 1 is 1 January
      {26220.25, MakeSerial(2026, 8, 8, 6, 0, 0)},
      {57001, MakeSerial(1957, 1, 1)},    // the first year of the rule
      {56366, MakeSerial(2056, 12, 31)},  // its last, a leap year
      {60, MakeSerial(2000, 2, 29)},      // 2000 is a leap year
      {99060, MakeSerial(1999, 3, 1)},    // 1999 is not
      {25365.75, MakeSerial(2025, 12, 31, 18, 0, 0)},
      {25366, MakeSerial(2026, 1, 1)},  // past the year's end the count runs on
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yearDay);
    EXPECT_DOUBLE_EQ(YearDayToSerial(c.yearDay), c.serial);
  }
}

TEST(YearDay, ElapsedDaysCountAcrossYearEnds) {
  struct Case {
    double from, to;
    double days;
  };
  // clang-format off
  const Case cases[] = {
      {26100, 26100.5, 0.5},                       // within one year: the plain difference
      {26220, 26001, -219},   {25360, 26005, 10},  // 2025 has 365 days
      {26005, 25360, -10},    {24366, 25001, 1},   // 2024 has 366
      {23365, 24001, 1},                           // 2023 has 365
      {99365, 1, 1},                               // 1999 into 2000
      {56365, 57001, -36523},                      // 2056 back to 1957
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    EXPECT_DOUBLE_EQ(ElapsedDays(c.from, c.to), c.days);
  }
}

}  // namespace
}  // namespace skarvel
