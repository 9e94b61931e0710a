// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/year_day.h"

#include <cmath>

namespace skarvel {

namespace {

// The year code of a year-day number: its thousands, floored.
double YearCode(double yearDay) { return std::floor(yearDay / 1000.0); }

// The serial of 0 January of the code's full year, less the code's thousands:
// adding the year-day number to it gives the instant's serial. It is a whole
// number, so differences of it are exact.
double Shift(double code) {
  if (!std::isfinite(code)) return 0;
  const int full = (code >= 0 && code <= 99)
                       ? FullYear(static_cast<int>(code))
                       : static_cast<int>(std::fmax(-1000, std::fmin(code, 8000))) + 1900;
  return MakeSerial(full, 1, 1) - 1.0 - code * 1000.0;
}

}  // namespace

int FullYear(int twoDigitYear) {
  if (twoDigitYear < 0 || twoDigitYear > 99) return 1900 + twoDigitYear;
  return twoDigitYear >= 57 ? 1900 + twoDigitYear : 2000 + twoDigitYear;
}

DateSerial YearDayToSerial(double yearDay) { return Shift(YearCode(yearDay)) + yearDay; }

double ElapsedDays(double from, double to) {
  return (to - from) + (Shift(YearCode(to)) - Shift(YearCode(from)));
}

}  // namespace skarvel
