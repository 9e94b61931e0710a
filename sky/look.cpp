// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/look.h"

#include <erfa.h>
#include <erfam.h>  // ERFA_WGS84

#include <cmath>

#include "sky/detail.h"

namespace skarvel::sky {

namespace {

// A turn of the x and y components by +angle about z, as R3(-angle).
Vec3 TurnAboutZ(Vec3 v, double angleRad) {
  const double c = std::cos(angleRad), s = std::sin(angleRad);
  return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

}  // namespace

double Gmst82Rad(UtcInstant utc) { return eraGmst82(utc.jd1, utc.jd2); }

// r_pef = R3(GMST) r_teme (Vallado et al. 2006, eq. for TEME to PEF).
Vec3 TemeToEarthFixed(Vec3 teme, UtcInstant utc) { return TurnAboutZ(teme, -Gmst82Rad(utc)); }
Vec3 EarthFixedToTeme(Vec3 earthFixed, UtcInstant utc) {
  return TurnAboutZ(earthFixed, Gmst82Rad(utc));
}

SiteFrame SiteOnWgs84(double latitudeDeg, double westLongitudeDeg, double heightM) {
  const double phi = latitudeDeg * detail::kRadPerDeg;
  const double lambda = -westLongitudeDeg * detail::kRadPerDeg;  // east positive, as ERFA wants
  double xyzM[3] = {0, 0, 0};
  eraGd2gc(ERFA_WGS84, lambda, phi, heightM, xyzM);  // status is 0 for the WGS84 identifier
  SiteFrame site;
  site.positionKm = Vec3{xyzM[0], xyzM[1], xyzM[2]} / 1000.0;
  const double sp = std::sin(phi), cp = std::cos(phi);
  const double sl = std::sin(lambda), cl = std::cos(lambda);
  // The local axes of a geodetic latitude and longitude: up is the
  // ellipsoid's normal.
  site.east = {-sl, cl, 0};
  site.north = {-sp * cl, -sp * sl, cp};
  site.up = {cp * cl, cp * sl, sp};
  return site;
}

Vec3 EnuFromAzEl(AzEl direction) {
  const double a = direction.azimuthDeg * detail::kRadPerDeg;
  const double e = direction.elevationDeg * detail::kRadPerDeg;
  return {std::cos(e) * std::sin(a), std::cos(e) * std::cos(a), std::sin(e)};
}

AzEl AzElFromEnu(Vec3 enu) {
  const double horizontal = std::hypot(enu.x, enu.y);
  return {NormalAzimuthDeg(std::atan2(enu.x, enu.y) * detail::kDegPerRad),
          std::atan2(enu.z, horizontal) * detail::kDegPerRad};
}

double AngleBetweenDeg(AzEl a, AzEl b) {
  return AngleBetween(EnuFromAzEl(a), EnuFromAzEl(b)) * detail::kDegPerRad;
}

double NormalAzimuthDeg(double azimuthDeg) {
  double a = std::fmod(azimuthDeg, 360.0);
  if (a < 0) a += 360.0;
  return a >= 360.0 ? 0.0 : a;  // -1e-17 + 360 rounds to 360
}

double AzimuthNearDeg(double azimuthDeg, double referenceDeg) {
  double d = std::fmod(azimuthDeg - referenceDeg, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return referenceDeg + d;
}

Look LookFromEarthFixed(const SiteFrame& site, Vec3 satelliteEarthFixedKm) {
  const Vec3 rho = satelliteEarthFixedKm - site.positionKm;
  Look look;
  look.rangeKm = detail::Length(rho);
  look.earthFixed = look.rangeKm > 0 ? rho / look.rangeKm : site.up;
  look.enu = {Dot(look.earthFixed, site.east), Dot(look.earthFixed, site.north),
              Dot(look.earthFixed, site.up)};
  const AzEl angles = AzElFromEnu(look.enu);
  look.azimuthDeg = angles.azimuthDeg;
  look.elevationDeg = angles.elevationDeg;
  return look;
}

Look LookFromTeme(const SiteFrame& site, Vec3 satelliteTemeKm, UtcInstant utc) {
  return LookFromEarthFixed(site, TemeToEarthFixed(satelliteTemeKm, utc));
}

}  // namespace skarvel::sky
