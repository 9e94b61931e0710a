// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/setter.h"

#include <cmath>

#include "values/field_text.h"

namespace skarvel {

namespace {

constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};

// The first year of the Gregorian calendar, whose October lacks ten days.
constexpr int kReformYear = 1582;
constexpr int kReformMonth = 10;
constexpr int kLastJulianDay = 4, kFirstGregorianDay = 15;

// A whole number from lo to hi, or nullopt.
std::optional<int> WholeIn(const std::optional<double>& x, int lo, int hi) {
  if (!x || *x != std::floor(*x) || *x < lo || *x > hi) return std::nullopt;
  return static_cast<int>(*x);
}

bool LeapYear(int year) {
  if (year > kReformYear) return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  // The Julian calendar, counted from year 0 = 1 BC: 1 BC, 5 BC, ... leap.
  const int astronomical = year < 0 ? year + 1 : year;
  return astronomical % 4 == 0;
}

std::string YearText(int year) { return year < 0 ? NumText(-year) + " BC" : NumText(year); }

bool InMinute(const std::optional<double>& x) { return x && *x >= 0 && *x < 60; }

}  // namespace

int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && LeapYear(year)) return 29;
  return kDays[month - 1];
}

SetterProblems CheckSetterDate(const SetterFields& f) {
  SetterProblems p;
  const std::optional<int> year = WholeIn(f.year, -kSetterMaxYear, kSetterMaxYear);
  if (f.year && (!year || *year == 0))
    p.year = "must be a whole number from -9999 to 9999 other than 0 (1 BC is -1)";
  const std::optional<int> month = WholeIn(f.month, 1, 12);
  if (f.month && !month) p.month = "must be a whole number from 1 to 12";
  if (f.day) {
    if (!year || *year == 0 || !month) {
      if (!WholeIn(f.day, 1, 31)) p.day = "must be a whole number from 1 to 31";
    } else {
      const int last = DaysInMonth(*year, *month);
      const std::optional<int> day = WholeIn(f.day, 1, last);
      const std::string in = std::string(" in ") + kMonthNames[*month - 1] + " " + YearText(*year);
      if (!day) {
        p.day = "must be a whole number from 1 to " + NumText(last) + in;
      } else if (*year == kReformYear && *month == kReformMonth && *day > kLastJulianDay &&
                 *day < kFirstGregorianDay) {
        p.day = "must be from 1 to 4 or 15 to 31" + in;
      }
    }
  }
  if (f.hour && !WholeIn(f.hour, 0, 23)) p.hour = "must be a whole number from 0 to 23";
  if (f.minute && !InMinute(f.minute)) p.minute = "must be from 0 to below 60";
  if (f.second && !InMinute(f.second)) p.second = "must be from 0 to below 60";
  return p;
}

double WithinOneDay(double hours) {
  double h = std::fmod(hours, 24.0);
  if (h < 0) h += 24;
  // A value just below 0 comes back as 24 after the addition.
  return h >= 24 ? 0 : h;
}

}  // namespace skarvel
