// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/skew.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sky/look.h"

namespace skarvel::sky {
namespace {

constexpr double kGeoRadiusKm = 42164.17;
constexpr double kRad = M_PI / 180;

Vec3 Geostationary(double eastLongitudeDeg) {
  return {kGeoRadiusKm * std::cos(eastLongitudeDeg * kRad),
          kGeoRadiusKm * std::sin(eastLongitudeDeg * kRad), 0};
}

// A site on a sphere: up is the direction from the centre, so its latitude
// is geocentric, as the formula takes it.
SiteFrame OnSphere(double latitudeDeg, double eastLongitudeDeg) {
  const double p = latitudeDeg * kRad, l = eastLongitudeDeg * kRad;
  SiteFrame s;
  s.up = {std::cos(p) * std::cos(l), std::cos(p) * std::sin(l), std::sin(p)};
  s.east = {-std::sin(l), std::cos(l), 0};
  s.north = {-std::sin(p) * std::cos(l), -std::sin(p) * std::sin(l), std::cos(p)};
  s.positionKm = 6371.0 * s.up;
  return s;
}

double Formula(double latitudeDeg, double siteEastDeg, double satEastDeg) {
  return std::atan(std::sin((siteEastDeg - satEastDeg) * kRad) / std::tan(latitudeDeg * kRad)) /
         kRad;
}

double Skew(const SiteFrame& site, Vec3 sat) {
  return LnbSkewDeg(site, LookFromEarthFixed(site, sat), sat);
}

struct GeoCase {
  double latitude, siteEast, satEast;
};
// Both hemispheres, satellites east and west, near the equator (skew near
// 90) and far round the arc.
// clang-format off
constexpr GeoCase kGeo[] = {
    {45, 0, -30},        {40, -76.5, -101},   {40, -76.5, -61},    {61.2, -149.9, -150},
    {-33.9, 151.2, 160}, {-33.9, 151.2, 140}, {-23.5, -46.6, -70}, {-23.5, -46.6, -15},
    {10, 0, 50},         {1, 0, -70},         {-1, 0, 70},         {75, 20, 0},
    {-75, 20, 60},       {51.5, -0.1, 28.2},
};
// clang-format on

// The vectors give the formula exactly where it is exact: a site on a
// sphere, a satellite on the equator.
TEST(SkySkew, EqualsTheGeostationaryFormulaOnASphere) {
  for (const GeoCase& c : kGeo) {
    SCOPED_TRACE(testing::Message() << c.latitude << ", " << c.siteEast << " E; sat " << c.satEast);
    EXPECT_NEAR(Skew(OnSphere(c.latitude, c.siteEast), Geostationary(c.satEast)),
                Formula(c.latitude, c.siteEast, c.satEast), 1e-9);
  }
}

// On WGS-84, with the site's geodetic latitude, within 0.03 degree (the worst
// of a 1-degree grid over every site that sees the satellite is 0.029, at
// 1 degree from the equator with the satellite 1.7 degrees off overhead).
TEST(SkySkew, WithinThreeHundredthsOfTheFormulaOnWgs84) {
  for (const GeoCase& c : kGeo) {
    SCOPED_TRACE(testing::Message() << c.latitude << ", " << c.siteEast << " E; sat " << c.satEast);
    const double skew = Skew(SiteOnWgs84(c.latitude, -c.siteEast), Geostationary(c.satEast));
    EXPECT_NEAR(skew, Formula(c.latitude, c.siteEast, c.satEast), 0.03);
  }
}

// The sense, said in words: north of the equator a satellite to the west
// needs a clockwise turn seen from behind the dish (positive), one to the
// east an anticlockwise one; south of it the other way round. Due south (or
// north) of the site needs none, whatever the satellite's inclination
// (it then lies in the site's meridian plane, with the Earth's axis).
TEST(SkySkew, SenseAndMeridian) {
  const SiteFrame north = SiteOnWgs84(40, 76.5), south = SiteOnWgs84(-33.9, -151.2);
  EXPECT_GT(Skew(north, Geostationary(-101)), 20);
  EXPECT_LT(Skew(north, Geostationary(-61)), -15);
  EXPECT_LT(Skew(south, Geostationary(140)), -15);
  EXPECT_GT(Skew(south, Geostationary(160)), 10);
  struct Meridian {
    double latitude, west, satLatitude;
  };
  const Meridian cases[] = {{40, 76.5, 0},      {40, 76.5, 5},      {40, 76.5, -9},
                            {-33.9, -151.2, 0}, {-33.9, -151.2, 7}, {-60, 10, -30}};
  for (const Meridian& m : cases) {
    SCOPED_TRACE(testing::Message() << m.latitude << " sat lat " << m.satLatitude);
    const double lon = -m.west * kRad, lat = m.satLatitude * kRad;
    const Vec3 sat = kGeoRadiusKm * Vec3{std::cos(lat) * std::cos(lon),
                                         std::cos(lat) * std::sin(lon), std::sin(lat)};
    EXPECT_NEAR(Skew(SiteOnWgs84(m.latitude, m.west), sat), 0, 1e-9);
  }
}

// A mirror image turns the other way: the same angle east and west.
TEST(SkySkew, EastAndWestMirror) {
  for (double lat : {-50.0, -12.0, 3.0, 38.0, 70.0})
    for (double d : {2.0, 15.0, 40.0}) {
      SCOPED_TRACE(testing::Message() << lat << " d " << d);
      const SiteFrame site = SiteOnWgs84(lat, 30);
      EXPECT_NEAR(Skew(site, Geostationary(-30 + d)), -Skew(site, Geostationary(-30 - d)), 1e-9);
    }
}

// Straight overhead, where the dish's "up" comes from its azimuth, and with
// the satellite over a pole: a number in range, never a non-number.
TEST(SkySkew, DegenerateGeometryGivesANumber) {
  const SiteFrame equator = SiteOnWgs84(0, 0);
  const double overhead = Skew(equator, Geostationary(0));
  EXPECT_TRUE(std::isfinite(overhead));
  EXPECT_NEAR(overhead, 0, 1e-9);
  const SiteFrame arctic = SiteOnWgs84(80, 0);
  const double polar = Skew(arctic, Vec3{0, 0, 20000});
  EXPECT_TRUE(std::isfinite(polar));
  EXPECT_GT(polar, -90);
  EXPECT_LE(polar, 90);
}

}  // namespace
}  // namespace skarvel::sky
