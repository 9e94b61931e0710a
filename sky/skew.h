// SPDX-License-Identifier: GPL-3.0-or-later
// LNB skew: the turn of the LNB about the dish's axis that lines it up with
// the satellite's linear polarisation.
//
// Convention: degrees, -90 < skew <= 90, CLOCKWISE POSITIVE AS SEEN FROM
// BEHIND THE DISH (looking along the beam toward the satellite). Zero is
// the dish's own "vertical": the direction in which the beam tips when the
// elevation is raised. For a northern site a satellite to the west needs a
// clockwise turn, one to the east an anticlockwise one; south of the equator
// it is the other way round.
//
// The satellite's polarisation reference is aligned with the Earth's axis, as
// for a geostationary satellite: its antenna looks at the Earth's centre and
// its reference is the Earth's axis less its part along that line. The field
// it sends toward the site is that reference carried off the antenna's axis
// by Ludwig's third definition (A. C. Ludwig, "The definition of cross
// polarization", IEEE Trans. Antennas Propag. 21 (1973) 116-119), the one by
// which antenna patterns are measured. For a geostationary satellite and a
// site on a sphere this gives exactly
//   skew = atan(sin(site longitude - satellite longitude) / tan(latitude))
// (east longitudes positive, geocentric latitude); on the WGS-84 ellipsoid,
// with its geodetic latitude, it stays within 0.03 degree of that formula
// (0.015 at 45 degrees of latitude, the most near the equator with the
// satellite nearly overhead).
#pragma once

#include "sky/look.h"
#include "values/vec3.h"

namespace skarvel::sky {

// The skew for a satellite at an Earth-fixed position (km), seen from the
// site along `look` (LookFromEarthFixed of the same position).
double LnbSkewDeg(const SiteFrame& site, const Look& look, Vec3 satelliteEarthFixedKm);

}  // namespace skarvel::sky
