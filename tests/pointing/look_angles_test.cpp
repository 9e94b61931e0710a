// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointing/look_angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace skarvel::look {
namespace {

double Azimuth(double latDeg, double siteWestDeg, double satEastDeg) {
  return AzimuthDeg(LongitudeDifference(siteWestDeg, satEastDeg), LatitudeRad(latDeg));
}
double Elevation(double latDeg, double siteWestDeg, double satEastDeg) {
  return ElevationDeg(LongitudeDifference(siteWestDeg, satEastDeg), LatitudeRad(latDeg));
}
double Declination(double latDeg, double siteWestDeg, double satEastDeg) {
  return DeclinationAdjustDeg(LongitudeDifference(siteWestDeg, satEastDeg), LatitudeRad(latDeg));
}

// The difference of two bearings, across the 0/360 seam.
double BearingDifference(double a, double b) {
  const double d = std::fmod(a - b + 540.0, 360.0) - 180.0;
  return std::fabs(d);
}

struct Geometry {
  double lat, siteWest, satEast;
  double azimuth, elevation, declination;
};

// True look angles from vector geometry (spherical Earth of radius RE, the
// satellite on the equator at RGEO), made by
// tests/pointing/make_look_angles_reference.py.
// Tolerances: the azimuth formula nudges the latitude by 1e-05 radian and
// converts with 3.14159, which moves bearings by up to 0.0065 degree at 2.5
// degrees of latitude (the script's grid) and 0.0025 for the rows at 0.5; the
// elevation formula's 0.15126 for RE / RGEO (0.151277) moves it by up to 0.001
// degree; the declination offset is the geometry itself, off only by the
// program's value of pi (1e-10 relative).
// clang-format off
constexpr Geometry kGeometry[] = {
    {40.0, 76.5, 288.1, 172.865361, 43.478416, 6.273434},
    {40.0, 76.5, 283.5, 180.000000, 43.723595, 6.276405},
    {40.0, 76.5, 220.0, 252.230276, 11.460907, 5.820234},
    {61.2, 149.9, 210.0, 180.114115, 20.662656, 8.137292},
    {-33.9, -151.2, 160.0, 15.512569, 49.466986, -5.500800},
    {-33.9, -151.2, 140.0, 340.454607, 48.788848, -5.494307},
    {-33.9, 30.0, 330.0, 360.000000, 50.588643, -5.511357},
    {-0.5, 76.5, 270.0, 272.081707, 74.118365, -0.088606},
    {0.5, 76.5, 300.0, 91.687462, 70.614482, 0.088357},
};
// clang-format on

TEST(LookAngles, AgreeWithVectorGeometryNorthAndSouth) {
  for (const Geometry& g : kGeometry) {
    SCOPED_TRACE(testing::Message()
                 << "lat " << g.lat << " site " << g.siteWest << " W, sat " << g.satEast << " E");
    const double az = Azimuth(g.lat, g.siteWest, g.satEast);
    EXPECT_GE(az, 0.0);
    EXPECT_LT(az, 360.0);
    EXPECT_LT(BearingDifference(az, g.azimuth), 0.01) << az;
    EXPECT_NEAR(Elevation(g.lat, g.siteWest, g.satEast), g.elevation, 0.002);
    EXPECT_NEAR(Declination(g.lat, g.siteWest, g.satEast), g.declination, 1e-6);
  }
}

TEST(LookAngles, SatelliteAtTheSiteLongitudeIsExactlySouthOrNorth) {
  // North of the equator the formula gives 180 exactly; south of it the
  // bearing is turned by 180 and brought into 0..360: 0, never 360.
  EXPECT_EQ(Azimuth(40, 76.5, 283.5), 180.0);
  EXPECT_EQ(Azimuth(-33.9, 30, 330), 0.0);
  EXPECT_EQ(Azimuth(-0.1, 30, 330), 0.0);
}

TEST(LookAngles, SouthernBearingsLieNorthOfEastWest) {
  for (double satEast : {100.0, 130.0, 150.0, 170.0, 200.0}) {
    SCOPED_TRACE(satEast);
    const double az = Azimuth(-33.9, -151.2, satEast);
    EXPECT_TRUE(az < 90 || az > 270) << az;
    const double north = Azimuth(33.9, -151.2, satEast);
    EXPECT_TRUE(north > 90 && north < 270) << north;
  }
}

TEST(LookAngles, OnTheEquator) {
  // The sine is taken of the nudge alone: a satellite to the west shows just
  // below 270, one to the east just above 90; the dish needs no declination
  // offset.
  const double west = Azimuth(0, 76.5, 270);
  EXPECT_LT(west, 270.0);
  EXPECT_GT(west, 269.99);
  const double east = Azimuth(0, 76.5, 300);
  EXPECT_GT(east, 90.0);
  EXPECT_LT(east, 90.01);
  EXPECT_EQ(Declination(0, 76.5, 270), 0.0);
}

TEST(LookAngles, JustSouthOfTheEquatorInsideTheNudge) {
  // -0.0003 degree is -5.2e-06 radian: with the 1e-05 nudge the sine is still
  // positive and the formula's bearing is right, so it is not turned. Turning
  // it would point a dish on the equator east at a satellite to the west.
  EXPECT_NEAR(Azimuth(-0.0003, 76.5, 270), 270.0, 0.01);
  EXPECT_NEAR(Azimuth(-0.0003, 76.5, 300), 90.0, 0.01);
}

TEST(LookAngles, ElevationWhereTheDenominatorIsZero) {
  // Straight under the satellite, and at the point opposite (180 degrees of
  // longitude away), the formula divides by zero.
  EXPECT_EQ(Elevation(0, 76.5, 283.5), 90.0);
  EXPECT_EQ(Elevation(0, 76.5, 103.5), -90.0);
}

}  // namespace
}  // namespace skarvel::look
