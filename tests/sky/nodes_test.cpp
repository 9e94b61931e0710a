// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/nodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "day_reference.h"
#include "sky/track.h"

namespace skarvel::sky {
namespace {

using test::kDayStart;

// Between 10-minute nodes of SGP4 positions of DIRECTV 5 (Skyfield's, every
// 5 minutes), the interpolation lands on the positions it skipped within a
// millimetre: the worst measured is 2e-8 km.
TEST(SkyNodes, HoldsSgp4PositionsOfAnInclinedSet) {
  const TemeSource reference = test::ReferenceSource();
  // Nodes from 20 min before the start: all within the reference's span.
  const NodeSource nodes(reference, kDayStart.plusSeconds(1200), 80000);
  EXPECT_EQ(nodes.nodeCount(), 134u + 8u);
  double worst = 0;
  for (const test::DayNode& n : test::kDayNodes) {
    if (n.seconds < 1200 || n.seconds > 81200 || std::fmod(n.seconds, 600) == 0) continue;
    SCOPED_TRACE(n.seconds);
    const TemeFix fix = nodes(kDayStart.plusSeconds(n.seconds));
    ASSERT_EQ(fix.error, "");
    worst = std::max(worst, Norm(fix.positionKm - Vec3{n.x, n.y, n.z}));
  }
  EXPECT_LT(worst, 1e-6);
  RecordProperty("worst_km", testing::PrintToString(worst));
}

// A Kepler orbit of one sidereal day and eccentricity 0.3, as fast at
// perigee as a day's track is drawn for: within a centimetre (the worst
// measured, 5.3e-6 km, is a billionth of a degree seen from the ground).
TEST(SkyNodes, HoldsAnEccentricOrbit) {
  const double a = 42164.17, e = 0.3, n = 2 * M_PI / kSiderealDaySeconds;
  const TemeSource kepler = [=](UtcInstant t) {
    const double m = n * t.secondsSince(kDayStart);
    double ea = m;
    for (int i = 0; i < 30; ++i) ea -= (ea - e * std::sin(ea) - m) / (1 - e * std::cos(ea));
    const double x = a * (std::cos(ea) - e), y = a * std::sqrt(1 - e * e) * std::sin(ea);
    return TemeFix{{x, y * std::cos(1.1), y * std::sin(1.1)}, {}};
  };
  const NodeSource nodes(kepler, kDayStart, 86400);
  double worst = 0;
  for (double s = 0; s <= 86400; s += 77.7) {
    const TemeFix fix = nodes(kDayStart.plusSeconds(s));
    ASSERT_EQ(fix.error, "");
    worst = std::max(worst, Norm(fix.positionKm - kepler(kDayStart.plusSeconds(s)).positionKm));
  }
  EXPECT_LT(worst, 1e-5);
  // Off the nodes' span the exact source answers.
  const UtcInstant far = kDayStart.plusSeconds(200000);
  EXPECT_EQ(nodes(far).positionKm, kepler(far).positionKm);
}

// Where a node has no position the exact source is asked, so an error is
// the propagator's own at its own instant and the positions before it stay.
TEST(SkyNodes, ANodeWithoutAPositionHandsOverToTheExactSource) {
  int calls = 0;
  const TemeSource exact = [&](UtcInstant t) {
    ++calls;
    const double s = t.secondsSince(kDayStart);
    if (s > 5000) return TemeFix{{}, "the satellite has decayed"};
    return TemeFix{{42164 * std::cos(s / 13713), 42164 * std::sin(s / 13713), 0}, {}};
  };
  const NodeSource nodes(exact, kDayStart, 86400);
  EXPECT_EQ(calls, 152);
  struct Case {
    double seconds;
    std::string error;
  };
  const Case cases[] = {{0, ""},
                        {3000, ""},
                        {4999, ""},
                        {5001, "the satellite has decayed"},
                        {60000, "the satellite has decayed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    const TemeFix fix = nodes(kDayStart.plusSeconds(c.seconds));
    EXPECT_EQ(fix.error, c.error);
    if (c.error.empty()) {
      EXPECT_LT(Norm(fix.positionKm - exact(kDayStart.plusSeconds(c.seconds)).positionKm), 1e-6);
    }
  }
}

// The 8 nodes around an instant are there from the start to one step past
// the end, where the interpolation holds to the last instant; before and
// after, the exact source is asked.
TEST(SkyNodes, EdgesOfTheNodes) {
  int calls = 0;
  const TemeSource exact = [&](UtcInstant t) {
    ++calls;
    const double s = t.secondsSince(kDayStart) / 13713;
    return TemeFix{{42164 * std::cos(s), 42164 * std::sin(s), 3000 * std::sin(s)}, {}};
  };
  const NodeSource nodes(exact, kDayStart, 6000);  // nodes at -1800 .. 8400 s
  ASSERT_EQ(nodes.nodeCount(), 18u);
  struct Case {
    double seconds;
    bool interpolated;
  };
  const Case cases[] = {{-1800, false}, {-0.001, false},  {0, true},     {3000, true},
                        {6000, true},   {6599.999, true}, {6600, false}, {8400, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    const int before = calls;
    const TemeFix fix = nodes(kDayStart.plusSeconds(c.seconds));
    EXPECT_EQ(calls - before, c.interpolated ? 0 : 1);
    ASSERT_EQ(fix.error, "");
    EXPECT_LT(Norm(fix.positionKm - exact(kDayStart.plusSeconds(c.seconds)).positionKm), 1e-6);
  }
}

}  // namespace
}  // namespace skarvel::sky
