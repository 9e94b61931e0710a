// SPDX-License-Identifier: GPL-3.0-or-later
// The obstacle clearance table: d tan(elevation - beamwidth / 2), in metres
// and feet, its lower edge below the horizontal, and the day's worst case at
// the track's lowest point.
#include "sky/clearance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sky/beam.h"
#include "sky/day.h"
#include "sky/track.h"
#include "sources.h"

namespace skarvel::sky {
namespace {

constexpr double kStartBeamwidthDeg = 1.4946917421652424;  // 1.2 m at 11.7 GHz, beam_test.cpp

// Worked by hand. The start dish's beam is 70 x 0.025623287 m / 1.2 m =
// 1.494691742 degrees, half of it 0.747345871. Aimed at 30.747345871 degrees
// the lower edge is at 30 degrees: tan 30 = 1 / sqrt 3 = 0.577350269, so at
// 10 m the top of an obstacle may stand 5.773502692 m above the centre, which
// is 5.773502692 / 0.3048 = 18.941937966 ft; 10 m is 32.808398950 ft.
TEST(SkyClearance, TableWorkedByHand) {
  const Clearance c = ObstacleClearance(30.747345871, kStartBeamwidthDeg);
  ASSERT_EQ(c.error, "");
  EXPECT_NEAR(c.edgeElevationDeg, 30.0, 1e-9);
  EXPECT_FALSE(c.edgeBelowHorizontal);
  const double tan30 = 0.577350269;
  const double distances[] = {1, 2, 5, 10, 20, 50};
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    SCOPED_TRACE(distances[i]);
    EXPECT_DOUBLE_EQ(c.rows[i].distanceM, distances[i]);
    EXPECT_NEAR(c.rows[i].distanceFt, distances[i] * 3.280839895, 1e-8);
    EXPECT_NEAR(c.rows[i].heightM, distances[i] * tan30, 1e-8);
    EXPECT_NEAR(c.rows[i].heightFt, distances[i] * tan30 * 3.280839895, 1e-7);
  }
  EXPECT_NEAR(c.rows[3].heightM, 5.773502692, 1e-8);
  EXPECT_NEAR(c.rows[3].heightFt, 18.941937966, 1e-8);
  EXPECT_NEAR(c.rows[3].distanceFt, 32.808398950, 1e-8);
}

// An edge at exactly 45 degrees (45.75 less half of 1.5): every height equals
// its distance.
TEST(SkyClearance, EdgeAtFortyFiveDegreesClimbsOneForOne) {
  const Clearance c = ObstacleClearance(45.75, 1.5);
  ASSERT_EQ(c.error, "");
  for (const ClearanceRow& r : c.rows) {
    EXPECT_NEAR(r.heightM, r.distanceM, 1e-12);
    EXPECT_NEAR(r.heightFt, r.distanceFt, 1e-11);
  }
  EXPECT_NEAR(c.rows.back().heightFt, 164.041994751, 1e-8);  // 50 / 0.3048
}

// At 0.5 degrees of elevation the start dish's lower edge is at
// 0.5 - 0.747345871 = -0.247345871 degrees: tan of it -0.004317027, so at
// 50 m an obstacle must stay 0.215851 m below the dish's centre.
TEST(SkyClearance, EdgeBelowTheHorizontalGivesDepths) {
  const Clearance c = ObstacleClearance(0.5, kStartBeamwidthDeg);
  ASSERT_EQ(c.error, "");
  EXPECT_TRUE(c.edgeBelowHorizontal);
  EXPECT_NEAR(c.edgeElevationDeg, -0.247345871, 1e-9);
  EXPECT_NEAR(c.rows[0].heightM, -0.004317027, 1e-9);
  EXPECT_NEAR(c.rows.back().heightM, -0.215851333, 1e-9);
  for (const ClearanceRow& r : c.rows) EXPECT_LT(r.heightM, 0);
  // Exactly half the beam up: the edge is horizontal, every height 0.
  const Clearance level = ObstacleClearance(kStartBeamwidthDeg / 2, kStartBeamwidthDeg);
  EXPECT_FALSE(level.edgeBelowHorizontal);
  for (const ClearanceRow& r : level.rows) EXPECT_NEAR(r.heightM, 0, 1e-15);
}

TEST(SkyClearance, InputsThatGiveNoTableSayWhy) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double elevationDeg, beamwidthDeg;
    const char* why;
  };
  // clang-format off
  const Case cases[] = {
      {-0.01, 1.5, "no clearance table: the satellite is below the horizon"},
      {nan, 1.5, "no clearance table: the elevation is no number"},
      {91, 1.5, "no clearance table: the elevation is no number"},
      {30, 0, "no clearance table: the dish gives no beam"},
      {30, nan, "no clearance table: the dish gives no beam"},
      {10, 200, "no clearance table: the beam is too wide for a lower edge"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const Clearance t = ObstacleClearance(c.elevationDeg, c.beamwidthDeg);
    EXPECT_EQ(t.error, c.why);
    for (const ClearanceRow& r : t.rows) EXPECT_EQ(r.heightM, 0);
  }
}

// An inclined satellite made to swing 3 degrees up and down about 30 degrees
// of elevation once a sidereal day: the day's worst case is the table at
// 27 degrees, three quarters of the day in.
TEST(SkyClearance, WorstCaseOfTheDayIsAtTheLowestPoint) {
  const SiteFrame site = SiteOnWgs84(40, 76.5);
  const UtcInstant start = UtcInstant::FromCalendar(2026, 8, 8, 12);
  const double w = 2 * M_PI / kSiderealDaySeconds;
  const TemeSource source = test::Designed(site, start, [&](double t) {
    return AzEl{180 + 2 * std::cos(w * t), 30 + 3 * std::sin(w * t)};
  });
  const double beam = kStartBeamwidthDeg;
  const DaySky day = ComputeDay(source, site, start, OffAxisForLossDeg(1, beam));
  ASSERT_EQ(day.error, "");
  const DayClearance worst = WorstClearanceOfDay(day, beam);
  ASSERT_EQ(worst.clearance.error, "");
  EXPECT_NEAR(worst.clearance.elevationDeg, 27.0, 1e-6);
  EXPECT_NEAR(worst.lowestUtc.secondsSince(start), 0.75 * kSiderealDaySeconds, 2.0);
  const Clearance at27 = ObstacleClearance(27.0, beam);
  for (std::size_t i = 0; i < at27.rows.size(); ++i)
    EXPECT_NEAR(worst.clearance.rows[i].heightM, at27.rows[i].heightM, 1e-5);

  EXPECT_EQ(WorstClearanceOfDay(DaySky{}, beam).clearance.error,
            "no clearance table over the day: there is no track");
}

}  // namespace
}  // namespace skarvel::sky
