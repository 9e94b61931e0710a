// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/skew.h"

#include <cmath>

#include "sky/detail.h"

namespace skarvel::sky {

namespace {}  // namespace

double LnbSkewDeg(const SiteFrame& site, const Look& look, Vec3 satelliteEarthFixedKm) {
  // The dish's frame across the beam: "up" is the derivative of the beam's
  // direction by elevation, "right" the horizontal to its right; both are
  // defined at every elevation, straight up included (azimuth 0 there, as
  // the look has it). The sines and cosines come from the unit vector.
  const Vec3 d = look.enu;
  const double horizontal = std::sqrt(d.x * d.x + d.y * d.y);
  const double sa = horizontal > 0 ? d.x / horizontal : 0.0;
  const double ca = horizontal > 0 ? d.y / horizontal : 1.0;
  const double se = d.z, ce = horizontal;
  const Vec3 up = -se * (sa * site.east + ca * site.north) + ce * site.up;
  const Vec3 right = ca * site.east - sa * site.north;

  // The satellite antenna's frame (Ludwig): boresight b toward the Earth's
  // centre, reference y the Earth's axis across it, x = y cross b.
  const double r = detail::Length(satelliteEarthFixedKm);
  if (!(r > 0)) return 0;
  const Vec3 b = -satelliteEarthFixedKm / r;
  const Vec3 axis{0, 0, 1};
  Vec3 y = axis - Dot(axis, b) * b;
  if (detail::Length(y) < 1e-12)
    y = Vec3{1, 0, 0} - b.x * b;  // over a pole: any reference across b
  y = detail::UnitOf(y);
  const Vec3 x = Cross(y, b);

  // Ludwig's third definition for a y-polarised source: the reference field
  // in the direction k (components kx, ky, kz on x, y, b) is
  //   sin(phi) theta^ + cos(phi) phi^
  //     = (-kx ky / (1 + kz), 1 - ky^2 / (1 + kz), -ky),
  // the second form free of the poles of theta and phi.
  const Vec3 k = -look.earthFixed;
  const double kx = Dot(k, x), ky = Dot(k, y), kz = Dot(k, b);
  const double onePlusKz = std::fmax(1.0 + kz, 1e-12);  // kz = -1 only behind the satellite
  const Vec3 field = (-kx * ky / onePlusKz) * x + (1.0 - ky * ky / onePlusKz) * y + (-ky) * b;

  // Clockwise from up, looking along the beam: up turns toward right.
  double skew = std::atan2(Dot(field, right), Dot(field, up)) / detail::kRadPerDeg;
  if (skew > 90.0) skew -= 180.0;
  if (skew <= -90.0) skew += 180.0;
  return skew;
}

}  // namespace skarvel::sky
