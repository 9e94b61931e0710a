// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace skarvel::sky {
namespace {

struct LookReference {
  const char* name;
  double latitude, westLongitude;
  int year, month, day, hour, minute;
  double second;
  double x, y, z;
  double azimuth, elevation, range;
};

constexpr LookReference kLook[] = {
#include "look_angles_reference.inc"
};

double BearingDifference(double a, double b) { return std::fabs(AzimuthNearDeg(a, b) - b); }

// Against Skyfield for geosynchronous, inclined, IGSO and low sets from sites
// north and south of the equator, on it and near both poles, elevations
// below the horizon and passes near overhead included. The reference was
// made with UT1 = UTC and no polar motion, the Earth rotation used here, so
// Skyfield agrees to rounding: the worst measured is 6e-12 degree and 1e-10
// km. The tolerances are far inside the 0.005 degree and 0.1 km asked of
// the look angles (a margin made for Skyfield's own UT1, up to 0.9 s off
// UTC, which this reference takes out); 1e-7 degree still catches a clock
// 0.03 ms off for a low satellite overhead, or WGS-72's flattening.
TEST(SkyLook, AgreesWithSkyfield) {
  constexpr double kAngleTolerance = 1e-7;  // degrees
  constexpr double kRangeTolerance = 1e-6;  // km
  double worstAngle = 0, worstRange = 0;
  for (const LookReference& c : kLook) {
    SCOPED_TRACE(testing::Message() << c.name << " from " << c.latitude << ", " << c.westLongitude
                                    << " W at " << c.year << "-" << c.month << "-" << c.day << " "
                                    << c.hour << ":" << c.minute << ":" << c.second);
    const SiteFrame site = SiteOnWgs84(c.latitude, c.westLongitude);
    const UtcInstant t =
        UtcInstant::FromCalendar(c.year, c.month, c.day, c.hour, c.minute, c.second);
    const Look look = LookFromTeme(site, {c.x, c.y, c.z}, t);
    EXPECT_GE(look.azimuthDeg, 0.0);
    EXPECT_LT(look.azimuthDeg, 360.0);
    // The azimuth is compared along the sky, where it matters for a dish.
    const double azimuthError =
        BearingDifference(look.azimuthDeg, c.azimuth) * std::cos(c.elevation * M_PI / 180);
    EXPECT_LE(azimuthError, kAngleTolerance) << look.azimuthDeg << " vs " << c.azimuth;
    EXPECT_NEAR(look.elevationDeg, c.elevation, kAngleTolerance);
    EXPECT_NEAR(look.rangeKm, c.range, kRangeTolerance);
    // The unit vectors say the same as the angles.
    const AzEl angles = AzElFromEnu(look.enu);
    EXPECT_NEAR(angles.elevationDeg, look.elevationDeg, 1e-12);
    EXPECT_NEAR(Norm(look.enu), 1.0, 1e-15);
    EXPECT_NEAR(Dot(look.earthFixed, site.up), look.enu.z, 1e-15);
    worstAngle = std::max({worstAngle, azimuthError, std::fabs(look.elevationDeg - c.elevation)});
    worstRange = std::max(worstRange, std::fabs(look.rangeKm - c.range));
  }
  RecordProperty("worst_angle_deg", testing::PrintToString(worstAngle));
  RecordProperty("worst_range_km", testing::PrintToString(worstRange));
}

// The table holds what it is meant to: rows far below and near overhead,
// both hemispheres, both sides of north for a southern site.
TEST(SkyLook, ReferenceCoversTheCasesThatMatter) {
  bool below = false, overhead = false, south = false, equator = false, polar = false;
  for (const LookReference& c : kLook) {
    below |= c.elevation < -10;
    overhead |= c.elevation > 80;
    south |= c.latitude < -30;
    equator |= c.latitude == 0;
    polar |= std::fabs(c.latitude) > 75;
  }
  EXPECT_TRUE(below && overhead && south && equator && polar);
}

// The TEME frame turns by GMST: the same Earth-fixed point has its TEME
// position turned by the sidereal angle between two instants (a sidereal
// day brings it back).
TEST(SkyLook, EarthFixedTurnsWithSiderealTime) {
  const UtcInstant t = UtcInstant::FromCalendar(2026, 8, 8, 12, 0, 0);
  const Vec3 fixed{42164, 0, 100};
  struct Case {
    double afterSeconds;
    double turnDeg;  // of the TEME position, eastward
  };
  // One solar hour is 15.0410686 degrees of sidereal turn (IAU 1982 rate
  // 1.00273790935 turns a day).
  const Case cases[] = {{0, 0}, {3600, 15.041068640}, {86164.0905, 360}, {43200, 180.4928237}};
  const Vec3 at0 = EarthFixedToTeme(fixed, t);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.afterSeconds);
    const Vec3 later = EarthFixedToTeme(fixed, t.plusSeconds(c.afterSeconds));
    const double turn =
        std::atan2(at0.x * later.y - at0.y * later.x, at0.x * later.x + at0.y * later.y) * 180 /
        M_PI;
    EXPECT_NEAR(AzimuthNearDeg(turn, c.turnDeg), c.turnDeg, 1e-6);
    EXPECT_DOUBLE_EQ(later.z, 100);
    const Vec3 back = TemeToEarthFixed(later, t.plusSeconds(c.afterSeconds));
    EXPECT_NEAR(Norm(back - fixed), 0, 1e-9);
  }
}

