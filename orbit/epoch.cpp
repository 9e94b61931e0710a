// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbit/epoch.h"

#include <cmath>  // std::fmod, std::fabs, std::isfinite

#include "values/field_text.h"
#include "values/year_day.h"

namespace skarvel {

namespace {

// The two-digit year of a year-day number.
double YearCode(double epoch) { return Int(epoch / 1000); }

// The whole day of the year: what is left once the two-digit year's
// thousands are taken off.
double DayOfYear(double epoch) { return Int(epoch - YearCode(epoch) * 1000); }

// Beyond this many degrees the step-by-step normalisation would take more
// than a thousand steps.
constexpr double kStepwiseLimit = 360.0 * 1000;

}  // namespace

double EpochYear(double epoch) {
  const double code = YearCode(epoch);
  if (code >= 0 && code <= 99) return FullYear(static_cast<int>(code));
  return code + 1900;
}

bool LeapYear(double y) {
  return std::fmod(y, 4) == 0 && (std::fmod(y, 100) != 0 || std::fmod(y, 400) == 0);
}

MonthDay MonthAndDay(double d, bool leap) {
  const double l = leap ? 1 : 0;
  // The day's number as in a leap year, for every date after February.
  const double n = d + 1 - l;
  if (n > 335) return {12, n - 335};
  if (n > 305) return {11, n - 305};
  if (n > 274) return {10, n - 274};
  if (n > 244) return {9, n - 244};
  if (n > 213) return {8, n - 213};
  if (n > 182) return {7, n - 182};
  if (n > 152) return {6, n - 152};
  if (n > 121) return {5, n - 121};
  if (n > 91) return {4, n - 91};
  if (d > 59 + l) return {3, d - 59 - l};
  if (d > 31) return {2, d - 31};
  return {1, d};
}

EpochDate DecodeEpoch(double e) {
  EpochDate out;
  out.year = EpochYear(e);
  const MonthDay md = MonthAndDay(DayOfYear(e), LeapYear(out.year));
  out.month = md.month;
  out.day = md.day;

  const double f = e - Int(e);  // fraction of the day
  out.hour = Int(f * 24);
  out.minute = Int((f * 24 - out.hour) * 60);
  out.second = ((f * 24 - out.hour) * 60 - out.minute) * 60;
  return out;
}

std::optional<std::string> EpochDayProblem(double e) {
  const double year = EpochYear(e);
  const double day = DayOfYear(e);
  const double length = LeapYear(year) ? 366 : 365;
  if (day >= 1 && day <= length) return std::nullopt;
  return "day " + NumText(day) + " does not exist in " + NumText(year);
}

std::string NormaliseNodeLongitude(std::string_view text) {
  std::string t(text);
  const double x = Val(t);
  if (!std::isfinite(x)) return t;
  if (std::fabs(x) > kStepwiseLimit) t = NumText(std::fmod(x, 360));
  while (Val(t) < 0) t = NumText(Val(t) + 360);
  while (Val(t) > 360) t = NumText(Val(t) - 360);
  return t;
}

}  // namespace skarvel
