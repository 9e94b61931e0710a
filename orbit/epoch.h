// SPDX-License-Identifier: GPL-3.0-or-later
// The element set's epoch, a year-day number YYDDD.dddddddd, as calendar
// date and time of day; and the node longitude brought into 0 to 360.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skarvel {

// The decoded epoch: all whole numbers except the second, which keeps its
// fraction.
struct EpochDate {
  double year = 0;    // four digits
  double month = 0;   // 1 to 12
  double day = 0;     // day of the month
  double hour = 0;    // whole
  double minute = 0;  // whole
  double second = 0;  // with its fraction
};

// The full year of an epoch: its two-digit year Int(E / 1000) by the
// element-set century rule, 57 to 99 are 1957 to 1999 and 00 to 56 are 2000
// to 2056. A year code outside 0 to 99 is taken as 1900 plus it.
double EpochYear(double epoch);

// Whether a full year is a leap year of the Gregorian calendar: 2000 is one,
// 1900 and 2100 are not.
bool LeapYear(double fullYear);

// Calendar month and day of the D-th day of the year. Past the end of the
// year the count runs on in December (day 366 of a common year is 32
// December); day 0 is 0 January.
struct MonthDay {
  double month = 0;
  double day = 0;
};
MonthDay MonthAndDay(double dayOfYear, bool leap);

// Year, month, day and time of day of an epoch; the leap flag follows the
// full year.
EpochDate DecodeEpoch(double epoch);

// Why an epoch names no day of its year: "day 366 does not exist in 1999"
// when its whole day of the year lies outside 1 to the length of its full
// year (365, or 366 in a leap year); the fraction of the last day runs to
// below 1, so 99365.99999999 is a real day and 99366.0 is not. The day and
// year are those DecodeEpoch reads. nullopt for a day that exists.
std::optional<std::string> EpochDayProblem(double epoch);

// The node longitude text brought into 0 to 360, both ends included: 360 is
// added while the number is below 0, then subtracted while it is above 360,
// each step through number text, exactly as the field passes through them,
// so -350, -360, 360, 720 and 725 end as 10, 0, 360, 360 and 5. A sum so large
// that this would take more than a thousand steps is first reduced by whole
// turns (the exact remainder of its division by 360); the result can then
// differ in the last of its fifteen digits from what the steps would give,
// and it also ends where the steps never would (1E+20). A text whose number is
// not finite comes back unchanged.
std::string NormaliseNodeLongitude(std::string_view text);

}  // namespace skarvel
