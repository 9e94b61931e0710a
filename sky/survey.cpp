// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/survey.h"

#include <cmath>
#include <numbers>

#include "sky/skew.h"

namespace skarvel::sky {

double LongitudeEastDeg(Vec3 earthFixed) {
  if (earthFixed.x == 0 && earthFixed.y == 0) return 0;
  const double deg = std::atan2(earthFixed.y, earthFixed.x) * 180 / std::numbers::pi;
  return deg == -180 ? 180 : deg;
}

std::variant<SatelliteNow, Sgp4Error> SatelliteNowAt(const Sgp4& model, const SiteFrame& site,
                                                     UtcInstant t) {
  const Sgp4Result state = model.At(t);
  if (const auto* error = std::get_if<Sgp4Error>(&state)) return *error;
  const Vec3 earthFixed = TemeToEarthFixed(std::get<TemeState>(state).positionKm, t);
  SatelliteNow out;
  out.subLongitudeEastDeg = LongitudeEastDeg(earthFixed);
  out.look = LookFromEarthFixed(site, earthFixed);
  out.skewDeg = LnbSkewDeg(site, out.look, earthFixed);
  return out;
}

}  // namespace skarvel::sky
