// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "day_reference.h"
#include "sky/beam.h"
#include "sky/cap.h"
#include "sky/day.h"
#include "sources.h"

namespace skarvel::sky {
namespace {

using test::kDayNodes;
using test::kDaySites;
using test::kDayStart;

constexpr double kTwoPi = 2 * M_PI;

using Path = std::function<AzEl(double seconds)>;

// The plan's samples of a designed path: each minute over 24 hours.
struct Sampled {
  SiteFrame site;
  TemeSource source;
  std::vector<SkyPoint> dense;
};
Sampled Make(Path path, double latitude = 40, double west = 76.5) {
  Sampled s{SiteOnWgs84(latitude, west), {}, {}};
  s.source = test::Designed(s.site, kDayStart, path);
  SkySamples samples = SampleTrack(s.source, s.site, kDayStart, kPlanSpanSeconds, kPlanStepSeconds);
  EXPECT_EQ(samples.error, "");
  s.dense = std::move(samples.points);
  return s;
}

double Seconds(UtcInstant t) { return t.secondsSince(kDayStart); }

// Holds follow one another without a gap from the start to the end of the
// 24 hours, and every one keeps the path within the radius at every 10 s.
void ExpectCoversWithin(const RepeakPlan& plan, const Path& path, double radiusDeg) {
  ASSERT_EQ(plan.error, "");
  ASSERT_FALSE(plan.holds.empty());
  EXPECT_EQ(plan.holds.front().from, kDayStart);
  EXPECT_NEAR(Seconds(plan.holds.back().until), kPlanSpanSeconds, 1e-6);
  for (std::size_t k = 0; k < plan.holds.size(); ++k) {
    const Hold& h = plan.holds[k];
    SCOPED_TRACE(testing::Message() << "hold " << k << " from " << Seconds(h.from));
    if (k > 0) {
      EXPECT_EQ(h.from, plan.holds[k - 1].until);
    }
    EXPECT_GT(Seconds(h.until), Seconds(h.from));
    EXPECT_LE(h.worstOffAxisDeg, radiusDeg * (1 + 1e-9));
    double worst = 0;
    for (double t = Seconds(h.from); t <= Seconds(h.until) + 1e-9; t += 10)
      worst = std::max(worst, AngleBetweenDeg(path(t), h.aim));
    worst = std::max(worst, AngleBetweenDeg(path(Seconds(h.until)), h.aim));
    EXPECT_LE(worst, radiusDeg + 1e-6);
  }
}

// The fewest holds of a rule that is looser or stricter than "fits in the
// radius", by the same greedy cover on 10 s samples: held while the
// largest angle between two samples is at most `diameterDeg`. Every stretch
// that fits has a diameter of at most twice the radius; every stretch of
// diameter at most 1.7 times it fits (Jung's theorem, radius at most the
// diameter over the square root of 3, for these small caps on the sphere).
// So the first gives a lower bound on the fewest holds, the second an upper.
std::size_t GreedyByDiameter(const Path& path, double diameterDeg) {
  std::vector<Vec3> window;
  std::size_t holds = 1;
  for (double t = 0; t <= kPlanSpanSeconds; t += 10) {
    const Vec3 p = EnuFromAzEl(path(t));
    bool fits = true;
    for (const Vec3& q : window) fits = fits && AngleBetween(p, q) * 180 / M_PI <= diameterDeg;
    if (!fits) {
      ++holds;
      window.clear();
    }
    window.push_back(p);
  }
  return holds;
}

// A steady climb up a vertical circle at 0.95 degree an hour, 0.5 degree
// radius: each hold spans one degree, 3789.47 s; 22.8 degrees in the day
// take 23 holds, each aimed at the middle of its degree.
TEST(SkyPlan, SteadyDriftTakesWholeBeamsEach) {
  constexpr double kRate = 0.95 / 3600;  // degrees a second
  constexpr double kRadius = 0.5;
  const Path path = [](double s) { return AzEl{200, 20 + kRate * s}; };
  const Sampled s = Make(path);
  const RepeakPlan plan = PlanRepeaks(s.source, s.site, s.dense, kRadius);
  ExpectCoversWithin(plan, path, kRadius);
  ASSERT_EQ(plan.holds.size(), 23u);
  EXPECT_EQ(plan.rePointings(), 22u);
  const double span = 2 * kRadius / kRate;
  for (std::size_t k = 0; k < plan.holds.size(); ++k) {
    SCOPED_TRACE(k);
    const Hold& h = plan.holds[k];
    // Each end is found to the second, and never past the edge.
    if (k + 1 < plan.holds.size()) {
      EXPECT_GE(Seconds(h.until) - Seconds(h.from), span - kPlanToleranceSeconds);
      EXPECT_LE(Seconds(h.until) - Seconds(h.from), span + 1e-6);
    }
    const double middle = 20 + kRate * (Seconds(h.from) + Seconds(h.until)) / 2;
    EXPECT_NEAR(h.aim.elevationDeg, middle, 1e-7);
    EXPECT_NEAR(h.aim.azimuthDeg, 200, 1e-7);
  }
}

// A figure-8 like an inclined satellite's, 5 degrees tall and 0.6 wide.
AzEl FigureEight(double s) {
  const double w = kTwoPi / kSiderealDaySeconds;
  return {180 + 0.6 * std::sin(2 * w * s), 40 + 5 * std::sin(w * s)};
}

// Its plan covers it within the radius, with no more holds than a cover
// that is sure to fit and no fewer than any cover can have, and no hold
// could last 5 s longer.
TEST(SkyPlan, FigureEightIsCoveredWithTheFewestHolds) {
  const double radius = OffAxisForLossDeg(1, BeamwidthDeg(1.2, 11.7));
  const Sampled s = Make(FigureEight);
  const RepeakPlan plan = PlanRepeaks(s.source, s.site, s.dense, radius);
  ExpectCoversWithin(plan, FigureEight, radius);
  const std::size_t lower = GreedyByDiameter(FigureEight, 2 * radius);
  const std::size_t upper = GreedyByDiameter(FigureEight, 1.7 * radius);
  EXPECT_LE(lower, plan.holds.size());
  EXPECT_LE(plan.holds.size(), upper);
  EXPECT_LT(lower, upper);  // the bounds are not the same count by chance
  for (std::size_t k = 0; k + 1 < plan.holds.size(); ++k) {
    SCOPED_TRACE(k);
    std::vector<Vec3> longer;
    const double from = Seconds(plan.holds[k].from), until = Seconds(plan.holds[k].until) + 5;
    longer.push_back(EnuFromAzEl(FigureEight(from)));
    for (double t = std::ceil(from / 10) * 10; t < until; t += 10)
      longer.push_back(EnuFromAzEl(FigureEight(t)));
    longer.push_back(EnuFromAzEl(FigureEight(until)));
    EXPECT_GT(MinimalCap(longer).radiusDeg(), radius);
  }
}

// DIRECTV 5, 5 degrees inclined, from the sample site (40 N, 76.5 W) from
// 2026-08-08 12:00 UTC, with the start dish (1.2 m, 11.7 GHz: beamwidth
// 1.4947 degrees, 1 dB at 0.4315 degree): its track across Skyfield's nodes
// is covered in 25 holds, 24 re-pointings. Each hold keeps Skyfield's own
// direction within 1 dB of its aim at every node it spans, and the
// interpolated track at every 10 s.
TEST(SkyPlan, InclinedReferenceSatellite) {
  const SiteFrame site = SiteOnWgs84(kDaySites[0].latitude, kDaySites[0].westLongitude);
  const TemeSource source = test::ReferenceSource();
  const double beamwidth = BeamwidthDeg(kDefaultDiameterM, kDefaultFrequencyGHz);
  const double radius = OffAxisForLossDeg(1, beamwidth);
  const DaySky day = ComputeDay(source, site, kDayStart, radius);
  ASSERT_EQ(day.error, "");
  const RepeakPlan& plan = day.plan;
  ASSERT_EQ(plan.error, "");
  EXPECT_EQ(plan.holds.size(), 25u);
  EXPECT_EQ(plan.rePointings(), 24u);
  const Path path = [&](double t) {
    return AzEl{SkyAt(source, site, kDayStart.plusSeconds(t)).point.look.azimuthDeg,
                SkyAt(source, site, kDayStart.plusSeconds(t)).point.look.elevationDeg};
  };
  ExpectCoversWithin(plan, path, radius);
  std::size_t checked = 0;
  for (const Hold& h : plan.holds)
    for (const test::DayNode& n : kDayNodes) {
      if (n.seconds < Seconds(h.from) || n.seconds > Seconds(h.until)) continue;
      SCOPED_TRACE(n.seconds);
      const double loss = PointingLossDb(AngleBetweenDeg({n.azNorth, n.elNorth}, h.aim), beamwidth);
      EXPECT_LE(loss, 1 + 1e-6);
      ++checked;
    }
  EXPECT_GE(checked, 289u);  // every node of the 24 hours, the ends in two holds
  // The bounds of the fewest, as for the figure-8.
  EXPECT_LE(GreedyByDiameter(path, 2 * radius), plan.holds.size());
  EXPECT_LE(plan.holds.size(), GreedyByDiameter(path, 1.7 * radius));
}

// A satellite far too fast for the beam (half a degree a second against a
// radius of a tenth): the plan still moves on, never more than a second a
// hold, and each hold says how far off it gets (half the arc it spans).
TEST(SkyPlan, TooFastForTheBeamStillMovesOn) {
  const Path sweep = [](double s) { return AzEl{NormalAzimuthDeg(100 + 0.5 * s), 10}; };
  const SiteFrame site = SiteOnWgs84(40, 76.5);
  const TemeSource source = test::Designed(site, kDayStart, sweep);
  const SkySamples dense = SampleTrack(source, site, kDayStart, 600, kPlanStepSeconds);
  ASSERT_EQ(dense.error, "");
  const RepeakPlan plan = PlanRepeaks(source, site, dense.points, 0.1);
  ASSERT_EQ(plan.error, "");
  EXPECT_GE(plan.holds.size(), 600u);
  EXPECT_NEAR(Seconds(plan.holds.back().until), 600, 1e-6);
  for (std::size_t k = 0; k < plan.holds.size(); ++k) {
    SCOPED_TRACE(k);
    const Hold& h = plan.holds[k];
    if (k > 0) {
      EXPECT_EQ(h.from, plan.holds[k - 1].until);
    }
    EXPECT_GT(Seconds(h.until), Seconds(h.from));
    EXPECT_LE(Seconds(h.until) - Seconds(h.from), kPlanToleranceSeconds + 1e-6);
    EXPECT_NEAR(h.worstOffAxisDeg,
                AngleBetweenDeg(sweep(Seconds(h.from)), sweep(Seconds(h.until))) / 2, 1e-6);
  }
}

// A path that stays 5 hours at one place, drifts 10 degrees at 1 degree an
// hour, stays 3 hours at the other end and drifts on: a dish never moved
// does best at the first place, keeping its 5 hours and, aimed a radius up
// the drift, one more hour of the drift (two radii of it).
TEST(SkyPlan, FixedAimKeepsTheLongestDwell) {
  constexpr double kRadius = 0.5;
  const Path path = [](double s) {
    const double h = s / 3600;
    double el = 30;
    if (h > 5) el += std::min(h - 5, 10.0);
    if (h > 18) el += h - 18;
    return AzEl{190, el};
  };
  const Sampled s = Make(path);
  const FixedAim aim = BestFixedAim(s.dense, kRadius);
  EXPECT_NEAR(aim.hoursWithin, 6, 1.5 / 60);
  EXPECT_NEAR(aim.aim.elevationDeg, 30 + kRadius, kRadius / 32);
  EXPECT_NEAR(aim.aim.azimuthDeg, 190, 1e-6);
  EXPECT_EQ(aim.samplesWithin, static_cast<std::size_t>(std::lround(aim.hoursWithin * 60)));
}

// For the inclined reference, no aim on a global lattice an eighth of the
// radius fine keeps more minutes than the aim found.
TEST(SkyPlan, FixedAimIsTheBestOnAFineLattice) {
  const SiteFrame site = SiteOnWgs84(kDaySites[0].latitude, kDaySites[0].westLongitude);
  const TemeSource source = test::ReferenceSource();
  const double radius = OffAxisForLossDeg(1, BeamwidthDeg(1.2, 11.7));
  const SkySamples dense = SampleTrack(source, site, kDayStart, kPlanSpanSeconds, kPlanStepSeconds);
  ASSERT_EQ(dense.error, "");
  const FixedAim aim = BestFixedAim(dense.points, radius);
  std::vector<Vec3> counted;
  double azLow = 360, azHigh = 0, elLow = 90, elHigh = -90;
  for (std::size_t i = 0; i + 1 < dense.points.size(); ++i) {
    const Look& l = dense.points[i].look;
    counted.push_back(l.enu);
    azLow = std::min(azLow, l.azimuthDeg), azHigh = std::max(azHigh, l.azimuthDeg);
    elLow = std::min(elLow, l.elevationDeg), elHigh = std::max(elHigh, l.elevationDeg);
  }
  const double limit = std::cos(radius * M_PI / 180);
  auto count = [&](AzEl c) {
    const Vec3 v = EnuFromAzEl(c);
    std::size_t n = 0;
    for (const Vec3& p : counted) n += Dot(v, p) >= limit;
    return n;
  };
  std::size_t bestOnLattice = 0;
  const double step = radius / 8;
  for (double el = elLow - radius; el <= elHigh + radius; el += step)
    for (double az = azLow - radius * 2; az <= azHigh + radius * 2;
         az += step / std::cos(el * M_PI / 180))
      bestOnLattice = std::max(bestOnLattice, count({az, el}));
  EXPECT_GE(aim.samplesWithin, bestOnLattice);
  EXPECT_EQ(count(aim.aim), aim.samplesWithin);
  // The aim is centred on the samples it keeps: none of them is farther
  // from it than the smallest cap of them all is wide.
  std::vector<Vec3> kept;
  const Vec3 centre = EnuFromAzEl(aim.aim);
  double farthest = 0;
  for (const Vec3& p : counted)
    if (Dot(centre, p) >= limit) {
      kept.push_back(p);
      farthest = std::max(farthest, AngleBetween(centre, p) * 180 / M_PI);
    }
  EXPECT_NEAR(farthest, MinimalCap(kept).radiusDeg(), 1e-7);
  EXPECT_LT(farthest, radius * 0.999);
  EXPECT_NEAR(aim.hoursWithin, static_cast<double>(aim.samplesWithin) / 60, 1e-9);
  RecordProperty("fixed_aim_hours", testing::PrintToString(aim.hoursWithin));
}

// The next 1 dB from an aim: on a steady climb of 0.95 degree an hour from
// an aim 0.2 degree above the start, the satellite is 0.5 degree past it
// after 0.7 / 0.95 hours; found to the second, from the start or from a
// later instant; at once when it is already past; never when it stays.
TEST(SkyPlan, NextReachOfTheLimit) {
  constexpr double kRate = 0.95 / 3600;
  const Path climb = [](double s) { return AzEl{200, 20 + kRate * s}; };
  const Sampled s = Make(climb);
  struct Case {
    const char* what;
    AzEl aim;
    double fromSeconds;
    bool reached;
    double atSeconds;
  };
  // clang-format off
  const Case cases[] = {
      {"from the start", {200, 20.2}, 0, true, 0.7 / kRate},
      {"from later", {200, 20.2}, 1234.5, true, 0.7 / kRate},
      {"already past", {200, 19.0}, 0, true, 0},
      {"already past, later", {200, 19.0}, 100, true, 100},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LossReach r =
        NextReach(s.source, s.site, s.dense, c.aim, 0.5, kDayStart.plusSeconds(c.fromSeconds));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.reached, c.reached);
    EXPECT_GE(Seconds(r.utc), c.atSeconds - 1e-6);
    EXPECT_LE(Seconds(r.utc), c.atSeconds + kPlanToleranceSeconds);
  }
  const Sampled still = Make([](double) { return AzEl{200, 30}; });
  const LossReach none =
      NextReach(still.source, still.site, still.dense, {200, 30.1}, 0.5, kDayStart);
  EXPECT_EQ(none.error, "");
  EXPECT_FALSE(none.reached);
}

// A source that fails while the plan refines an end, or for the present
// instant: the error reaches the caller, with the instant.
TEST(SkyPlan, SourceErrorsReachTheCaller) {
  const Path climb = [](double s) { return AzEl{200, 20 + s / 3600}; };
  const Sampled s = Make(climb);
  const TemeSource failsLate = [&](UtcInstant t) {
    return Seconds(t) > 7000 ? TemeFix{{}, "the satellite has decayed"} : s.source(t);
  };
  const RepeakPlan plan = PlanRepeaks(failsLate, s.site, s.dense, 0.5);
  EXPECT_EQ(plan.error.rfind("No position for 2026-08-08 1", 0), 0u) << plan.error;
  EXPECT_NE(plan.error.find(": the satellite has decayed"), std::string::npos);
  const TemeSource never = [](UtcInstant) { return TemeFix{{}, "bad elements"}; };
  EXPECT_EQ(NextReach(never, s.site, s.dense, {200, 20}, 0.5, kDayStart).error,
            "No position for 2026-08-08 12:00:00 UTC: bad elements");
  EXPECT_EQ(PlanRepeaks(never, s.site, {}, 0.5).error, "The track has no points.");
  const SkyNow now = NowFrom(never, s.site, kDayStart, {200, 20}, 1.5);
  EXPECT_EQ(now.error, "No position for 2026-08-08 12:00:00 UTC: bad elements");
}

// The once-a-second figures: the angle from the aim and its loss.
TEST(SkyPlan, NowFiguresFromTheAim) {
  const Sampled s = Make([](double) { return AzEl{200, 30}; });
  const double theta = BeamwidthDeg(1.2, 11.7);
  struct Case {
    AzEl aim;
    double offAxis, loss;
  };
  // clang-format off
  const Case cases[] = {
      {{200, 30}, 0, 0},
      {{200, 30 + theta / 2}, theta / 2, 3},
      {{200, 30 - theta}, theta, 12},
  };
  // clang-format on
  for (const Case& c : cases) {
    const SkyNow now = NowFrom(s.source, s.site, kDayStart.plusSeconds(77), c.aim, theta);
    ASSERT_EQ(now.error, "");
    EXPECT_NEAR(now.offAxisDeg, c.offAxis, 1e-9);
    EXPECT_NEAR(now.lossDb, c.loss, 1e-9);
    EXPECT_NEAR(now.point.look.elevationDeg, 30, 1e-9);
    EXPECT_NEAR(Seconds(now.point.utc), 77, 1e-6);
  }
}

// The day's parts from one call: 24 hours of minute samples, the 5-minute
// track over the sidereal day, and only numbers.
TEST(SkyPlan, DayPartsAndOnlyNumbers) {
  const SiteFrame site = SiteOnWgs84(kDaySites[1].latitude, kDaySites[1].westLongitude);
  const DaySky day = ComputeDay(test::ReferenceSource(), site, kDayStart, 0.43);
  ASSERT_EQ(day.error, "");
  EXPECT_EQ(day.dense.size(), 1441u);
  ASSERT_EQ(day.track.size(), 288u);
  for (std::size_t i = 0; i < day.track.size(); ++i)
    EXPECT_NEAR(Seconds(day.track[i].utc), 300.0 * static_cast<double>(i), 1e-4);
  std::vector<double> numbers;
  for (const SkyPoint& p : day.dense)
    numbers.insert(numbers.end(),
                   {p.look.azimuthDeg, p.look.elevationDeg, p.look.rangeKm, p.skewDeg});
  for (const Hold& h : day.plan.holds)
    numbers.insert(numbers.end(), {h.aim.azimuthDeg, h.aim.elevationDeg, h.worstOffAxisDeg});
  const TrackExtremes& x = day.extremes;
  numbers.insert(numbers.end(),
                 {x.highest.elevationDeg, x.lowest.elevationDeg, x.easternmost.azimuthDeg,
                  x.westernmost.azimuthDeg, x.skewLowDeg, x.skewHighDeg, day.fixedAim.hoursWithin,
                  day.fixedAim.aim.azimuthDeg, day.fixedAim.aim.elevationDeg});
  for (double v : numbers) EXPECT_TRUE(std::isfinite(v));
  EXPECT_FALSE(day.plan.holds.empty());
  EXPECT_GT(day.fixedAim.hoursWithin, 0);
}

TEST(SkyPlan, TrackAppliesToGeosynchronousSetsOnly) {
  struct Case {
    double revPerDay;
    bool applies;
  };
  const Case cases[] = {{1.0027, true},  {0.9, true},    {1.1, true},    {0.8999, false},
                        {1.1001, false}, {15.49, false}, {2.006, false}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.revPerDay);
    EXPECT_EQ(TrackApplies(c.revPerDay), c.applies);
  }
}

}  // namespace
}  // namespace skarvel::sky
