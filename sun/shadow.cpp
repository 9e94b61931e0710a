// SPDX-License-Identifier: GPL-3.0-or-later
#include "sun/shadow.h"

#include <cmath>
#include <optional>
#include <variant>

#include "sun/line_search.h"
#include "sun/sun_track.h"
#include "values/field_text.h"

namespace skarvel::sun {

namespace {

constexpr double kRadPerDeg = M_PI / 180.0;
constexpr double kSecondsPerHour = 3600.0;

// g of the file's header, for a sighting: the sun's horizontal direction
// crossed with the satellite's azimuth.
struct Plane {
  SiteFrame site;
  double sinA = 0, cosA = 0;
  double g(const SunSighting& s) const {
    return Dot(s.unit, site.east) * cosA - Dot(s.unit, site.north) * sinA;
  }
  // Positive on the satellite's side of the zenith.
  double along(const SunSighting& s) const {
    return Dot(s.unit, site.east) * sinA + Dot(s.unit, site.north) * cosA;
  }
};

}  // namespace

std::string_view ShadowSenseText(ShadowSense sense) {
  switch (sense) {
    case ShadowSense::kAwayFromSatellite:
      return "the sun at the satellite's azimuth: a rod's shadow points away from the satellite";
    case ShadowSense::kTowardSatellite:
      return "the sun opposite the satellite's azimuth: a rod's shadow points at the satellite";
  }
  return "";
}

ShadowDay FindShadowTimes(const SiteFrame& site, double satelliteAzimuthDeg, UtcInstant from,
                          UtcInstant to) {
  ShadowDay day;
  if (!std::isfinite(satelliteAzimuthDeg)) {
    day.error = "no shadow times: the satellite's azimuth is no number";
    return day;
  }
  const double spanS = to.secondsSince(from);
  if (!std::isfinite(spanS) || !(spanS > 0) || spanS > kMaxShadowSpanDays * kSecondsPerDay) {
    day.error = "no shadow times: the span must be above 0 and at most " +
                NumText(kMaxShadowSpanDays) + " days";
    return day;
  }
  const Plane plane{site, std::sin(satelliteAzimuthDeg * kRadPerDeg),
                    std::cos(satelliteAzimuthDeg * kRadPerDeg)};
  SunTrack track(site);
  std::optional<std::string> failure;
  // The exact sun's g at `seconds` from `from`; a failure ends the search.
  auto exactG = [&](double seconds) {
    auto s = SightSun(from.plusSeconds(seconds), site);
    if (auto* why = std::get_if<std::string>(&s)) {
      if (!failure) failure = *why;
      return 0.0;
    }
    return plane.g(std::get<SunSighting>(s));
  };

  double t0 = 0, g0 = 0;
  for (long k = 0;; ++k) {
    const double t1 = std::min(static_cast<double>(k) * kShadowScanStepSeconds, spanS);
    auto s = track.at(from.plusSeconds(t1));
    if (auto* why = std::get_if<std::string>(&s)) {
      day.error = "no shadow times: " + *why;
      return day;
    }
    const double g1 = plane.g(std::get<SunSighting>(s));
    if (k > 0 && std::signbit(g0) != std::signbit(g1)) {
      // Refined on the exact sun. Where a root lies within a few
      // milliseconds of a sample the two suns may put it on either side of
      // that sample; the sample is then the root.
      const double e0 = exactG(t0), e1 = exactG(t1);
      double root;
      if (std::signbit(e0) != std::signbit(e1)) {
        root = BisectRoot(exactG, t0, t1, kShadowToleranceSeconds);
      } else {
        root = std::abs(e0) < std::abs(e1) ? t0 : t1;
      }
      if (failure) {
        day.error = "no shadow times: " + *failure;
        return day;
      }
      // A root at the span's very end belongs to the next span.
      if (root < spanS) {
        const UtcInstant at = from.plusSeconds(root);
        auto sighting = SightSun(at, site);
        if (auto* why = std::get_if<std::string>(&sighting)) {
          day.error = "no shadow times: " + *why;
          return day;
        }
        const SunSighting& sun = std::get<SunSighting>(sighting);
        if (sun.elevationDeg > 0) {
          day.times.push_back({at,
                               plane.along(sun) > 0 ? ShadowSense::kAwayFromSatellite
                                                    : ShadowSense::kTowardSatellite,
                               sun.azimuthDeg, sun.elevationDeg});
        }
      }
    }
    t0 = t1;
    g0 = g1;
    if (t1 >= spanS) break;
  }
  return day;
}

DaySpan LocalDayOf(UtcInstant now, double utcOffsetHours) {
  const double offsetS = utcOffsetHours * kSecondsPerHour;
  const UtcInstant local = now.plusSeconds(offsetS);
  const UtcInstant start = UtcInstant{local.jd1, 0}.plusSeconds(-offsetS);
  return {start, start.plusDays(1)};
}

}  // namespace skarvel::sun
