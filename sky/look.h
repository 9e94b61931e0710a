// SPDX-License-Identifier: GPL-3.0-or-later
// True look angles of a satellite from a dish: the TEME position turned to
// the Earth-fixed frame by Greenwich mean sidereal time, then seen from a site
// on the WGS-84 ellipsoid. Angles in degrees unless named otherwise,
// distances in km.
//
// Earth-fixed here is the pseudo-Earth-fixed frame of SGP4 (Vallado,
// Crawford, Hujsak and Kelso, "Revisiting Spacetrack Report #3", AIAA
// 2006-6753, sec. "TEME"): TEME turned about its z axis by GMST (IAU 1982),
// with UT1 taken as UTC and polar motion ignored.
#pragma once

#include "values/instant.h"
#include "values/vec3.h"

namespace skarvel::sky {

// Greenwich mean sidereal time, IAU 1982 (ERFA eraGmst82), radians 0..2 pi,
// with UT1 taken as UTC.
double Gmst82Rad(UtcInstant utc);

// TEME to pseudo-Earth-fixed and back: a turn by GMST about the z axis.
Vec3 TemeToEarthFixed(Vec3 teme, UtcInstant utc);
Vec3 EarthFixedToTeme(Vec3 earthFixed, UtcInstant utc);

// A site: its Earth-fixed position and its local east, north and up unit
// vectors (up is the normal of the surface it stands on).
struct SiteFrame {
  Vec3 positionKm;
  Vec3 east, north, up;
};

// The site on the WGS-84 ellipsoid (ERFA eraGd2gc), at heightM above it (0
// for the dish, as the main window gives no height). The latitude is
// geodetic, north positive; the longitude is WEST positive, as the main
// window has it.
SiteFrame SiteOnWgs84(double latitudeDeg, double westLongitudeDeg, double heightM = 0);

// A direction on the sky: azimuth from true north, clockwise (east 90),
// 0 <= az < 360; elevation above the horizon plane, -90..90.
struct AzEl {
  double azimuthDeg = 0;
  double elevationDeg = 0;
};

// The unit vector of a direction in the site's east-north-up axes, and back.
// A direction straight up or down reads as azimuth 0.
Vec3 EnuFromAzEl(AzEl direction);
AzEl AzElFromEnu(Vec3 enu);

// The angle between two directions on the sky, degrees 0..180: for example
// the main window's fixed-slot aim against the true direction.
double AngleBetweenDeg(AzEl a, AzEl b);

// An azimuth brought into 0 <= az < 360.
double NormalAzimuthDeg(double azimuthDeg);
// The azimuth, plus or minus whole turns, that lies within 180 degrees of
// the reference: a track or circle drawn around the reference then stays one
// curve across north (it may fall below 0 or reach above 360).
double AzimuthNearDeg(double azimuthDeg, double referenceDeg);

// Where the satellite stands in the site's sky.
struct Look {
  double azimuthDeg = 0;    // 0 <= az < 360
  double elevationDeg = 0;  // geometric, no refraction
  double rangeKm = 0;
  Vec3 enu;         // unit vector toward the satellite, east-north-up axes
  Vec3 earthFixed;  // the same unit vector in Earth-fixed axes
};

Look LookFromEarthFixed(const SiteFrame& site, Vec3 satelliteEarthFixedKm);
Look LookFromTeme(const SiteFrame& site, Vec3 satelliteTemeKm, UtcInstant utc);

}  // namespace skarvel::sky
