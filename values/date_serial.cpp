// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/date_serial.h"

#include <chrono>  // sys_days, year_month_day
#include <cmath>   // std::floor, std::round, std::isfinite
#include <cstdint>
#include <optional>

namespace skarvel {

namespace {

namespace chr = std::chrono;

constexpr std::int64_t kSecondsPerDay = 86400;

// Serial 0.
constexpr chr::sys_days kSerialEpoch = chr::sys_days{chr::year{1899} / chr::December / 30};

constexpr std::int64_t SerialDay(chr::sys_days date) { return (date - kSerialEpoch).count(); }

// The instants a serial may describe: 1 January 1 00:00:00 to 31 December 9999 23:59:59.
constexpr std::int64_t kFirstSecond =
    SerialDay(chr::sys_days{chr::year{1} / chr::January / 1}) * kSecondsPerDay;
constexpr std::int64_t kLastSecond =
    (SerialDay(chr::sys_days{chr::year{9999} / chr::December / 31}) + 1) * kSecondsPerDay - 1;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The serial as a count of whole seconds since serial 0, its time of day
// rounded to the nearest second; nullopt outside the years 1 to 9999.
std::optional<std::int64_t> SerialSecond(DateSerial serial) {
  if (!std::isfinite(serial)) return std::nullopt;
  const double day = std::floor(serial);
  // The day before the first may still round up into it.
  if (day < static_cast<double>(FloorDiv(kFirstSecond, kSecondsPerDay) - 1) ||
      day > static_cast<double>(FloorDiv(kLastSecond, kSecondsPerDay)))
    return std::nullopt;
  const auto second = static_cast<std::int64_t>(day) * kSecondsPerDay +
                      static_cast<std::int64_t>(std::round((serial - day) * kSecondsPerDay));
  if (second < kFirstSecond || second > kLastSecond) return std::nullopt;
  return second;
}

}  // namespace

bool SerialInRange(DateSerial serial) { return SerialSecond(serial).has_value(); }

CivilTime SplitSerial(DateSerial serial) {
  std::int64_t second = 0;
  if (const auto s = SerialSecond(serial))
    second = *s;
  else
    second = serial > 0 ? kLastSecond : kFirstSecond;  // NaN falls to the first

  const std::int64_t day = FloorDiv(second, kSecondsPerDay);
  const auto ofDay = static_cast<int>(second - day * kSecondsPerDay);
  const chr::sys_days date = kSerialEpoch + chr::days{day};
  const chr::year_month_day ymd{date};
  const auto dayOfYear = (date - chr::sys_days{ymd.year() / chr::January / 1}).count() + 1;

  return CivilTime{static_cast<int>(ymd.year()),
                   static_cast<int>(static_cast<unsigned>(ymd.month())),
                   static_cast<int>(static_cast<unsigned>(ymd.day())),
                   ofDay / 3600,
                   ofDay / 60 % 60,
                   ofDay % 60,
                   static_cast<int>(dayOfYear)};
}

DateSerial MakeSerial(int year, int month, int day, int hour, int minute, int second) {
  // Months beyond 1..12 run into the neighbouring years, days beyond the month
  // into the neighbouring months, and so on for the time of day.
  const std::int64_t monthsFromJanuary = static_cast<std::int64_t>(month) - 1;
  const std::int64_t y = year + FloorDiv(monthsFromJanuary, 12);
  const auto m =
      static_cast<unsigned>(monthsFromJanuary - FloorDiv(monthsFromJanuary, 12) * 12 + 1);
  const chr::sys_days first = chr::sys_days{chr::year{static_cast<int>(y)} / chr::month{m} / 1};

  const std::int64_t days = SerialDay(first) + static_cast<std::int64_t>(day) - 1;
  const std::int64_t seconds =
      static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second;
  // One rounding only: the count of seconds is exact in a double.
  return static_cast<double>(days * kSecondsPerDay + seconds) / kSecondsPerDay;
}

}  // namespace skarvel
