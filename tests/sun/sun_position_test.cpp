// SPDX-License-Identifier: GPL-3.0-or-later
// The sun's apparent place from a site against Skyfield, with ERFA's Earth
// ephemeris standing in for a planetary one (tests/sun/make_sun_reference.py);
// the WGS-84 site, the look angles, and the failures.
#include "sun/sun_position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

namespace skarvel::sun {
namespace {

constexpr double kDegPerRad = 57.29577951308232;
constexpr double kArcsecPerDeg = 3600.0;

struct SunRow {
  int year, month, day, hour, minute;
  double second, latitudeDeg, westLongitudeDeg, azimuthDeg, elevationDeg, distanceAu;
};

// clang-format off
constexpr SunRow kSunReference[] = {
#include "sun_reference.inc"
};
// clang-format on

SiteFrame FrameOf(const Site& site) {
  auto f = MakeSiteFrame(site);
  if (auto* why = std::get_if<std::string>(&f)) ADD_FAILURE() << *why;
  return std::get<SiteFrame>(f);
}

Vec3 FromHorizontal(double azDeg, double elDeg) {
  const double az = azDeg / kDegPerRad, el = elDeg / kDegPerRad;
  return {std::cos(el) * std::sin(az), std::cos(el) * std::cos(az), std::sin(el)};
}

// The required agreement in azimuth and elevation is 0.005 degrees. Skyfield
// and ERFA here differ by diurnal aberration (at most 0.32", which Skyfield
// includes) and by the precession-nutation models (IAU 2006/2000A against
// IAU 1976/1980, a few hundredths of an arcsecond), so the directions also
// agree to within 1": that catches a lost equation of the equinoxes (up to
// 16") or parallax (8.8"), which stay under 0.005 degrees.
constexpr double kRequiredDeg = 0.005;
constexpr double kSeparationArcsec = 1.0;
// The distances differ by the sites' diurnal motion and light-time details.
constexpr double kDistanceKm = 2.0;

TEST(SunPosition, AgreesWithSkyfieldAtSitesAndDatesAcrossTheYear) {
  double worstAz = 0, worstEl = 0, worstSep = 0;
  for (const SunRow& r : kSunReference) {
    SCOPED_TRACE(testing::Message()
                 << r.year << "-" << r.month << "-" << r.day << " " << r.hour << ":" << r.minute
                 << " at " << r.latitudeDeg << ", " << r.westLongitudeDeg << " W");
    const SiteFrame site = FrameOf({r.latitudeDeg, r.westLongitudeDeg});
    const auto t = UtcInstant::FromCalendar(r.year, r.month, r.day, r.hour, r.minute, r.second);
    auto result = SightSun(t, site);
    ASSERT_TRUE(std::holds_alternative<SunSighting>(result)) << std::get<std::string>(result);
    const SunSighting& s = std::get<SunSighting>(result);
    const double dAz = std::remainder(s.azimuthDeg - r.azimuthDeg, 360.0);
    EXPECT_NEAR(dAz, 0, kRequiredDeg);
    EXPECT_NEAR(s.elevationDeg, r.elevationDeg, kRequiredDeg);
    const double sepArcsec = AngleBetween(FromHorizontal(s.azimuthDeg, s.elevationDeg),
                                          FromHorizontal(r.azimuthDeg, r.elevationDeg)) *
                             kDegPerRad * kArcsecPerDeg;
    EXPECT_LT(sepArcsec, kSeparationArcsec);
    EXPECT_NEAR(s.distanceAu * kAstronomicalUnitKm, r.distanceAu * kAstronomicalUnitKm,
                kDistanceKm);
    EXPECT_NEAR(s.distanceKm, r.distanceAu * kAstronomicalUnitKm, kDistanceKm);
    // The disc's radius from the nominal solar radius at this distance:
    // about 0.267 degrees at 1 au.
    EXPECT_NEAR(s.angularRadiusDeg, std::asin(695700.0 / (r.distanceAu * 149597870.7)) * kDegPerRad,
                1e-8);
    // The unit vector and the look angles are one direction.
    EXPECT_NEAR(Norm(s.unit), 1.0, 1e-12);
    const Horizontal h = ToHorizontal(site, s.unit);
    EXPECT_DOUBLE_EQ(h.azimuthDeg, s.azimuthDeg);
    EXPECT_DOUBLE_EQ(h.elevationDeg, s.elevationDeg);
    worstAz = std::max(worstAz, std::abs(dAz));
    worstEl = std::max(worstEl, std::abs(s.elevationDeg - r.elevationDeg));
    worstSep = std::max(worstSep, sepArcsec);
  }
  RecordProperty("worst_azimuth_deg", std::to_string(worstAz));
  RecordProperty("worst_elevation_deg", std::to_string(worstEl));
  RecordProperty("worst_separation_arcsec", std::to_string(worstSep));
}

// The sun's disc at perihelion and aphelion, from the published extremes of
// its semidiameter: 16' 16" early in January and 15' 44" early in July
// (Astronomical Almanac; its solar radius, 696000 km, is 0.04% above the
// nominal one used here, 0.4" on the semidiameter).
TEST(SunPosition, RadiusAtPerihelionAndAphelion) {
  const SiteFrame site = FrameOf({40.0, 76.5});
  struct Case {
    UtcInstant t;
    double arcsec;
  };
  // clang-format off
  const Case cases[] = {
      {UtcInstant::FromCalendar(2026, 1, 3, 12), 16 * 60 + 16.0},
      {UtcInstant::FromCalendar(2026, 7, 6, 12), 15 * 60 + 44.0},
  };
  // clang-format on
  for (const Case& c : cases) {
    auto s = std::get<SunSighting>(SightSun(c.t, site));
    EXPECT_NEAR(s.angularRadiusDeg * kArcsecPerDeg, c.arcsec, 1.5);
  }
}

// WGS-84: semi-major axis 6378.137 km, semi-minor 6356.7523142 km (NIMA TR8350.2,
// table 3.3); the longitude is west positive.
TEST(SunPosition, SiteOnTheEllipsoid) {
  struct Case {
    Site site;
    Vec3 km;
  };
  // clang-format off
  const Case cases[] = {
      {{0, 0}, {6378.137, 0, 0}},
      {{0, 90}, {0, -6378.137, 0}},
      {{0, -90}, {0, 6378.137, 0}},
      {{0, 180}, {-6378.137, 0, 0}},
      {{90, 0}, {0, 0, 6356.7523142}},
      {{-90, 123}, {0, 0, -6356.7523142}},
      {{0, 0, 1000}, {6379.137, 0, 0}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.site.latitudeDeg << ", " << c.site.westLongitudeDeg);
    const SiteFrame f = FrameOf(c.site);
    EXPECT_NEAR(f.positionKm.x, c.km.x, 1e-6);
    EXPECT_NEAR(f.positionKm.y, c.km.y, 1e-6);
    EXPECT_NEAR(f.positionKm.z, c.km.z, 1e-6);
  }
}

TEST(SunPosition, LookAnglesOfTheLocalAxes) {
  // At 40 N 76.5 W; the local axes give the four compass points and the zenith,
  // and a direction half way between south and west and up by 30 degrees.
  const SiteFrame f = FrameOf({40.0, 76.5});
  const double c30 = std::cos(30 / kDegPerRad), s30 = std::sin(30 / kDegPerRad);
  struct Case {
    Vec3 direction;
    double azimuthDeg, elevationDeg;
  };
  // clang-format off
  const Case cases[] = {
      {f.north, 0, 0},
      {f.east, 90, 0},
      {-f.north, 180, 0},
      {-f.east, 270, 0},
      {f.up * 2.0, 0, 90},
      {-f.up, 0, -90},
      {(-f.north - f.east) * (c30 / std::sqrt(2.0)) + f.up * s30, 225, 30},
      {f.north * 1.0 - f.east * 1e-12, 360 - 1e-12 * kDegPerRad, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.azimuthDeg << ", " << c.elevationDeg);
    const Horizontal h = ToHorizontal(f, c.direction);
    EXPECT_NEAR(h.azimuthDeg, c.azimuthDeg, 1e-9);
    EXPECT_LT(h.azimuthDeg, 360.0);
    EXPECT_NEAR(h.elevationDeg, c.elevationDeg, 1e-9);
  }
  // The geodetic vertical at 40 N leans from the geocentric direction by
  // phi - atan((1 - e^2) tan phi) = 0.18939 degrees (WGS-84 e^2 = 0.00669438).
  EXPECT_NEAR(AngleBetween(f.up, f.positionKm) * kDegPerRad, 0.18939, 1e-5);
}

TEST(SunPosition, BadSitesSayWhy) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Site site;
    const char* why;
  };
  // clang-format off
  const Case cases[] = {
      {{90.0001, 0}, "the site's latitude must be from -90 to 90 degrees"},
      {{-91, 0}, "the site's latitude must be from -90 to 90 degrees"},
      {{nan, 0}, "the site's latitude, longitude or height is no number"},
      {{0, inf}, "the site's latitude, longitude or height is no number"},
      {{0, 0, nan}, "the site's latitude, longitude or height is no number"},
  };
  // clang-format on
  for (const Case& c : cases) {
    auto f = MakeSiteFrame(c.site);
    ASSERT_TRUE(std::holds_alternative<std::string>(f));
    EXPECT_EQ(std::get<std::string>(f), c.why);
  }
}

TEST(SunPosition, InstantsOutsideTheEphemerisSayWhy) {
  const SiteFrame site = FrameOf({40.0, 76.5});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    UtcInstant t;
    const char* why;
  };
  // clang-format off
  const Case cases[] = {
      {UtcInstant::FromCalendar(2101, 1, 2), "the sun's position is computed for the years 1900 to 2100 only"},
      {UtcInstant::FromCalendar(1899, 12, 30), "the sun's position is computed for the years 1900 to 2100 only"},
      {UtcInstant{nan, 0.5}, "the instant is no number"},
      {UtcInstant{2461000.5, nan}, "the instant is no number"},
  };
  // clang-format on
  for (const Case& c : cases) {
    auto s = SightSun(c.t, site);
    ASSERT_TRUE(std::holds_alternative<std::string>(s));
    EXPECT_EQ(std::get<std::string>(s), c.why);
  }
  // A year beyond the leap-second table is still computed.
  EXPECT_TRUE(
      std::holds_alternative<SunSighting>(SightSun(UtcInstant::FromCalendar(2099, 6, 1), site)));
}

}  // namespace
}  // namespace skarvel::sun
