// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/cap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace skarvel::sky {
namespace {

// The smallest cap by brute force: every cap on two points as a diameter or
// through three, the least that holds all (or the single point).
double BruteForceRadiusDeg(const std::vector<Vec3>& p) {
  if (p.size() == 1) return 0;
  auto holdsAll = [&](Vec3 c, double chord2) {
    for (const Vec3& q : p)
      if (Dot(c - q, c - q) > chord2 * (1 + 1e-9) + 1e-22) return false;
    return true;
  };
  double best = 1e9;
  for (std::size_t i = 0; i < p.size(); ++i)
    for (std::size_t j = i + 1; j < p.size(); ++j) {
      const Vec3 c = Unit(p[i] + p[j]);
      const double r2 = Dot(c - p[i], c - p[i]);
      if (holdsAll(c, r2)) best = std::min(best, r2);
      for (std::size_t k = j + 1; k < p.size(); ++k) {
        const Vec3 n = Cross(p[j] - p[i], p[k] - p[i]);
        if (Norm(n) < 1e-18) continue;
        Vec3 cc = Unit(n);
        if (Dot(cc, p[i]) < 0) cc = -cc;
        const double rr = Dot(cc - p[i], cc - p[i]);
        if (holdsAll(cc, rr)) best = std::min(best, rr);
      }
    }
  return DegFromChord2(best);
}

Vec3 At(double azDeg, double elDeg) { return EnuFromAzEl({azDeg, elDeg}); }

// Random sets on patches the size of a dish's beam and far wider, at the
// horizon, high up and across north, against the brute force.
TEST(SkyCap, SmallestCapMatchesBruteForce) {
  std::mt19937 rng(15);
  std::uniform_real_distribution<double> u(-1, 1);
  struct Patch {
    double az, el, spanDeg;
  };
  const Patch patches[] = {{180, 40, 0.8}, {0, 50, 0.8}, {90, 2, 3}, {250, 85, 2}, {30, 20, 40}};
  for (const Patch& patch : patches)
    for (int n = 1; n <= 11; ++n)
      for (int trial = 0; trial < 6; ++trial) {
        SCOPED_TRACE(testing::Message()
                     << patch.az << "/" << patch.el << " n " << n << " #" << trial);
        std::vector<Vec3> p;
        for (int i = 0; i < n; ++i)
          p.push_back(At(patch.az + u(rng) * patch.spanDeg, patch.el + u(rng) * patch.spanDeg / 2));
        const double expected = BruteForceRadiusDeg(p);
        std::vector<Vec3> work = p;
        const Cap cap = MinimalCap(work);
        EXPECT_NEAR(cap.radiusDeg(), expected, 1e-9 * std::max(1.0, expected));
        for (const Vec3& q : p) EXPECT_TRUE(cap.contains(q));
      }
}

TEST(SkyCap, SpecialSets) {
  struct Case {
    const char* what;
    std::vector<Vec3> points;
    double radiusDeg;
    AzEl centre;
  };
  // clang-format off
  const Case cases[] = {
      {"one point", {At(200, 30)}, 0, {200, 30}},
      {"the same point twice", {At(200, 30), At(200, 30)}, 0, {200, 30}},
      {"two points", {At(180, 40), At(180, 41)}, 0.5, {180, 40.5}},
      // On one great circle (a vertical), in any order: the ends decide.
      {"three on a great circle", {At(180, 41), At(180, 40), At(180, 40.3)}, 0.5, {180, 40.5}},
      // Obtuse: the long side's ends are a diameter; the third is inside.
      {"obtuse triangle", {At(180, 0), At(180, 2), At(180.2, 1)}, 1, {180, 1}},
      // Four points round the centre, two of them on its edge.
      {"across north",
       {At(359.5, 10), At(0.5, 10), At(0, 10.2), At(0, 9.8)},
       0.5 * std::cos(10 * M_PI / 180),
       {0, 10.0}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Vec3> work = c.points;
    const Cap cap = MinimalCap(work);
    EXPECT_NEAR(cap.radiusDeg(), c.radiusDeg, 1e-4);
    EXPECT_LT(AngleBetweenDeg(AzElFromEnu(cap.centre), c.centre), 1e-3);
  }
  // An equilateral triangle: all three on the edge, the centre in the middle.
  const double s = 0.5;
  std::vector<Vec3> tri{At(180, 40 + s),
                        At(180 - s * std::sqrt(3.0) / 2 / std::cos(40 * M_PI / 180), 40 - s / 2),
                        At(180 + s * std::sqrt(3.0) / 2 / std::cos(40 * M_PI / 180), 40 - s / 2)};
  const Cap cap = MinimalCap(tri);
  EXPECT_NEAR(cap.radiusDeg(), s, 2e-3);
  EXPECT_NEAR(AzElFromEnu(cap.centre).azimuthDeg, 180, 1e-9);
  std::vector<Vec3> none;
  EXPECT_EQ(MinimalCap(none).chord2, 0);
}

// A long ordered run (a track) gives the same cap in either order.
TEST(SkyCap, OrderedRunGivesOneAnswer) {
  std::vector<Vec3> run;
  for (int i = 0; i < 400; ++i) run.push_back(At(180 + 0.3 * std::sin(i / 40.0), 35 + i * 0.002));
  std::vector<Vec3> backwards(run.rbegin(), run.rend());
  const Cap a = MinimalCap(run), b = MinimalCap(backwards);
  EXPECT_NEAR(a.radiusDeg(), b.radiusDeg(), 1e-12);
  EXPECT_NEAR(AngleBetween(a.centre, b.centre), 0, 1e-12);
}

TEST(SkyCap, ChordConversions) {
  for (double r : {0.0, 1e-6, 0.43, 1.5, 30.0, 90.0, 179.0}) {
    SCOPED_TRACE(r);
    EXPECT_NEAR(DegFromChord2(Chord2FromDeg(r)), r, 1e-9 * std::max(1.0, r));
  }
  EXPECT_NEAR(Chord2FromDeg(60), 1.0, 1e-15);  // the chord of 60 degrees is the radius
}

// The beam circles: every point at the radius on the sphere, in even steps,
// closed, and one curve across north (azimuths below 0 rather than 359).
TEST(SkyCap, CirclesAroundAnAim) {
  struct Case {
    AzEl centre;
    double radiusDeg;
  };
  const Case cases[] = {
      {{225, 32}, 0.43}, {{0.1, 50}, 0.75}, {{359.9, 45}, 0.75}, {{90, 0}, 3}, {{180, 80}, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.centre.azimuthDeg << "/" << c.centre.elevationDeg);
    const std::vector<AzEl> circle = CircleAround(c.centre, c.radiusDeg, 72);
    ASSERT_EQ(circle.size(), 73u);
    EXPECT_EQ(circle.front().azimuthDeg, circle.back().azimuthDeg);
    EXPECT_EQ(circle.front().elevationDeg, circle.back().elevationDeg);
    double top = -90, bottom = 90;
    for (std::size_t i = 0; i < circle.size(); ++i) {
      EXPECT_NEAR(AngleBetweenDeg(circle[i], c.centre), c.radiusDeg, 1e-9);
      EXPECT_LT(std::fabs(circle[i].azimuthDeg - c.centre.azimuthDeg), 180);
      if (i > 0) {
        EXPECT_NEAR(
            AngleBetweenDeg(circle[i], circle[i - 1]),
            2 * std::asin(std::sin(c.radiusDeg * M_PI / 180) * std::sin(M_PI / 72)) * 180 / M_PI,
            1e-9);
      }
      top = std::max(top, circle[i].elevationDeg);
      bottom = std::min(bottom, circle[i].elevationDeg);
    }
    EXPECT_NEAR(top, c.centre.elevationDeg + c.radiusDeg, 1e-9);
    EXPECT_NEAR(bottom, c.centre.elevationDeg - c.radiusDeg, 1e-9);
  }
}

}  // namespace
}  // namespace skarvel::sky
