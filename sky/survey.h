// SPDX-License-Identifier: GPL-3.0-or-later
// One satellite as a list of every satellite shows it now: where its
// sub-satellite point lies and how it stands in the site's sky.
#pragma once

#include <variant>

#include "propagation/sgp4.h"
#include "sky/look.h"
#include "values/instant.h"
#include "values/vec3.h"

namespace skarvel::sky {

struct SatelliteNow {
  // The longitude of the sub-satellite point, EAST positive, -180 < lon <= 180.
  double subLongitudeEastDeg = 0;
  Look look;           // from the site, true azimuth
  double skewDeg = 0;  // LnbSkewDeg's convention
};

// The east longitude of an Earth-fixed position, -180 < lon <= 180 (0 on
// the axis).
double LongitudeEastDeg(Vec3 earthFixed);

// The satellite of model at t, seen from site; the propagator's error when it
// cannot say where the satellite is.
std::variant<SatelliteNow, Sgp4Error> SatelliteNowAt(const Sgp4& model, const SiteFrame& site,
                                                     UtcInstant t);

}  // namespace skarvel::sky
