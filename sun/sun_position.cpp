// SPDX-License-Identifier: GPL-3.0-or-later
#include "sun/sun_position.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace skarvel::sun {

namespace {

constexpr double kKmPerM = 1e-3;
// Two passes of the light-time loop bring the sun's position at emission to
// well under a metre: the sun moves about 13 m/s about the barycentre.
constexpr int kLightTimePasses = 2;

Vec3 FromArray(const double a[3]) { return {a[0], a[1], a[2]}; }

Vec3 Times(const double m[3][3], Vec3 v) {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

const char* const kOutsideYears = "the sun's position is computed for the years 1900 to 2100 only";

}  // namespace

std::variant<SiteFrame, std::string> MakeSiteFrame(const Site& site) {
  if (!std::isfinite(site.latitudeDeg) || !std::isfinite(site.westLongitudeDeg) ||
      !std::isfinite(site.heightM)) {
    return std::string("the site's latitude, longitude or height is no number");
  }
  if (site.latitudeDeg < -90 || site.latitudeDeg > 90) {
    return std::string("the site's latitude must be from -90 to 90 degrees");
  }
  return sky::SiteOnWgs84(site.latitudeDeg, site.westLongitudeDeg, site.heightM);
}

Horizontal ToHorizontal(const SiteFrame& site, Vec3 direction) {
  const double e = Dot(direction, site.east);
  const double n = Dot(direction, site.north);
  const double u = Dot(direction, site.up);
  double az = std::atan2(e, n) * ERFA_DR2D;
  if (az < 0) az += 360;
  if (az >= 360) az -= 360;
  return {az, std::atan2(u, std::hypot(e, n)) * ERFA_DR2D};
}

std::variant<Vec3, std::string> SunInTemeKm(const UtcInstant& utc) {
  if (!std::isfinite(utc.jd1) || !std::isfinite(utc.jd2)) {
    return std::string("the instant is no number");
  }
  // 1. UTC to TT. Status +1 is a year beyond the leap-second table (used as
  // is); -1 is a date ERFA cannot take.
  double tai1, tai2, tt1, tt2;
  if (eraUtctai(utc.jd1, utc.jd2, &tai1, &tai2) < 0) return std::string(kOutsideYears);
  eraTaitt(tai1, tai2, &tt1, &tt2);

  // 2. The Earth about the sun and about the barycentre (au, au/day, BCRS axes).
  double pvh[2][3], pvb[2][3];
  if (eraEpv00(tt1, tt2, pvh, pvb) != 0) return std::string(kOutsideYears);
  const Vec3 earthBary = FromArray(pvb[0]);
  const Vec3 earthBaryVel = FromArray(pvb[1]);
  const Vec3 sunBary = earthBary - FromArray(pvh[0]);
  const Vec3 sunBaryVel = earthBaryVel - FromArray(pvh[1]);

  // 3. Light time: where the sun was when the light now arriving left it.
  Vec3 sunFromEarth = sunBary - earthBary;
  for (int i = 0; i < kLightTimePasses; ++i) {
    const double lightDays = Norm(sunFromEarth) / ERFA_DC;
    sunFromEarth = (sunBary - lightDays * sunBaryVel) - earthBary;
  }
  const double distanceAu = Norm(sunFromEarth);

  // 4. Annual aberration: the natural direction to the proper direction seen
  // from the moving Earth (velocity in units of c; s is the sun's distance,
  // for the gravitational term).
  double natural[3] = {sunFromEarth.x / distanceAu, sunFromEarth.y / distanceAu,
                       sunFromEarth.z / distanceAu};
  double v[3] = {earthBaryVel.x / ERFA_DC, earthBaryVel.y / ERFA_DC, earthBaryVel.z / ERFA_DC};
  const double bm1 = std::sqrt(1 - (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
  double proper[3];
  eraAb(natural, v, distanceAu, bm1, proper);

  // 5. To the true equator and equinox of date, then about the pole by the
  // equation of the equinoxes to TEME's mean equinox.
  double npb[3][3];
  eraPnm80(tt1, tt2, npb);
  eraRz(eraEqeq94(tt1, tt2), npb);
  return Times(npb, FromArray(proper)) * (distanceAu * kAstronomicalUnitKm);
}

Vec3 EarthFixedFromTeme(const UtcInstant& utc, Vec3 teme) {
  const double gmst = eraGmst82(utc.jd1, utc.jd2);
  const double c = std::cos(gmst), s = std::sin(gmst);
  return {c * teme.x + s * teme.y, -s * teme.x + c * teme.y, teme.z};
}

std::variant<Vec3, std::string> GeocentricSunKm(const UtcInstant& utc) {
  auto teme = SunInTemeKm(utc);
  if (auto* why = std::get_if<std::string>(&teme)) return std::move(*why);
  return EarthFixedFromTeme(utc, std::get<Vec3>(teme));
}

std::variant<SunSighting, std::string> SightSun(const UtcInstant& utc, const SiteFrame& site) {
  auto geocentric = GeocentricSunKm(utc);
  if (auto* why = std::get_if<std::string>(&geocentric)) return std::move(*why);
  return SightFromSite(site, std::get<Vec3>(geocentric));
}

SunSighting SightFromSite(const SiteFrame& site, Vec3 geocentricKm) {
  const Vec3 fromSite = geocentricKm - site.positionKm;
  SunSighting s;
  s.distanceKm = Norm(fromSite);
  s.distanceAu = s.distanceKm / kAstronomicalUnitKm;
  s.unit = fromSite / s.distanceKm;
  const Horizontal h = ToHorizontal(site, s.unit);
  s.azimuthDeg = h.azimuthDeg;
  s.elevationDeg = h.elevationDeg;
  s.angularRadiusDeg = std::asin(kSolarRadiusKm / s.distanceKm) * ERFA_DR2D;
  return s;
}

}  // namespace skarvel::sun
