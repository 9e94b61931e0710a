// SPDX-License-Identifier: GPL-3.0-or-later
// The sun from a site for searches that ask for it thousands of times over a
// year. ERFA's Earth ephemeris (eraEpv00) costs some 50 µs a call, while the
// sun's apparent place in TEME axes moves smoothly by about a degree a day:
// so the place is computed exactly (SunInTemeKm) at nodes two days apart and
// interpolated between them by four-point Lagrange cubics; the Earth's turn
// (GMST82) is applied exactly at each instant. The interpolation error is
// below 1e-5 degrees (0.04") and 25 km of the distance (0.00000005 degrees of
// the sun's radius): the cubics follow the Earth's monthly swing about the
// Earth-Moon barycentre least well.
#pragma once

#include <string>
#include <unordered_map>
#include <variant>

#include "sun/sun_position.h"
#include "values/instant.h"
#include "values/vec3.h"

namespace skarvel::sun {

inline constexpr double kSunTrackNodeDays = 2;

class SunTrack {
 public:
  explicit SunTrack(const SiteFrame& site) : site_(site) {}

  // As SightSun(t, site), interpolated; fails as SunInTemeKm fails at one of
  // the four nodes about t (within four days of it).
  std::variant<SunSighting, std::string> at(const UtcInstant& t);

  // How many exact places have been computed (for the benchmarks).
  size_t nodes() const { return nodes_.size(); }

 private:
  const std::variant<Vec3, std::string>& node(long k);

  SiteFrame site_;
  std::unordered_map<long, std::variant<Vec3, std::string>> nodes_;
};

}  // namespace skarvel::sun
