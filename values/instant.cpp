// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/instant.h"

#include <chrono>  // sys_days, year_month_day
#include <cmath>   // std::floor, std::round

namespace skarvel {

namespace chr = std::chrono;

UtcInstant UtcInstant::FromParts(double whole, double fraction) {
  // Move whole days and the half day from the first part into the second
  // only by exact steps: whole is a whole number plus 0.5 afterwards.
  const double midnight = std::floor(whole - 0.5) + 0.5;
  double f = (whole - midnight) + fraction;  // both terms exact for dates of this era
  const double days = std::floor(f);
  f -= days;
  if (f >= 1.0) f = 0.0;  // a fraction a hair below a whole day rounded up by the subtraction
  return UtcInstant{midnight + days, f};
}

UtcInstant UtcInstant::FromSerial(DateSerial utc) {
  const double day = std::floor(utc);
  return FromParts(kJulianDateOfSerialZero + day, utc - day);
}

UtcInstant UtcInstant::FromCalendar(int year, int month, int day, int hour, int minute,
                                    double second) {
  const int m0 = month - 1;
  const int y = year + (m0 >= 0 ? m0 / 12 : -((11 - m0) / 12));
  const int m = m0 - (y - year) * 12 + 1;
  const chr::sys_days first{chr::year{y} / chr::month{static_cast<unsigned>(m)} / 1};
  const chr::sys_days serialZero{chr::year{1899} / chr::December / 30};
  const double days = static_cast<double>((first - serialZero).count()) + (day - 1);
  const double ofDay = (hour * 3600.0 + minute * 60.0 + second) / kSecondsPerDay;
  return FromParts(kJulianDateOfSerialZero + days, ofDay);
}

UtcCalendar ToCalendar(const UtcInstant& t, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Whole units of 10^-decimals seconds since the instant's midnight.
  double units = std::round(t.jd2 * kSecondsPerDay * scale);
  double midnight = t.jd1;
  const double perDay = kSecondsPerDay * scale;
  if (units >= perDay) {
    units -= perDay;
    midnight += 1.0;
  }
  const auto serialDay = static_cast<long long>(midnight - kJulianDateOfSerialZero);
  const chr::sys_days serialZero{chr::year{1899} / chr::December / 30};
  const chr::year_month_day ymd{serialZero + chr::days{serialDay}};
  const double seconds = units / scale;
  const int hour = static_cast<int>(seconds / 3600.0);
  const int minute = static_cast<int>((seconds - hour * 3600.0) / 60.0);
  return UtcCalendar{static_cast<int>(ymd.year()),
                     static_cast<int>(unsigned{ymd.month()}),
                     static_cast<int>(unsigned{ymd.day()}),
                     hour,
                     minute,
                     seconds - hour * 3600.0 - minute * 60.0};
}

}  // namespace skarvel
