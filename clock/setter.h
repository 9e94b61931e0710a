// SPDX-License-Identifier: GPL-3.0-or-later
// The time window's setter: which UTC dates and times it takes, and the
// sidereal time it shows. The dates are those of the calendar julday counts
// (values/calendar.h): the Gregorian calendar from 15 October 1582, the
// Julian one before it, with no year 0 (1 BC is -1).
#pragma once

#include <optional>
#include <string>

namespace skarvel {

// The setter's six fields as numbers; nullopt for a field that is no number.
struct SetterFields {
  std::optional<double> day, month, year, hour, minute, second;
};

// What is wrong with each field, empty for a field that is right or no
// number at all (that one is marked "not a number" where it is read).
struct SetterProblems {
  std::string day = {}, month = {}, year = {}, hour = {}, minute = {}, second = {};
  bool any() const {
    return !(day.empty() && month.empty() && year.empty() && hour.empty() && minute.empty() &&
             second.empty());
  }
};

// The years the setter takes: four digits either side of year 0, which the
// calendar does not have.
inline constexpr int kSetterMaxYear = 9999;

// Checks that the fields give a date of the calendar and a time of day: a
// whole year from -9999 to 9999 other than 0, a whole month from 1 to 12, a
// whole day that the month has in that year, a whole hour from 0 to 23, and
// a minute and a second from 0 to below 60.
SetterProblems CheckSetterDate(const SetterFields& f);

// The days of a month of the calendar (a whole month 1 to 12, a whole year
// other than 0): 28 to 31, and 31 for October 1582, which lacks the 5th to
// the 14th.
int DaysInMonth(int year, int month);

// Hours of sidereal time brought into 0 to below 24 by whole days.
double WithinOneDay(double hours);

}  // namespace skarvel
