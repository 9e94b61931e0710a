// SPDX-License-Identifier: GPL-3.0-or-later
// The outage search on satellites whose answer is known: one fixed where the
// sun stands at a chosen instant, checked against a fine brute-force scan;
// the statuses and messages where outages do not apply or inputs are bad.
#include "sun/outages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace skarvel::sun {
namespace {

const Site kSite{40.0, 76.5};  // 40 N 76.5 W
// 70 lambda / D for a 1.2 m dish at 11.7 GHz.
const double kBeamwidthDeg = 70 * (299792458.0 / 11.7e9) / 1.2;

SiteFrame Frame() { return std::get<SiteFrame>(MakeSiteFrame(kSite)); }

Vec3 SunAt(const UtcInstant& t) { return std::get<SunSighting>(SightSun(t, Frame())).unit; }

SatelliteDirection Fixed(Vec3 u) {
  return [u](const UtcInstant&) -> std::variant<Vec3, std::string> { return u; };
}

OutageSearch Search(UtcInstant from, double days = 365) {
  OutageSearch q;
  q.site = kSite;
  q.beamwidthDeg = kBeamwidthDeg;
  q.from = from;
  q.days = days;
  return q;
}

// The smallest angle of a day by brute force, with the sun's exact place:
// every 10 s for 20 minutes about `around`, then every 0.1 s about the
// smallest sample.
double BruteForceSmallestDeg(const SatelliteDirection& sat, const UtcInstant& around,
                             double& thresholdDeg) {
  const SiteFrame site = Frame();
  auto curve = [&](const UtcInstant& from, double step, int count) {
    return std::get<std::vector<SunSatelliteAngle>>(
        AnglesToSun(from, step, count, site, kBeamwidthDeg, sat, true));
  };
  const auto coarse = curve(around.plusSeconds(-1200), 10, 241);
  size_t best = 0;
  for (size_t i = 0; i < coarse.size(); ++i) {
    if (coarse[i].angleDeg < coarse[best].angleDeg) best = i;
  }
  EXPECT_TRUE(best > 0 && best + 1 < coarse.size()) << "widen the window";
  const auto fine = curve(around.plusSeconds(-1200 + 10.0 * best - 10), 0.1, 201);
  double smallest = 1e9;
  for (const SunSatelliteAngle& a : fine) {
    if (a.angleDeg < smallest) smallest = a.angleDeg, thresholdDeg = a.thresholdDeg;
  }
  return smallest;
}

// Near the autumn outage season of a satellite in the southern sky of the site.
const UtcInstant kT0 = UtcInstant::FromCalendar(2026, 10, 5, 17, 10, 0);

TEST(Outages, SatelliteWhereTheSunStandsAtAnInstant) {
  const SatelliteDirection sat = Fixed(SunAt(kT0));
  const OutageList list = FindOutages(Search(UtcInstant::FromCalendar(2026, 8, 8)), sat);
  ASSERT_EQ(list.status, OutageStatus::kOk) << list.message;
  EXPECT_EQ(list.message, "");
  const Outage* at = nullptr;
  for (const Outage& o : list.outages) {
    if (o.start < kT0 && kT0 < o.end) at = &o;
  }
  ASSERT_NE(at, nullptr);
  EXPECT_NEAR(at->peak.secondsSince(kT0), 0, 0.5);
  EXPECT_LT(at->smallestAngleDeg, 0.0005);
  // Threshold: half the beamwidth plus the sun's radius, 959.2" (0.26645 deg)
  // early in October, when the sun is 1.000 au away.
  EXPECT_NEAR(at->thresholdDeg, kBeamwidthDeg / 2 + 0.26645, 1e-4);
  // The sun crosses the beam at 360 degrees a solar day times the cosine of
  // its declination (-5.0 degrees on that day), about a quarter degree a minute.
  const double rateDegPerS = 360.0 / 86400 * std::cos(5.0 * std::numbers::pi / 180);
  EXPECT_NEAR(at->durationS, 2 * at->thresholdDeg / rateDegPerS, 5);
  EXPECT_DOUBLE_EQ(at->durationS, at->end.secondsSince(at->start));
  EXPECT_NEAR(at->peak.secondsSince(at->start), at->end.secondsSince(at->peak), 2);

  // Two seasons, autumn and spring, each of a few days in a row, one outage a
  // day about a day apart; the angle at each edge is the threshold, to what
  // the sun moves in the 0.05 s the edges are found to.
  int seasons = 0;
  for (size_t i = 0; i < list.outages.size(); ++i) {
    const Outage& o = list.outages[i];
    SCOPED_TRACE(testing::Message() << "outage " << i);
    EXPECT_LT(o.start, o.peak);
    EXPECT_LT(o.peak, o.end);
    for (const UtcInstant& edge : {o.start, o.end}) {
      const auto a = std::get<SunSatelliteAngle>(AngleToSun(edge, Frame(), kBeamwidthDeg, sat));
      EXPECT_NEAR(a.angleDeg, a.thresholdDeg, 0.05 * rateDegPerS);
    }
    if (i == 0 || o.peak.daysSince(list.outages[i - 1].peak) > 100) {
      ++seasons;
    } else {
      EXPECT_NEAR(o.peak.daysSince(list.outages[i - 1].peak), 1.0, 2.0 / 1440);
    }
  }
  EXPECT_EQ(seasons, 2);
  EXPECT_GE(list.outages.size(), 8u);
}

TEST(Outages, EveryOutageDayOfABruteForceScanIsFound) {
  const SatelliteDirection sat = Fixed(SunAt(kT0));
  const UtcInstant from = kT0.plusDays(-7).plusSeconds(-7200);
  const OutageList list = FindOutages(Search(from, 14), sat);
  ASSERT_EQ(list.status, OutageStatus::kOk) << list.message;
  int bruteForceDays = 0;
  for (int day = -7; day < 7; ++day) {
    SCOPED_TRACE(testing::Message() << "day " << day);
    double threshold = 0;
    const double smallest = BruteForceSmallestDeg(sat, kT0.plusDays(day), threshold);
    const Outage* found = nullptr;
    for (const Outage& o : list.outages) {
      if (std::abs(o.peak.daysSince(kT0.plusDays(day))) < 0.1) found = &o;
    }
    if (smallest < threshold) {
      ++bruteForceDays;
      ASSERT_NE(found, nullptr);
      EXPECT_NEAR(found->smallestAngleDeg, smallest, 1e-5);
    } else {
      EXPECT_EQ(found, nullptr);
    }
  }
  EXPECT_EQ(static_cast<int>(list.outages.size()), bruteForceDays);
  EXPECT_GE(bruteForceDays, 4);
}

TEST(Outages, TheSpanTakesAnOutageUnderWayWholeAndNoneBeyond) {
  const SatelliteDirection sat = Fixed(SunAt(kT0));
  const OutageList day = FindOutages(Search(kT0.plusDays(-0.5), 1), sat);
  ASSERT_EQ(day.outages.size(), 1u);
  const Outage o = day.outages[0];

  struct Case {
    const char* what;
    UtcInstant from;
    double days;
    size_t count;
  };
  // clang-format off
  const Case cases[] = {
      {"from the peak: under way, listed whole", o.peak, 0.5, 1},
      {"from just before the end", o.end.plusSeconds(-1), 0.5, 1},
      {"from just after the end", o.end.plusSeconds(1), 0.5, 0},
      {"up to just after the start", o.start.plusDays(-0.5), 0.5 + 1.0 / 86400, 1},
      {"up to just before the start", o.start.plusDays(-0.5), 0.5 - 1.0 / 86400, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OutageList list = FindOutages(Search(c.from, c.days), sat);
    ASSERT_EQ(list.status, OutageStatus::kOk) << list.message;
    ASSERT_EQ(list.outages.size(), c.count);
    if (c.count == 1) {
      EXPECT_NEAR(list.outages[0].start.secondsSince(o.start), 0, 0.1);
      EXPECT_NEAR(list.outages[0].end.secondsSince(o.end), 0, 0.1);
    }
  }
}

TEST(Outages, WhereOutagesDoNotApplyOrInputsAreBadTheListSaysWhy) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const UtcInstant from = UtcInstant::FromCalendar(2026, 8, 8);
  const SatelliteDirection inSun = Fixed(SunAt(kT0));
  // The sun's direction at 05:10 UTC, local midnight: below the horizon.
  const SatelliteDirection belowHorizon = Fixed(SunAt(kT0.plusDays(0.5)));
  const SatelliteDirection decayed = [](const UtcInstant&) -> std::variant<Vec3, std::string> {
    return std::string("the satellite has decayed");
  };
  const SatelliteDirection noNumber = Fixed({nan, 0, 0});

  struct Case {
    const char* what;
    OutageSearch search;
    SatelliteDirection sat;
    OutageStatus status;
    const char* message;
  };
  OutageSearch notGeo = Search(from);
  notGeo.geosynchronous = false;
  auto withBeam = [&](double beam) {
    OutageSearch q = Search(from);
    q.beamwidthDeg = beam;
    return q;
  };
  auto withSite = [&](Site site) {
    OutageSearch q = Search(from);
    q.site = site;
    return q;
  };
  const char* beamText = "the 3 dB beamwidth must be above 0 and at most 30 degrees";
  const char* daysText = "the search must cover more than 0 and at most 3660 days";
  // clang-format off
  const Case cases[] = {
      {"not geosynchronous", notGeo, inSun, OutageStatus::kNotGeosynchronous,
       "sun outages are worked out for geosynchronous satellites only"},
      {"below the horizon", Search(from), belowHorizon, OutageStatus::kBelowHorizon,
       "the satellite is below the horizon: no sun outage applies"},
      {"beamwidth 0", withBeam(0), inSun, OutageStatus::kFailed, beamText},
      {"beamwidth negative", withBeam(-1), inSun, OutageStatus::kFailed, beamText},
      {"beamwidth no number", withBeam(nan), inSun, OutageStatus::kFailed, beamText},
      {"beamwidth too wide", withBeam(30.5), inSun, OutageStatus::kFailed, beamText},
      {"no days", Search(from, 0), inSun, OutageStatus::kFailed, daysText},
      {"days no number", Search(from, nan), inSun, OutageStatus::kFailed, daysText},
      {"too many days", Search(from, 4000), inSun, OutageStatus::kFailed, daysText},
      {"instant no number", Search(UtcInstant{nan, 0}), inSun, OutageStatus::kFailed,
       "the instant is no number"},
      {"bad site", withSite({95, 0}), inSun, OutageStatus::kFailed,
       "the site's latitude must be from -90 to 90 degrees"},
      {"no satellite", Search(from), SatelliteDirection{}, OutageStatus::kFailed,
       "there is no satellite"},
      {"propagation error", Search(from), decayed, OutageStatus::kFailed,
       "the satellite has decayed"},
      {"direction no number", Search(from), noNumber, OutageStatus::kFailed,
       "the satellite's direction is no number"},
      {"beyond the sun's years", Search(UtcInstant::FromCalendar(2100, 12, 1)), inSun,
       OutageStatus::kFailed, "the sun's position is computed for the years 1900 to 2100 only"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OutageList list = FindOutages(c.search, c.sat);
    EXPECT_EQ(list.status, c.status);
    EXPECT_EQ(list.message, c.message);
    EXPECT_TRUE(list.outages.empty());
  }
}

TEST(Outages, AFailureKeepsTheOutagesFoundBeforeIt) {
  const Vec3 u = SunAt(kT0);
  const UtcInstant decay = UtcInstant::FromCalendar(2026, 12, 1);
  const SatelliteDirection sat = [&](const UtcInstant& t) -> std::variant<Vec3, std::string> {
    if (decay < t) return std::string("the satellite has decayed");
    return u;
  };
  const OutageList list = FindOutages(Search(UtcInstant::FromCalendar(2026, 8, 8)), sat);
  EXPECT_EQ(list.status, OutageStatus::kFailed);
  EXPECT_EQ(list.message, "the satellite has decayed");
  ASSERT_GE(list.outages.size(), 4u);
  for (const Outage& o : list.outages) EXPECT_LT(o.end, decay);
}

TEST(Outages, ASatelliteThatComesIntoViewLaterHasItsOutages) {
  // Below the horizon for the first three days (a drifting satellite, say),
  // then where the sun stands at kT0.
  const UtcInstant from = UtcInstant::FromCalendar(2026, 9, 20);
  const Vec3 below = SunAt(kT0.plusDays(0.5)), inSun = SunAt(kT0);
  const SatelliteDirection sat = [&](const UtcInstant& t) -> std::variant<Vec3, std::string> {
    return t < from.plusDays(3) ? below : inSun;
  };
  const OutageList list = FindOutages(Search(from, 30), sat);
  ASSERT_EQ(list.status, OutageStatus::kOk) << list.message;
  ASSERT_GE(list.outages.size(), 4u);
  bool atT0 = false;
  for (const Outage& o : list.outages) atT0 = atT0 || std::abs(o.peak.secondsSince(kT0)) < 1;
  EXPECT_TRUE(atT0);
}

TEST(Outages, AngleToSunForThePlot) {
  const SiteFrame site = Frame();
  const SatelliteDirection sat = Fixed(SunAt(kT0));
  auto a = AngleToSun(kT0, site, kBeamwidthDeg, sat);
  ASSERT_TRUE(std::holds_alternative<SunSatelliteAngle>(a));
  const auto& v = std::get<SunSatelliteAngle>(a);
  EXPECT_NEAR(v.angleDeg, 0, 1e-9);
  EXPECT_NEAR(v.thresholdDeg, kBeamwidthDeg / 2 + 0.26645, 1e-4);
  EXPECT_NEAR(v.satelliteElevationDeg, std::get<SunSighting>(SightSun(kT0, site)).elevationDeg,
              1e-9);
  // An hour later the sun is about 15 degrees on.
  const auto later =
      std::get<SunSatelliteAngle>(AngleToSun(kT0.plusSeconds(3600), site, kBeamwidthDeg, sat));
  EXPECT_NEAR(later.angleDeg, 15 * std::cos(5.0 * std::numbers::pi / 180), 0.3);

  auto bad = AngleToSun(kT0, site, 0, sat);
  ASSERT_TRUE(std::holds_alternative<std::string>(bad));
  EXPECT_EQ(std::get<std::string>(bad),
            "the 3 dB beamwidth must be above 0 and at most 30 degrees");
  auto none = AngleToSun(kT0, site, kBeamwidthDeg, SatelliteDirection{});
  EXPECT_EQ(std::get<std::string>(none), "there is no satellite");

  // A curve over the outage: every 10 s for 20 minutes, the smallest angle
  // at kT0, the sun's interpolated place within 1e-5 degrees of the exact one.
  auto curve = AnglesToSun(kT0.plusSeconds(-600), 10, 121, site, kBeamwidthDeg, sat);
  ASSERT_TRUE(std::holds_alternative<std::vector<SunSatelliteAngle>>(curve));
  const auto& points = std::get<std::vector<SunSatelliteAngle>>(curve);
  ASSERT_EQ(points.size(), 121u);
  EXPECT_NEAR(points[60].angleDeg, 0, 1e-5);
  EXPECT_NEAR(points[0].angleDeg, points[120].angleDeg, 0.01);
  EXPECT_NEAR(points[0].angleDeg, 2.5 * std::cos(5.0 * std::numbers::pi / 180), 0.05);
  struct Bad {
    double stepS;
    int count;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Bad& b : {Bad{10, 0}, Bad{10, kMaxCurvePoints + 1}, Bad{nan, 10}}) {
    auto r = AnglesToSun(kT0, b.stepS, b.count, site, kBeamwidthDeg, sat);
    ASSERT_TRUE(std::holds_alternative<std::string>(r));
    EXPECT_EQ(std::get<std::string>(r),
              "the curve must have 1 to 100000 points a finite step apart");
  }
}

// A circular geosynchronous orbit at inclination `inc`, its node fixed in
// space at `nodeDeg` east of Greenwich at `epoch`: the daily figure-8 of an
// inclined satellite, as large as a BeiDou IGSO's at 55 degrees.
SatelliteDirection Inclined(double incDeg, double nodeDeg, const UtcInstant& epoch,
                            const SiteFrame& site) {
  constexpr double kGeoRadiusKm = 42164.17;
  constexpr double kEarthRateRadPerS = 7.292115146706979e-5;
  const double rad = std::numbers::pi / 180;
  return [=](const UtcInstant& t) -> std::variant<Vec3, std::string> {
    const double s = t.secondsSince(epoch);
    const double inc = incDeg * rad;
    const double node = nodeDeg * rad - kEarthRateRadPerS * s;
    const double u = kEarthRateRadPerS * s;
    const Vec3 p{kGeoRadiusKm *
                     (std::cos(node) * std::cos(u) - std::sin(node) * std::sin(u) * std::cos(inc)),
                 kGeoRadiusKm *
                     (std::sin(node) * std::cos(u) + std::cos(node) * std::sin(u) * std::cos(inc)),
                 kGeoRadiusKm * std::sin(u) * std::sin(inc)};
    return Unit(p - site.positionKm);
  };
}

struct InclinedCase {
  const char* what;
  Site site;
  double incDeg, nodeDeg;
  double beamwidthDeg = kBeamwidthDeg;
};

class OutagesInclined : public testing::TestWithParam<InclinedCase> {};

// The year's outages of inclined orbits against a brute-force scan every two
// minutes, refined every second about each near pass (the sun moves half a
// degree in two minutes: a pass within the threshold never samples more than
// 0.3 degrees above it).
TEST_P(OutagesInclined, TheYearAgreesWithABruteForceScan) {
  const InclinedCase& c = GetParam();
  const SiteFrame site = std::get<SiteFrame>(MakeSiteFrame(c.site));
  const UtcInstant from = UtcInstant::FromCalendar(2026, 8, 8);
  const SatelliteDirection sat = Inclined(c.incDeg, c.nodeDeg, from, site);
  OutageSearch q = Search(from);
  q.site = c.site;
  q.beamwidthDeg = c.beamwidthDeg;
  const OutageList list = FindOutages(q, sat);

  std::vector<UtcInstant> peaks;
  bool everAbove = false;
  for (int day = 0; day < 365; ++day) {
    // Each day and ten minutes either side, so that a pass at midnight is a
    // minimum inside one of the days.
    const UtcInstant d = from.plusDays(day).plusSeconds(-600);
    const auto curve = std::get<std::vector<SunSatelliteAngle>>(
        AnglesToSun(d, 120, 731, site, c.beamwidthDeg, sat));
    for (size_t i = 1; i + 1 < curve.size(); ++i) {
      const SunSatelliteAngle& a = curve[i];
      everAbove = everAbove || a.satelliteElevationDeg >= 0;
      if (a.angleDeg > curve[i - 1].angleDeg || a.angleDeg > curve[i + 1].angleDeg ||
          a.angleDeg > a.thresholdDeg + 0.3) {
        continue;
      }
      const UtcInstant near = d.plusSeconds(120.0 * i - 120);
      const auto fine = std::get<std::vector<SunSatelliteAngle>>(
          AnglesToSun(near, 1, 241, site, c.beamwidthDeg, sat));
      size_t best = 0;
      for (size_t j = 0; j < fine.size(); ++j) {
        if (fine[j].angleDeg < fine[best].angleDeg) best = j;
      }
      const UtcInstant peak = near.plusSeconds(static_cast<double>(best));
      const bool counted = !peaks.empty() && std::abs(peak.secondsSince(peaks.back())) < 600;
      if (fine[best].angleDeg < fine[best].thresholdDeg && fine[best].satelliteElevationDeg >= 0 &&
          !counted) {
        peaks.push_back(peak);
      }
    }
  }
  if (!everAbove) {
    EXPECT_EQ(list.status, OutageStatus::kBelowHorizon);
    EXPECT_EQ(list.message, "the satellite is below the horizon: no sun outage applies");
  } else {
    EXPECT_EQ(list.status, OutageStatus::kOk) << list.message;
  }
  ASSERT_EQ(list.outages.size(), peaks.size());
  for (size_t i = 0; i < peaks.size(); ++i) {
    EXPECT_NEAR(list.outages[i].peak.secondsSince(peaks[i]), 0, 1.0) << "outage " << i;
  }
  RecordProperty("outages", static_cast<int>(peaks.size()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Orbits, OutagesInclined, testing::Values(
    InclinedCase{"3.9 deg from 40 N", {40.0, 76.5}, 3.9, -140},
    InclinedCase{"15 deg from 40 N", {40.0, 76.5}, 15, -100},
    InclinedCase{"55 deg IGSO from 40 N", {40.0, 76.5}, 55, -150},
    InclinedCase{"8 deg from 34 S", {-33.92, -18.42}, 8, -60},
    InclinedCase{"55 deg IGSO from the equator", {0.0, -110.0}, 55, 180},
    InclinedCase{"55 deg IGSO below the horizon of the equator", {0.0, -110.0}, 55, -120},
    InclinedCase{"0.05 deg, low in the sky of 69.65 N", {69.65, -18.96}, 0.05, 10},
    InclinedCase{"15 deg with a 17.5 deg beam (0.3 m at 4 GHz)", {40.0, 76.5}, 15, -100,
                 70 * (299792458.0 / 4e9) / 0.3}),
    [](const testing::TestParamInfo<InclinedCase>& info) {
      return "Case" + std::to_string(info.index);
    });
// clang-format on

}  // namespace
}  // namespace skarvel::sun
