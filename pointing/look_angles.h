// SPDX-License-Identifier: GPL-3.0-or-later
// Dish look angles for a satellite on the equator at the geosynchronous radius
// RGEO, seen from a site at the Earth radius RE (values/calendar.h). Angles in
// and out are as named: radians inside, degrees for what the main window shows.
#pragma once

namespace skarvel::look {

// The ratio of the two radii as the elevation formula has it (RE / RGEO is
// 0.151277...).
inline constexpr double kRadiusRatio = 0.15126;
// Added to the latitude, in radians, inside the azimuth's sine, so that a site
// on the equator does not divide by zero.
inline constexpr double kLatitudeNudgeRad = 1e-05;
// The azimuth's radian-to-degree conversion uses this value of pi, not PI.
inline constexpr double kAzimuthPi = 3.14159;

// PI / 180.
double RadPerDeg();

// The satellite's west longitude less the site's west longitude, in radians.
// siteWestDeg is positive to the west; satEastDeg is the node longitude,
// east, 0 to 360.
double LongitudeDifference(double siteWestDeg, double satEastDeg);

// The site latitude in radians.
double LatitudeRad(double latitudeDeg);

// The compass bearing of the satellite, degrees. The formula gives it
// between 90 and 270, which is right where its sine of the (nudged) latitude
// is positive; south of that, where it would turn the dish away from the
// satellite, 180 is added and the sum brought into 0 to 360, so a satellite
// due north reads 0.
double AzimuthDeg(double dLonRad, double latRad);

// The elevation above the horizon, degrees. Where the formula's denominator
// is 0 (a site on the equator under the satellite) it is 90; at the point
// opposite, the only other such place, it is -90.
double ElevationDeg(double dLonRad, double latRad);

// The angle between the line from the site to the satellite and the
// equatorial plane, degrees: the declination offset of a polar mount.
double DeclinationAdjustDeg(double dLonRad, double latRad);

}  // namespace skarvel::look