// The angle between two directions, as the main window's fixed-slot aim is
// compared with the true direction: across north, at the zenith, small.
TEST(SkyLook, AngleBetweenDirections) {
  struct Case {
    AzEl a, b;
    double angle;
  };
  // clang-format off
  const Case cases[] = {
      {{180, 40}, {180, 44.3}, 4.3},
      {{359.5, 30},
       {0.5, 30},
       2 * std::asin(std::cos(30 * M_PI / 180) * std::sin(0.5 * M_PI / 180)) * 180 / M_PI},
      {{10, 90}, {200, 90}, 0},
      {{0, 0}, {90, 0}, 90},
      {{0, 0}, {180, 0}, 180},
      {{123, -10}, {123, 10}, 20},
      {{200, 35}, {200.000001, 35}, 1e-6 * std::cos(35 * M_PI / 180)},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.azimuthDeg << "/" << c.a.elevationDeg << " to "
                                    << c.b.azimuthDeg << "/" << c.b.elevationDeg);
    EXPECT_NEAR(AngleBetweenDeg(c.a, c.b), c.angle, 1e-9);
    EXPECT_NEAR(AngleBetweenDeg(c.b, c.a), c.angle, 1e-9);
  }
}

TEST(SkyLook, AzimuthConventions) {
  struct Case {
    double in, normal, near200, near10;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0, 0 + 360, 0}, {360, 0, 360, 0},     {-0.5, 359.5, 359.5, -0.5},
      {725, 5, 365, 5},   {190, 190, 190, 190}, {-1e-17, 0, 360, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_DOUBLE_EQ(NormalAzimuthDeg(c.in), c.normal);
    EXPECT_DOUBLE_EQ(AzimuthNearDeg(c.in, 200), c.near200);
    EXPECT_DOUBLE_EQ(AzimuthNearDeg(c.in, 10), c.near10);
  }
  // East is 90 degrees clockwise from north; the unit vector points there.
  const Vec3 east = EnuFromAzEl({90, 0});
  EXPECT_NEAR(east.x, 1, 1e-15);
  EXPECT_NEAR(east.y, 0, 1e-15);
  const AzEl up = AzElFromEnu({0, 0, 1});
  EXPECT_EQ(up.azimuthDeg, 0);
  EXPECT_EQ(up.elevationDeg, 90);
}

}  // namespace
}  // namespace skarvel::sky
