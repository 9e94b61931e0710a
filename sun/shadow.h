// SPDX-License-Identifier: GPL-3.0-or-later
// Aligning a dish without a compass, by the sun's shadow. A compass near a
// steel mount or a car can be off by many degrees; the sun stands at a known
// azimuth at a known time. When the sun's azimuth equals the satellite's, the
// shadow of a vertical rod points exactly away from the satellite; when the
// sun stands at the opposite azimuth, the shadow points at it.
//
// The times are the roots of
//
//   g(t) = E(t) cos A - N(t) sin A = cos(el) sin(az(t) - A),
//
// with (E, N) the east and north parts of the sun's apparent direction from
// the site (sun_position.h) and A the satellite's true azimuth: g is zero
// when the sun stands in the vertical plane through the azimuth A, on the
// satellite's side (az = A) or the other (az = A + 180). Unlike the azimuth
// itself, g is continuous through north and through the zenith. The sun's
// daily circle meets that vertical plane's great circle twice a day at most
// (none where the sun never reaches the azimuth, as in the tropics when it
// passes on the far side of the zenith), so the roots lie hours apart; two
// that lie within a minute of each other (the sun just grazing the azimuth
// and turning back) may be missed, and the sun is then at the azimuth,
// within a hair, for that minute.
//
// The search samples g each kShadowScanStepSeconds with the interpolated sun
// the outage search uses (sun_track.h), then finds each change of sign by
// bisection on the exact sun (SightSun) to kShadowToleranceSeconds. Only the
// times when the sun is up (its centre above the horizon) are kept: only then
// is there a shadow.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sun/sun_position.h"
#include "values/instant.h"

namespace skarvel::sun {

inline constexpr double kShadowScanStepSeconds = 60.0;
inline constexpr double kShadowToleranceSeconds = 0.01;
// The longest span searched in one call.
inline constexpr double kMaxShadowSpanDays = 31.0;

enum class ShadowSense {
  kAwayFromSatellite,  // the sun at the satellite's azimuth
  kTowardSatellite,    // the sun at the opposite azimuth
};

// "the sun at the satellite's azimuth: a rod's shadow points away from the
// satellite", and the opposite.
std::string_view ShadowSenseText(ShadowSense sense);

struct ShadowTime {
  UtcInstant utc;  // to kShadowToleranceSeconds
  ShadowSense sense = ShadowSense::kAwayFromSatellite;
  double sunAzimuthDeg = 0;    // then: the satellite's azimuth or its opposite
  double sunElevationDeg = 0;  // then, above 0
};

struct ShadowDay {
  std::vector<ShadowTime> times;  // in time order
  // Empty when the span was searched; otherwise why not (a bad input, or the
  // sun's position failed; times then holds those found before).
  std::string error;
};

// Every time in [from, to) at which the sun, above the horizon, stands at the
// satellite's true azimuth (degrees from true north, clockwise) or at the
// opposite one.
ShadowDay FindShadowTimes(const SiteFrame& site, double satelliteAzimuthDeg, UtcInstant from,
                          UtcInstant to);

// The local calendar day that holds `now`, from its midnight to the next, as
// UTC instants, for a clock that runs utcOffsetHours ahead of UTC (local time
// minus UTC). On a day when summer time starts or ends the span is taken at
// the offset of `now`.
struct DaySpan {
  UtcInstant start, end;
};
DaySpan LocalDayOf(UtcInstant now, double utcOffsetHours);

}  // namespace skarvel::sun
