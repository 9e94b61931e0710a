// SPDX-License-Identifier: GPL-3.0-or-later
// The sun as a dish sees it: its apparent direction from a site on the WGS-84
// ellipsoid, in the Earth-fixed axes that the satellite's look angles use,
// with its distance and apparent radius. Computed with ERFA, the open
// version of the IAU's SOFA routines.
//
// The Earth-fixed axes are the pseudo-Earth-fixed ones of the satellite: the
// propagator's TEME position turned by Greenwich mean sidereal time (IAU 1982,
// UT1 taken as UTC), with no polar motion. The sun is brought into the same
// axes through the true equator and equinox of date:
//   - TEME has the true equator of date and the mean equinox measured along it,
//     so TEME = R3(Eq) TOD, where Eq is the equation of the equinoxes and TOD
//     the true equator and equinox of date (Vallado, Crawford, Hujsak and Kelso,
//     "Revisiting Spacetrack Report #3", AIAA 2006-6753, sec. on TEME);
//   - the satellite's axes are R3(GMST82) TEME = R3(GMST82 + Eq) TOD, that is,
//     TOD turned by the apparent sidereal time.
// So the sun's apparent place in TOD is turned by GMST82 + Eq. Both come from
// the same IAU 1976/1980 system (eraPnm80 for precession and nutation,
// eraEqeq94 for Eq, which uses the same IAU 1980 nutation), and the only
// mismatch is the frame bias between ICRS and the FK5 mean equator of J2000,
// below 0.1" (0.00003°): the two directions end in the same frame to far
// better than 0.001°.
#pragma once

#include <string>
#include <variant>

#include "sky/look.h"
#include "values/instant.h"
#include "values/vec3.h"

namespace skarvel::sun {

// The nominal solar radius, IAU 2015 Resolution B3 (6.957e8 m).
inline constexpr double kSolarRadiusKm = 695700.0;
// The astronomical unit, IAU 2012 Resolution B2 (ERFA_DAU).
inline constexpr double kAstronomicalUnitKm = 149597870.7;

// A place as the main window gives it: geodetic latitude north positive,
// longitude west positive, degrees; height above the ellipsoid in metres.
struct Site {
  double latitudeDeg = 0;
  double westLongitudeDeg = 0;
  double heightM = 0;
};

// The site in Earth-fixed axes (x to the Greenwich meridian on the equator,
// z to the north pole), with the unit vectors of its local horizon: the same
// frame as the satellite's look angles use (sky/look.h).
using SiteFrame = sky::SiteFrame;

// The site on the WGS-84 ellipsoid (sky::SiteOnWgs84), or why it cannot be
// placed: a figure that is no number, or a latitude beyond +-90.
std::variant<SiteFrame, std::string> MakeSiteFrame(const Site& site);

// Azimuth from true north, clockwise, 0 to below 360, and elevation above the
// geodetic horizon (no refraction), degrees, of a direction from the site.
struct Horizontal {
  double azimuthDeg = 0;
  double elevationDeg = 0;
};
Horizontal ToHorizontal(const SiteFrame& site, Vec3 direction);

// The sun seen from a site at one instant.
struct SunSighting {
  Vec3 unit;                // apparent direction from the site, Earth-fixed axes
  double azimuthDeg = 0;    // as ToHorizontal
  double elevationDeg = 0;  // geometric, no refraction
  double distanceKm = 0;    // from the site to the sun
  double distanceAu = 0;
  double angularRadiusDeg = 0;  // of the sun's disc, from kSolarRadiusKm and the distance
};

// The sun's apparent geocentric position at a UTC instant, km, in the TEME
// axes of the propagator (true equator, mean equinox of date):
//   1. TT from UTC with ERFA's leap-second table (eraUtctai, eraTaitt); TDB is
//      taken as TT (they differ by under 2 ms, 0.0001" of the sun's motion).
//   2. The Earth's barycentric and heliocentric position and velocity from
//      eraEpv00 (within 5 km of the JPL DE405 ephemeris, 1900 to 2100).
//   3. Light time: the sun's barycentric position when the light left it.
//   4. Annual aberration from the Earth's barycentric velocity (eraAb).
//      Diurnal aberration, from the site's own speed of at most 0.465 km/s,
//      moves the sun by at most 0.32" (0.00009°) and is left out. The sun's
//      light is not deflected by the sun itself; the planets' deflection is
//      below a milliarcsecond.
//   5. Precession and nutation, IAU 1976/1980 (eraPnm80), to the true equator
//      and equinox of date, then the turn by the equation of the equinoxes
//      (eraEqeq94) to the mean equinox.
// Fails, with the reason, for an instant that is no number or outside 1900 to
// 2100, where ERFA's Earth ephemeris holds. A UTC year beyond ERFA's
// leap-second table is taken with the last known offset, as ERFA does: a leap
// second more or less shifts the sun by 0.04", far below what matters here.
std::variant<Vec3, std::string> SunInTemeKm(const UtcInstant& utc);

// TEME to the Earth-fixed axes: the turn by GMST82 (eraGmst82, UT1 = UTC).
Vec3 EarthFixedFromTeme(const UtcInstant& utc, Vec3 teme);

// The same position in the Earth-fixed axes: EarthFixedFromTeme(SunInTemeKm).
std::variant<Vec3, std::string> GeocentricSunKm(const UtcInstant& utc);

// The sun from a site: its geocentric position less the site's (the parallax
// is up to 8.8", 0.0024°), its direction, look angles, distance and radius.
std::variant<SunSighting, std::string> SightSun(const UtcInstant& utc, const SiteFrame& site);
SunSighting SightFromSite(const SiteFrame& site, Vec3 geocentricKm);

}  // namespace skarvel::sun
