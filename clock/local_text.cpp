// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/local_text.h"

#include <algorithm>
#include <chrono>  // sys_days, year_month_day
#include <cmath>
#include <cstdio>  // snprintf
#include <cstdlib>

#include "values/calendar_text.h"

namespace skarvel {

namespace {

constexpr double kUnixEpochJulianDate = 2440587.5;  // 1970-01-01 00:00 UTC
constexpr std::int64_t kSecondsPerDayI = 86400;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::int64_t NearestUnixSecond(const UtcInstant& t) {
  if (std::isnan(t.jd1) || std::isnan(t.jd2)) return kEarliestUnixS;
  // The second of the day exactly as ToCalendar(t, 0) rounds it, with its
  // carry of a round-up to 24:00:00 into the next day.
  double seconds = std::round(t.jd2 * kSecondsPerDay);
  double midnight = t.jd1;
  if (seconds >= kSecondsPerDay) {
    seconds -= kSecondsPerDay;
    midnight += 1.0;
  }
  // jd1 is a whole number plus 0.5, so the days since 1970 are exact.
  const double days = midnight - kUnixEpochJulianDate;
  constexpr double kFirstDay = static_cast<double>(kEarliestUnixS / kSecondsPerDayI) - 1;
  constexpr double kLastDay = static_cast<double>(kLatestUnixS / kSecondsPerDayI) + 1;
  if (!(days >= kFirstDay)) return kEarliestUnixS;
  if (!(days <= kLastDay)) return kLatestUnixS;
  const std::int64_t s =
      static_cast<std::int64_t>(days) * kSecondsPerDayI + static_cast<std::int64_t>(seconds);
  return std::clamp(s, kEarliestUnixS, kLatestUnixS);
}

CivilTime LocalCivilTime(std::int64_t unixS, std::int32_t utcOffsetS) {
  namespace chr = std::chrono;
  const std::int64_t local = unixS + utcOffsetS;
  const std::int64_t day = FloorDiv(local, kSecondsPerDayI);
  const std::int64_t second = local - day * kSecondsPerDayI;
  const chr::sys_days date{chr::days{day}};
  const chr::year_month_day ymd{date};
  const chr::sys_days firstOfYear{ymd.year() / chr::January / 1};
  return CivilTime{static_cast<int>(ymd.year()),
                   static_cast<int>(unsigned{ymd.month()}),
                   static_cast<int>(unsigned{ymd.day()}),
                   static_cast<int>(second / 3600),
                   static_cast<int>(second / 60 % 60),
                   static_cast<int>(second % 60),
                   static_cast<int>((date - firstOfYear).count()) + 1};
}

std::string OffsetDigits(std::int32_t utcOffsetS) {
  const long a = std::labs(static_cast<long>(utcOffsetS));
  char text[16];
  if (a % 60 != 0) {
    std::snprintf(text, sizeof text, "%c%02ld%02ld%02ld", utcOffsetS < 0 ? '-' : '+', a / 3600,
                  a / 60 % 60, a % 60);
  } else {
    std::snprintf(text, sizeof text, "%c%02ld%02ld", utcOffsetS < 0 ? '-' : '+', a / 3600,
                  a / 60 % 60);
  }
  return text;
}

std::string LocalTimeText(std::int64_t unixS, const ZoneState& state) {
  // The whole local second as an instant of its own, which the one calendar
  // text shows as that very second.
  const UtcInstant local = InstantOfUnixSeconds(unixS + state.utcOffsetS);
  return CalendarText(local) + " " +
         (IsBlank(state.abbreviation) ? OffsetDigits(state.utcOffsetS) : state.abbreviation);
}

std::string LocalTimeText(const UtcInstant& t, const TimeZone& zone) {
  const std::int64_t s = NearestUnixSecond(t);
  return LocalTimeText(s, zone.at(s));
}

ZoneState FixedOffsetState(std::int32_t utcOffsetS, std::string_view label) {
  ZoneState state;
  state.utcOffsetS = utcOffsetS;
  state.abbreviation =
      IsBlank(label) || IsSystemZoneWord(label) ? OffsetDigits(utcOffsetS) : std::string(label);
  return state;
}

std::string LocalTimeText(const UtcInstant& t, std::int32_t utcOffsetS, std::string_view label) {
  return LocalTimeText(NearestUnixSecond(t), FixedOffsetState(utcOffsetS, label));
}

}  // namespace skarvel
