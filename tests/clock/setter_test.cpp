// SPDX-License-Identifier: GPL-3.0-or-later
// The dates and times the time window's setter takes: those of the calendar
// julday counts, Gregorian from 15 October 1582 and Julian before it, with no
// year 0. The month lengths are checked against Python's calendar module for
// the Gregorian years (calendar.monthrange) and against the Julian rule
// (every fourth year, 1 BC being one) before 1582.
#include "clock/setter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace skarvel {
namespace {

struct DateCase {
  const char* name;
  SetterFields fields;
  SetterProblems problems;  // empty: taken
};

constexpr const char* kNotAWholeDayOf31 = "must be a whole number from 1 to 31";

// clang-format off
const DateCase kDates[] = {
    {"a day of 2026", {7, 10, 2026, 13, 5, 9}, {}},
    {"the first and last moment of a day", {1, 1, 1, 0, 0, 0}, {}},
    {"23:59:59.999", {31, 12, 9999, 23, 59, 59.999}, {}},
    {"fractions of a minute", {7, 10, 2026, 13, 5.5, 0}, {}},
    {"29 February of a leap year", {29, 2, 2024, 0, 0, 0}, {}},
    {"29 February 2000 (every 400 years)", {29, 2, 2000, 0, 0, 0}, {}},
    {"29 February 1900 (no Gregorian leap year)",
     {29, 2, 1900, 0, 0, 0},
     {.day = "must be a whole number from 1 to 28 in February 1900"}},
    {"29 February 1500 (a Julian leap year)", {29, 2, 1500, 0, 0, 0}, {}},
    {"29 February 1 BC (year 0 of the Julian count)", {29, 2, -1, 0, 0, 0}, {}},
    {"29 February 2 BC",
     {29, 2, -2, 0, 0, 0},
     {.day = "must be a whole number from 1 to 28 in February 2 BC"}},
    {"29 February 5 BC", {29, 2, -5, 0, 0, 0}, {}},
    {"31 February",
     {31, 2, 2026, 0, 0, 0},
     {.day = "must be a whole number from 1 to 28 in February 2026"}},
    {"31 April",
     {31, 4, 2026, 0, 0, 0},
     {.day = "must be a whole number from 1 to 30 in April 2026"}},
    {"4 October 1582, the last Julian day", {4, 10, 1582, 0, 0, 0}, {}},
    {"15 October 1582, the first Gregorian day", {15, 10, 1582, 0, 0, 0}, {}},
    {"5 October 1582",
     {5, 10, 1582, 0, 0, 0},
     {.day = "must be from 1 to 4 or 15 to 31 in October 1582"}},
    {"14 October 1582",
     {14, 10, 1582, 0, 0, 0},
     {.day = "must be from 1 to 4 or 15 to 31 in October 1582"}},
    {"10 October 1583", {10, 10, 1583, 0, 0, 0}, {}},
    {"day 0",
     {0, 10, 2026, 0, 0, 0},
     {.day = "must be a whole number from 1 to 31 in October 2026"}},
    {"a day and a half",
     {1.5, 10, 2026, 0, 0, 0},
     {.day = "must be a whole number from 1 to 31 in October 2026"}},
    {"day 32 of no month",
     {32, 13, 2026, 0, 0, 0},
     {.day = kNotAWholeDayOf31, .month = "must be a whole number from 1 to 12"}},
    {"month 0", {1, 0, 2026, 0, 0, 0}, {.month = "must be a whole number from 1 to 12"}},
    {"year 0",
     {1, 1, 0, 0, 0, 0},
     {.year = "must be a whole number from -9999 to 9999 other than 0 (1 BC is -1)"}},
    {"year 10000",
     {1, 1, 10000, 0, 0, 0},
     {.year = "must be a whole number from -9999 to 9999 other than 0 (1 BC is -1)"}},
    {"year -9999", {1, 1, -9999, 0, 0, 0}, {}},
    {"year 2026.5",
     {1, 1, 2026.5, 0, 0, 0},
     {.year = "must be a whole number from -9999 to 9999 other than 0 (1 BC is -1)"}},
    {"hour 24", {1, 1, 2026, 24, 0, 0}, {.hour = "must be a whole number from 0 to 23"}},
    {"hour 12.5", {1, 1, 2026, 12.5, 0, 0}, {.hour = "must be a whole number from 0 to 23"}},
    {"hour -1", {1, 1, 2026, -1, 0, 0}, {.hour = "must be a whole number from 0 to 23"}},
    {"minute 60", {1, 1, 2026, 0, 60, 0}, {.minute = "must be from 0 to below 60"}},
    {"second -0.5", {1, 1, 2026, 0, 0, -0.5}, {.second = "must be from 0 to below 60"}},
    // A field that is no number is marked where it is read, not here.
    {"no numbers",
     {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
     {}},
    {"a day without its month", {31, std::nullopt, 2026, 0, 0, 0}, {}},
    {"day 32 without its month", {32, std::nullopt, 2026, 0, 0, 0}, {.day = kNotAWholeDayOf31}},
};
// clang-format on

TEST(Setter, TakesTheDatesAndTimesOfTheCalendar) {
  for (const DateCase& c : kDates) {
    SCOPED_TRACE(c.name);
    const SetterProblems p = CheckSetterDate(c.fields);
    EXPECT_EQ(p.day, c.problems.day);
    EXPECT_EQ(p.month, c.problems.month);
    EXPECT_EQ(p.year, c.problems.year);
    EXPECT_EQ(p.hour, c.problems.hour);
    EXPECT_EQ(p.minute, c.problems.minute);
    EXPECT_EQ(p.second, c.problems.second);
    EXPECT_EQ(p.any(), !(c.problems.day + c.problems.month + c.problems.year + c.problems.hour +
                         c.problems.minute + c.problems.second)
                            .empty());
  }
}

TEST(Setter, MonthLengths) {
  // calendar.monthrange(y, m)[1] for the Gregorian years.
  const struct {
    int year, month, days;
  } cases[] = {{2026, 1, 31}, {2026, 2, 28}, {2024, 2, 29},  {2100, 2, 28},  {2000, 2, 29},
               {2026, 4, 30}, {2026, 6, 30}, {2026, 9, 30},  {2026, 11, 30}, {2026, 12, 31},
               {1700, 2, 28}, {1600, 2, 29}, {1582, 10, 31}, {1300, 2, 29},  {-1, 2, 29},
               {-4, 2, 28},   {-5, 2, 29},   {4, 2, 29}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    EXPECT_EQ(DaysInMonth(c.year, c.month), c.days);
  }
}

TEST(Setter, SiderealHoursWithinOneDay) {
  const struct {
    double in, out;
  } cases[] = {{0, 0},        {23.5, 23.5}, {24, 0},  {25.6845998548, 1.6845998548},
               {48.25, 0.25}, {-0.5, 23.5}, {-24, 0}, {-1e-17, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    const double h = WithinOneDay(c.in);
    EXPECT_NEAR(h, c.out, 1e-12);
    EXPECT_GE(h, 0);
    EXPECT_LT(h, 24);
  }
}

}  // namespace
}  // namespace skarvel
