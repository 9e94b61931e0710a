// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "day_reference.h"
#include "sky/beam.h"
#include "sky/day.h"
#include "sky/look.h"
#include "sources.h"
#include "support/no_number_word.h"
#include "values/calendar_text.h"

namespace skarvel::sky {
namespace {

using test::kDayExtremes;
using test::kDayNodes;
using test::kDaySites;
using test::kDayStart;
using test::kOffNode;
using test::ReferenceSource;

constexpr double kTwoPi = 2 * M_PI;

// The test's interpolation between Skyfield's nodes holds Skyfield's own
// positions between them to a millimetre, so the tests below see Skyfield's
// track.
TEST(SkyTrack, ReferenceInterpolationHoldsSkyfieldsPositions) {
  const TemeSource source = ReferenceSource();
  for (const test::Node& n : kOffNode) {
    SCOPED_TRACE(n.seconds);
    const TemeFix fix = source(kDayStart.plusSeconds(n.seconds));
    ASSERT_EQ(fix.error, "");
    EXPECT_LT(Norm(fix.positionKm - Vec3{n.x, n.y, n.z}), 1e-6);
  }
}

// The day's extremes, to the second, against Skyfield's scan of every
// second of the sidereal day: from the sample site, which looks south-west,
// and from 35 S under the satellite, which looks north across 0/360 (the
// easternmost there is just past 0, the westernmost just short of 360).
// Found from the 5-minute track itself and from the window's minute
// samples alike.
TEST(SkyTrack, ExtremesAgreeWithSkyfieldToTheSecond) {
  const TemeSource source = ReferenceSource();
  for (const test::DayExtremes& x : kDayExtremes) {
    const SiteFrame site = SiteOnWgs84(kDaySites[x.site].latitude, kDaySites[x.site].westLongitude);
    for (double step : {kTrackStepSeconds, 60.0}) {
      SCOPED_TRACE(testing::Message() << "site " << x.site << " step " << step);
      const SkySamples samples = SampleTrack(source, site, kDayStart, kSiderealDaySeconds, step);
      ASSERT_EQ(samples.error, "");
      const ExtremesFix found = FindExtremes(source, site, samples.points);
      ASSERT_EQ(found.error, "");
      const TrackExtremes& e = found.extremes;
      auto near = [](const SkyExtreme& got, double seconds) {
        return std::fabs(got.utc.secondsSince(kDayStart) - seconds);
      };
      EXPECT_LE(near(e.highest, x.highestS), 2.0);
      EXPECT_LE(near(e.lowest, x.lowestS), 2.0);
      EXPECT_LE(near(e.easternmost, x.eastS), 2.0);
      EXPECT_LE(near(e.westernmost, x.westS), 2.0);
      EXPECT_NEAR(e.highest.elevationDeg, x.highestEl, 1e-6);
      EXPECT_NEAR(e.lowest.elevationDeg, x.lowestEl, 1e-6);
      EXPECT_NEAR(e.easternmost.azimuthDeg, x.eastAz, 1e-6);
      EXPECT_NEAR(e.westernmost.azimuthDeg, x.westAz, 1e-6);
    }
  }
}

// A designed path, az = az0 + A sin(2 pi t / P + pa) and el = el0 +
// B sin(2 pi t / P + pe) over a sidereal day P: its extremes are known in
// closed form. Southward, northward across 0/360, east-north-east (where
// east is the clockwise end), and a steady drift whose extremes are at the
// ends of the day.
struct Designed {
  const char* what;
  double latitude, west;
  double az0, a, pa, el0, b, pe;
  double driftAz, driftEl;  // degrees over the day, added to the sines
};
// clang-format off
constexpr Designed kDesigned[] = {
    {"south-west", 40, 76.5, 225, 3.6, 0.3, 32, 4.6, 1.1, 0, 0},
    {"north across 0/360", -35, 110, 0, 0.25, 2.0, 50, 5, -0.4, 0, 0},
    {"east-north-east", 5, 30, 80, 2, 4.0, 60, 3, 2.5, 0, 0},
    {"drift", 40, 76.5, 180, 0, 0, 20, 0, 0, 5, 10},
};
// clang-format on

AzEl Along(const Designed& d, double s) {
  const double w = kTwoPi / kSiderealDaySeconds;
  return {
      NormalAzimuthDeg(d.az0 + d.a * std::sin(w * s + d.pa) + d.driftAz * s / kSiderealDaySeconds),
      d.el0 + d.b * std::sin(w * s + d.pe) + d.driftEl * s / kSiderealDaySeconds};
}

// When a sine first reaches +1 (or -1) in the day.
double PeakTime(double phase, bool top) {
  const double target = top ? M_PI / 2 : 3 * M_PI / 2;
  double x = std::fmod(target - phase, kTwoPi);
  if (x < 0) x += kTwoPi;
  return x / kTwoPi * kSiderealDaySeconds;
}

TEST(SkyTrack, ExtremesOfDesignedPaths) {
  for (const Designed& d : kDesigned) {
    SCOPED_TRACE(d.what);
    const SiteFrame site = SiteOnWgs84(d.latitude, d.west);
    const TemeSource source =
        test::Designed(site, kDayStart, [&d](double s) { return Along(d, s); });
    const SkySamples samples =
        SampleTrack(source, site, kDayStart, kSiderealDaySeconds, kTrackStepSeconds);
    ASSERT_EQ(samples.error, "");
    ASSERT_EQ(samples.points.size(), 288u);
    const ExtremesFix found = FindExtremes(source, site, samples.points);
    ASSERT_EQ(found.error, "");
    const TrackExtremes& e = found.extremes;
    const double last = samples.points.back().utc.secondsSince(kDayStart);
    double tHigh, tLow, tEast, tWest;
    if (d.driftEl != 0) {
      tHigh = last, tLow = 0, tEast = 0, tWest = last;  // rising, and turning west
    } else {
      tHigh = PeakTime(d.pe, true);
      tLow = PeakTime(d.pe, false);
      const bool clockwiseIsEast =
          std::sin((d.az0 + d.a) * M_PI / 180) > std::sin((d.az0 - d.a) * M_PI / 180);
      tEast = PeakTime(d.pa, clockwiseIsEast);
      tWest = PeakTime(d.pa, !clockwiseIsEast);
    }
    // The extreme's own coordinate to 1e-6 degree; the other moves by up to
    // 4e-4 degree a second, so within the second it is found to.
    const struct {
      const char* name;
      SkyExtreme got;
      double t;
      double azimuthTolerance, elevationTolerance;
    } checks[] = {{"highest", e.highest, tHigh, 1e-3, 1e-6},
                  {"lowest", e.lowest, tLow, 1e-3, 1e-6},
                  {"easternmost", e.easternmost, tEast, 1e-6, 1e-3},
                  {"westernmost", e.westernmost, tWest, 1e-6, 1e-3}};
    for (const auto& c : checks) {
      SCOPED_TRACE(c.name);
      EXPECT_LE(std::fabs(c.got.utc.secondsSince(kDayStart) - c.t), 1.0);
      const AzEl truth = Along(d, c.t);
      EXPECT_NEAR(c.got.elevationDeg, truth.elevationDeg, c.elevationTolerance);
      EXPECT_NEAR(AzimuthNearDeg(c.got.azimuthDeg, truth.azimuthDeg), truth.azimuthDeg,
                  c.azimuthTolerance);
      EXPECT_GE(c.got.azimuthDeg, 0);
      EXPECT_LT(c.got.azimuthDeg, 360);
    }
  }
}

// The skew's range keeps one piece when the skew turns past 90: from a site
// by the equator, a satellite that swings north and south of the equator
// low in the east needs the LNB near a quarter turn, past it and back.
TEST(SkyTrack, SkewRangeAcrossAQuarterTurn) {
  const SiteFrame site = SiteOnWgs84(0.2, 0);
  auto path = [](double s) {
    return AzEl{90 + 6 * std::sin(kTwoPi * s / kSiderealDaySeconds), 10.0};
  };
  const TemeSource source = test::Designed(site, kDayStart, path);
  const SkySamples samples = SampleTrack(source, site, kDayStart, kSiderealDaySeconds, 300);
  ASSERT_EQ(samples.error, "");
  bool nearPlus90 = false, nearMinus90 = false;
  for (const SkyPoint& p : samples.points) {
    nearPlus90 |= p.skewDeg > 80;
    nearMinus90 |= p.skewDeg < -80;
  }
  ASSERT_TRUE(nearPlus90 && nearMinus90);  // the case is the one meant
  const ExtremesFix found = FindExtremes(source, site, samples.points);
  ASSERT_EQ(found.error, "");
  const double low = found.extremes.skewLowDeg, high = found.extremes.skewHighDeg;
  EXPECT_GT(low, high);  // "low to high" runs through 90
  auto fromLow = [low](double s) {
    double d = std::fmod(s - low, 180.0);
    return d < 0 ? d + 180 : d;
  };
  const double width = fromLow(high);
  EXPECT_LT(width, 30);
  for (const SkyPoint& p : samples.points) EXPECT_LE(fromLow(p.skewDeg), width + 1e-9);
}

TEST(SkyTrack, SamplingCountsAndBadArguments) {
  const SiteFrame site = SiteOnWgs84(40, 76.5);
  const TemeSource source = test::Designed(site, kDayStart, [](double) { return AzEl{200, 30}; });
  struct Case {
    double span, step;
    std::size_t points;
    std::string error;
  };
  const std::string badStep = "The track's step must be a number of seconds above 0.";
  const std::string badSpan = "The track's span must be a number of seconds, 0 or more.";
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // clang-format off
  const Case cases[] = {
      {kSiderealDaySeconds, 300, 288, ""},
      {86400, 300, 289, ""},  // a whole number of steps keeps the end
      {86400, 60, 1441, ""},
      {0, 60, 1, ""},
      {0.7, 0.1, 8, ""},  // 0.7 / 0.1 is 6.999... in doubles: the end stays
      {100, 300, 1, ""},
      {3600, 0, 0, badStep},
      {3600, -5, 0, badStep},
      {3600, nan, 0, badStep},
      {-1, 60, 0, badSpan},
      {nan, 60, 0, badSpan},
      {86400 * 30, 1, 0,
       "The track would have more than 1000000 points: take a longer step or a shorter span."},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.span << " / " << c.step);
    const SkySamples s = SampleTrack(source, site, kDayStart, c.span, c.step);
    EXPECT_EQ(s.error, c.error);
    EXPECT_EQ(s.points.size(), c.points);
    if (!s.points.empty()) {
      EXPECT_NEAR(s.points.back().utc.secondsSince(kDayStart),
                  static_cast<double>(c.points - 1) * c.step, 1e-4);
    }
  }
}

// A source that fails part way: the points stop there, and the message says
// when and why; a position that is no number is refused the same way.
TEST(SkyTrack, SourceErrorsStopTheTrackWithTheirInstant) {
  const SiteFrame site = SiteOnWgs84(40, 76.5);
  const TemeSource good = test::Designed(site, kDayStart, [](double s) {
    return AzEl{200 + s / 3600, 30};
  });
  struct Case {
    const char* what;
    TemeSource source;
    std::size_t points;
    std::string error;
  };
  const Case cases[] = {
      {"decayed",
       [&](UtcInstant t) {
         return t.secondsSince(kDayStart) > 1000 ? TemeFix{{}, "the satellite has decayed"}
                                                 : good(t);
       },
       4, "No position for 2026-08-08 12:20:00 UTC: the satellite has decayed"},
      {"no number",
       [&](UtcInstant t) {
         return t.secondsSince(kDayStart) > 500
                    ? TemeFix{{std::numeric_limits<double>::quiet_NaN(), 0, 0}, ""}
                    : good(t);
       },
       2, "No position for 2026-08-08 12:10:00 UTC: the position is not a number"},
      {"from the start",
       [](UtcInstant) {
         return TemeFix{{}, "bad elements"};
       },
       0, "No position for 2026-08-08 12:00:00 UTC: bad elements"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SkySamples s = SampleTrack(c.source, site, kDayStart, 3600, 300);
    EXPECT_EQ(s.points.size(), c.points);
    EXPECT_EQ(s.error, c.error);
    EXPECT_FALSE(skarvel::test::HoldsNoNumberWord(s.error));
  }
  // The extremes' search meets the failure too, and says so.
  const SkySamples fine = SampleTrack(good, site, kDayStart, 3600, 300);
  const ExtremesFix x = FindExtremes(cases[0].source, site, fine.points);
  EXPECT_EQ(x.error.rfind("No position for 2026-08-08 12:", 0), 0u) << x.error;
  EXPECT_EQ(FindExtremes(good, site, {}).error, "The track has no points.");
  // And the day's computation hands it on.
  const DaySky day = ComputeDay(cases[0].source, site, kDayStart, 0.43);
  EXPECT_EQ(day.error, "No position for 2026-08-08 12:17:00 UTC: the satellite has decayed");
  EXPECT_TRUE(day.plan.holds.empty());
}

TEST(SkyTrack, InstantText) {
  EXPECT_EQ(UtcText(kDayStart), "2026-08-08 12:00:00 UTC");
  EXPECT_EQ(UtcText(kDayStart.plusSeconds(59.6)), "2026-08-08 12:01:00 UTC");
  EXPECT_EQ(UtcText(UtcInstant::FromCalendar(2026, 12, 31, 23, 59, 59.7)),
            "2027-01-01 00:00:00 UTC");
}

}  // namespace
}  // namespace skarvel::sky
