// SPDX-License-Identifier: GPL-3.0-or-later
// The sun's shadow times against ERFA's own chain from the catalogue place to
// the observed place: the sun's azimuth from the site through eraApco13 (the
// IAU 2006/2000A precession-nutation, the Earth rotation angle and the CIO,
// the observer's own velocity for the aberration) and eraAtioq, with no
// refraction, a chain the program's sun (IAU 1976/1980 precession-nutation
// with Greenwich mean sidereal time and the equation of the equinoxes) shares
// nothing with but the Earth's ephemeris, eraEpv00. The reference's times are
// found by their own search on that azimuth, and the chain itself is checked
// first against the Skyfield table of sun_position_test.cpp.
#include "sun/shadow.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "sun/sun_position.h"

namespace skarvel::sun {
namespace {

constexpr double kArcsecPerDeg = 3600.0;

struct Observed {
  double azimuthDeg, elevationDeg;
};

// The sun's observed azimuth and elevation (no refraction) at a UTC instant
// from a site on the WGS-84 ellipsoid, by ERFA's chain:
//   eraApco13: the star-independent parameters for the site and instant
//     (UT1 taken as UTC and no polar motion, as the program takes them; a
//     pressure of 0 turns refraction off);
//   the sun's barycentric place from eraEpv00, less the observer's
//     barycentric position, at the light time;
//   eraAb: aberration from the observer's barycentric velocity, the diurnal
//     part included (the sun does not deflect its own light);
//   the bias-precession-nutation matrix to the CIRS, then eraAtioq for the
//     Earth's rotation and the site's horizon.
Observed ErfaSun(UtcInstant utc, double latitudeDeg, double westLongitudeDeg) {
  eraASTROM astrom;
  double eo;
  // Status +1 is a year past ERFA's leap-second table, taken with the last
  // offset as the program takes it.
  EXPECT_GE(eraApco13(utc.jd1, utc.jd2, 0, -westLongitudeDeg * ERFA_DD2R, latitudeDeg * ERFA_DD2R,
                      0, 0, 0, 0, 0, 0, 0.55, &astrom, &eo),
            0);
  double tai1, tai2, tt1, tt2;
  eraUtctai(utc.jd1, utc.jd2, &tai1, &tai2);
  eraTaitt(tai1, tai2, &tt1, &tt2);
  double pvh[2][3], pvb[2][3];
  eraEpv00(tt1, tt2, pvh, pvb);
  double sun[3], sunVel[3], p[3];
  for (int i = 0; i < 3; ++i) {
    sun[i] = pvb[0][i] - pvh[0][i];
    sunVel[i] = pvb[1][i] - pvh[1][i];
    p[i] = sun[i] - astrom.eb[i];
  }
  for (int pass = 0; pass < 3; ++pass) {
    const double lightDays = eraPm(p) / ERFA_DC;
    for (int i = 0; i < 3; ++i) p[i] = sun[i] - lightDays * sunVel[i] - astrom.eb[i];
  }
  double distance, natural[3], proper[3], cirs[3];
  eraPn(p, &distance, natural);
  eraAb(natural, astrom.v, distance, astrom.bm1, proper);
  eraRxp(astrom.bpn, proper, cirs);
  double ri, di;
  eraC2s(cirs, &ri, &di);
  double aob, zob, hob, dob, rob;
  eraAtioq(eraAnp(ri), di, &astrom, &aob, &zob, &hob, &dob, &rob);
  return {aob * ERFA_DR2D, 90 - zob * ERFA_DR2D};
}

struct SunRow {
  int year, month, day, hour, minute;
  double second, latitudeDeg, westLongitudeDeg, azimuthDeg, elevationDeg, distanceAu;
};
// clang-format off
constexpr SunRow kSunReference[] = {
#include "sun_reference.inc"
};
// clang-format on

// The reference chain agrees with Skyfield within 0.5": the two differ only
// in their precession-nutation and rotation models (IAU 2006/2000A in both,
// with Skyfield's own implementation), a few milliarcseconds. A chain that
// lost its diurnal aberration (0.32") or its parallax (8.8") would show.
TEST(SunShadow, ErfaReferenceChainAgreesWithSkyfield) {
  double worst = 0;
  for (const SunRow& r : kSunReference) {
    SCOPED_TRACE(testing::Message() << r.year << "-" << r.month << "-" << r.day << " at "
                                    << r.latitudeDeg << ", " << r.westLongitudeDeg << " W");
    const auto t = UtcInstant::FromCalendar(r.year, r.month, r.day, r.hour, r.minute, r.second);
    const Observed o = ErfaSun(t, r.latitudeDeg, r.westLongitudeDeg);
    const double dAz = std::remainder(o.azimuthDeg - r.azimuthDeg, 360.0) *
                       std::cos(r.elevationDeg * ERFA_DD2R) * kArcsecPerDeg;
    const double dEl = (o.elevationDeg - r.elevationDeg) * kArcsecPerDeg;
    EXPECT_LT(std::hypot(dAz, dEl), 0.5);
    worst = std::max(worst, std::hypot(dAz, dEl));
  }
  RecordProperty("worst_separation_arcsec", std::to_string(worst));
}

// The reference's own search: the ERFA azimuth every 5 minutes, a change of
// sign of its difference from the target (not the jump across 180), then
// bisection on it to a millisecond. Near the zenith the azimuth turns fast,
// but the cases below keep the sun 2 degrees or more from it, where it turns
// at most some 40 degrees in 5 minutes.
struct ReferenceTime {
  double seconds;  // from the span's start
  ShadowSense sense;
  double elevationDeg;
};
std::vector<ReferenceTime> ReferenceTimes(UtcInstant from, double lat, double west,
                                          double azimuthDeg) {
  std::vector<ReferenceTime> out;
  constexpr double kStepS = 300;
  for (ShadowSense sense : {ShadowSense::kAwayFromSatellite, ShadowSense::kTowardSatellite}) {
    const double target = azimuthDeg + (sense == ShadowSense::kTowardSatellite ? 180 : 0);
    auto f = [&](double s) {
      return std::remainder(ErfaSun(from.plusSeconds(s), lat, west).azimuthDeg - target, 360.0);
    };
    double s0 = 0, f0 = f(0);
    for (double s1 = kStepS; s1 <= kSecondsPerDay; s1 += kStepS) {
      const double f1 = f(s1);
      if ((f0 < 0) != (f1 < 0) && std::abs(f1 - f0) < 180) {
        double a = s0, b = s1, fa = f0;
        while (b - a > 1e-3) {
          const double m = (a + b) / 2, fm = f(m);
          if ((fm < 0) == (fa < 0)) {
            a = m;
            fa = fm;
          } else {
            b = m;
          }
        }
        const double root = (a + b) / 2;
        const double el = ErfaSun(from.plusSeconds(root), lat, west).elevationDeg;
        if (el > 0) out.push_back({root, sense, el});
      }
      s0 = s1;
      f0 = f1;
    }
  }
  std::sort(out.begin(), out.end(),
            [](const ReferenceTime& a, const ReferenceTime& b) { return a.seconds < b.seconds; });
  return out;
}

struct ShadowCase {
  const char* name;
  double latitudeDeg, westLongitudeDeg;
  int year, month, day;
  double utcOffsetHours;
  double satelliteAzimuthDeg;
  std::size_t count;  // of times with the sun up
};

// clang-format off
const ShadowCase kShadowCases[] = {
    // The sample site and a satellite to the south-west: the sun reaches it in
    // the afternoon; the opposite azimuth, north-east, only before sunrise.
    {"sample site, south-west", 40.0, 76.5, 2026, 8, 8, -4, 222.12, 1},
    {"sample site, due south at noon", 40.0, 76.5, 2026, 12, 21, -5, 180.0, 1},
    {"sample site, low in the south-east", 40.0, 76.5, 2026, 3, 20, -4, 128.4, 1},
    // South of the equator the satellites stand to the north.
    {"Sydney, north-north-east", -33.87, -151.21, 2026, 12, 21, 11, 30.0, 1},
    {"Sydney, north-west, winter", -33.87, -151.21, 2026, 6, 21, 10, 305.0, 1},
    // In the tropics in summer the sun passes north of the zenith (here by
    // 2.1 degrees): it never stands due south, but due north at noon, so the
    // shadow then points at a satellite in the south.
    {"Honolulu, due south at the solstice", 21.3, 157.86, 2026, 6, 21, -10, 180.0, 1},
    // 1.9 degrees north of the zenith at noon: the azimuth sweeps through
    // north at 7 degrees a minute, and g changes sign smoothly.
    {"near the zenith at noon, due north", 14.2, 90.0, 2026, 8, 8, -6, 0.0, 1},
    // The midnight sun: both azimuths are reached with the sun up.
    {"Tromso, midnight sun", 69.65, -18.96, 2026, 6, 21, 2, 200.0, 2},
    // The polar night: none at all.
    {"Tromso, polar night", 69.65, -18.96, 2026, 12, 21, 1, 200.0, 0},
    // On the equator at the June solstice the sun passes 23.4 degrees north
    // of the zenith: it reaches north-east in the morning, never due east.
    // (At the equinoxes it runs along the east-west line all day, where the
    // geostationary satellites of an equatorial site stand: its azimuth then
    // stays within a hair of theirs for hours, and the time of the exact
    // crossing means nothing.)
    {"equator at the solstice, north-east", 0.0, 78.5, 2026, 6, 21, -5, 45.0, 1},
    {"equator at the solstice, due east: never", 0.0, 78.5, 2026, 6, 21, -5, 90.0, 0},
};
// clang-format on

TEST(SunShadow, TimesAgreeWithErfaWithinASecond) {
  double worstS = 0;
  for (const ShadowCase& c : kShadowCases) {
    SCOPED_TRACE(c.name);
    const auto frame = MakeSiteFrame({c.latitudeDeg, c.westLongitudeDeg});
    ASSERT_TRUE(std::holds_alternative<SiteFrame>(frame));
    const DaySpan span = LocalDayOf(
        UtcInstant::FromCalendar(c.year, c.month, c.day, 12).plusSeconds(-3600 * c.utcOffsetHours),
        c.utcOffsetHours);
    const ShadowDay day =
        FindShadowTimes(std::get<SiteFrame>(frame), c.satelliteAzimuthDeg, span.start, span.end);
    ASSERT_EQ(day.error, "");
    const std::vector<ReferenceTime> ref =
        ReferenceTimes(span.start, c.latitudeDeg, c.westLongitudeDeg, c.satelliteAzimuthDeg);
    ASSERT_EQ(ref.size(), c.count);
    ASSERT_EQ(day.times.size(), ref.size());
    for (std::size_t i = 0; i < ref.size(); ++i) {
      const ShadowTime& t = day.times[i];
      const double dt = t.utc.secondsSince(span.start) - ref[i].seconds;
      EXPECT_LT(std::abs(dt), 1.0);
      worstS = std::max(worstS, std::abs(dt));
      EXPECT_EQ(t.sense, ref[i].sense);
      EXPECT_NEAR(t.sunElevationDeg, ref[i].elevationDeg, 0.001);
      EXPECT_GT(t.sunElevationDeg, 0);
      const double expectedAz =
          c.satelliteAzimuthDeg + (t.sense == ShadowSense::kTowardSatellite ? 180 : 0);
      // Across the sky, as the azimuth turns fast near the zenith.
      EXPECT_NEAR(std::remainder(t.sunAzimuthDeg - expectedAz, 360.0) *
                      std::cos(t.sunElevationDeg * ERFA_DD2R),
                  0, 1e-4);
      if (i > 0) {
        EXPECT_LT(day.times[i - 1].utc, t.utc);
      }
    }
  }
  RecordProperty("worst_time_difference_s", std::to_string(worstS));
}

// The local day of an instant at a fixed offset.
TEST(SunShadow, LocalDayOfAnInstant) {
  struct Case {
    const char* name;
    UtcInstant now;
    double offsetHours;
    UtcInstant start;
  };
  // clang-format off
  const Case cases[] = {
      {"21:00 EDT is 01:00 UTC the next day", UtcInstant::FromCalendar(2026, 8, 9, 1), -4, UtcInstant::FromCalendar(2026, 8, 8, 4)},
      {"India at 23:59", UtcInstant::FromCalendar(2026, 8, 8, 18, 29), 5.5, UtcInstant::FromCalendar(2026, 8, 7, 18, 30)},
      {"India just after midnight", UtcInstant::FromCalendar(2026, 8, 8, 18, 31), 5.5, UtcInstant::FromCalendar(2026, 8, 8, 18, 30)},
      {"UTC", UtcInstant::FromCalendar(2026, 8, 8, 0, 0, 0.5), 0, UtcInstant::FromCalendar(2026, 8, 8)},
      {"+13 across a year end", UtcInstant::FromCalendar(2026, 12, 31, 12), 13, UtcInstant::FromCalendar(2026, 12, 31, 11)},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DaySpan d = LocalDayOf(c.now, c.offsetHours);
    EXPECT_NEAR(d.start.secondsSince(c.start), 0, 1e-4);
    EXPECT_NEAR(d.end.secondsSince(d.start), kSecondsPerDay, 1e-4);
    EXPECT_FALSE(c.now < d.start);
    EXPECT_LT(c.now, d.end);
  }
}

TEST(SunShadow, InputsThatGiveNoTimesSayWhy) {
  const SiteFrame site = std::get<SiteFrame>(MakeSiteFrame({40.0, 76.5}));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const UtcInstant t = UtcInstant::FromCalendar(2026, 8, 8);
  struct Case {
    double azimuthDeg;
    UtcInstant from, to;
    const char* why;
  };
  // clang-format off
  const Case cases[] = {
      {nan, t, t.plusDays(1), "no shadow times: the satellite's azimuth is no number"},
      {180, t, t, "no shadow times: the span must be above 0 and at most 31 days"},
      {180, t.plusDays(1), t, "no shadow times: the span must be above 0 and at most 31 days"},
      {180, t, t.plusDays(31.01), "no shadow times: the span must be above 0 and at most 31 days"},
      {180, UtcInstant::FromCalendar(2101, 1, 5), UtcInstant::FromCalendar(2101, 1, 6), "no shadow times: the sun's position is computed for the years 1900 to 2100 only"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const ShadowDay d = FindShadowTimes(site, c.azimuthDeg, c.from, c.to);
    EXPECT_EQ(d.error, c.why);
    EXPECT_TRUE(d.times.empty());
  }
  EXPECT_EQ(ShadowSenseText(ShadowSense::kAwayFromSatellite),
            "the sun at the satellite's azimuth: a rod's shadow points away from the satellite");
  EXPECT_EQ(ShadowSenseText(ShadowSense::kTowardSatellite),
            "the sun opposite the satellite's azimuth: a rod's shadow points at the satellite");
}

}  // namespace
}  // namespace skarvel::sun
