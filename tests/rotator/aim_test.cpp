// SPDX-License-Identifier: GPL-3.0-or-later
// The rotator azimuth chosen for a direction: within the limits, across
// north on the side where the day's track fits, nearest the rotator; and a
// southern site that sees GALAXY 3C due north, followed through a day on
// rotators of each kind of range.
#include "rotator/aim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "rotator/steering.h"
#include "samples.h"
#include "sky/look.h"
#include "sky/track.h"

namespace skarvel::rotator {
namespace {

std::vector<sky::SkyPoint> TrackOf(std::initializer_list<double> azimuths) {
  std::vector<sky::SkyPoint> out;
  for (double az : azimuths) {
    sky::SkyPoint p;
    p.look.azimuthDeg = az;
    p.look.elevationDeg = 40;
    out.push_back(p);
  }
  return out;
}

TEST(RotatorAim, ChoosesTheAzimuthWithinTheRange) {
  const Limits full{0, 360, 0, 90}, dummy{-180, 450, 0, 90}, overlap{0, 450, 0, 90},
      centred{-180, 180, 0, 90};
  const std::vector<sky::SkyPoint> north = TrackOf({350, 355, 359.5, 0.5, 5, 10});
  const std::vector<sky::SkyPoint> south = TrackOf({175, 178, 180.5, 183, 186});
  struct Case {
    const char* name;
    sky::AzEl direction;
    Limits limits;
    std::optional<double> current;
    const std::vector<sky::SkyPoint>* track;
    double azimuth;
    bool acrossStop;
  };
  // clang-format off
  const Case cases[] = {
      {"plain",                       {174.46, 30}, full,    std::nullopt, nullptr, 174.46, false},
      {"dummy, no current: mid-range", {10, 30},    dummy,   std::nullopt, nullptr, 10,     false},
      {"dummy, nearest the rotator",  {10, 30},     dummy,   365,          nullptr, 370,    false},
      {"dummy, nearest below 0",      {350, 30},    dummy,   -5,           nullptr, -10,    false},
      {"0-450, track fits past 360",  {10, 30},     overlap, std::nullopt, &north,  370,    false},
      {"0-450, from 0 still past 360", {10, 30},    overlap, 0,            &north,  370,    false},
      {"0-450, west end of the sweep", {355, 30},   overlap, 368,          &north,  355,    false},
      {"-180-180, north is mid-range", {350, 30},   centred, std::nullopt, nullptr, -10,    false},
      {"-180-180, south crosses stop", {180.5, 30}, centred, 179,          &south,  -179.5, true},
      {"0-360, north crosses stop",   {359.5, 30},  full,    2,            &north,  359.5,  true},
      {"0-360, south fits",           {180.5, 30},  full,    std::nullopt, &south,  180.5,  false},
      {"dummy, both fit: nearest",    {5, 30},      dummy,   362,          &north,  365,    false},
      {"upper elevation limit",       {90, 90.0000001}, full, std::nullopt, nullptr, 90,    false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AimChoice choice = ChooseAim(
        c.direction, c.limits, c.current,
        c.track ? std::span<const sky::SkyPoint>(*c.track) : std::span<const sky::SkyPoint>());
    ASSERT_TRUE(choice.aim) << choice.error;
    EXPECT_NEAR(choice.aim->azimuthDeg, c.azimuth, 1e-9);
    EXPECT_LE(choice.aim->elevationDeg, c.limits.maxElevationDeg);
    EXPECT_EQ(choice.acrossStop, c.acrossStop);
  }
}

TEST(RotatorAim, RefusesWhatLiesOutsideTheLimits) {
  struct Case {
    sky::AzEl direction;
    Limits limits;
    const char* what;
    const char* error;
  };
  // clang-format off
  const Case cases[] = {
      {{174.46, -2.1}, {0, 360, 0, 90}, "the satellite",
       "the satellite at 174.46\u00b0 az, -2.10\u00b0 el is outside the rotator's limits (elevation 0\u00b0 to 90\u00b0)"},
      {{200, 30}, {-90, 90, 0, 90}, "the plan's aim",
       "the plan's aim at 200.00\u00b0 az, 30.00\u00b0 el is outside the rotator's limits (azimuth -90\u00b0 to 90\u00b0)"},
      {{-20, 30}, {0, 180, 5.5, 85}, "the satellite",
       "the satellite at 340.00\u00b0 az, 30.00\u00b0 el is outside the rotator's limits (azimuth 0\u00b0 to 180\u00b0)"},
      {{100, 86}, {0, 360, 5.5, 85}, "the satellite",
       "the satellite at 100.00\u00b0 az, 86.00\u00b0 el is outside the rotator's limits (elevation 5.5\u00b0 to 85\u00b0)"},
      {{100, 30}, {10, 0, 0, 90}, "the satellite",
       "the rotator's limits cannot be used (azimuth 10\u00b0 to 0\u00b0, elevation 0\u00b0 to 90\u00b0)"},
      {{100, NAN}, {0, 360, 0, 90}, "the satellite", "the satellite has no direction that can be computed"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const AimChoice choice = ChooseAim(c.direction, c.limits, std::nullopt, {}, c.what);
    EXPECT_FALSE(choice.aim);
    EXPECT_EQ(choice.error, c.error);
  }
}

TEST(RotatorAim, ReadsBackOnTheSky) {
  EXPECT_NEAR(SkyOf({370, 20}).azimuthDeg, 10, 1e-12);
  EXPECT_NEAR(SkyOf({-10, 20}).azimuthDeg, 350, 1e-12);
  EXPECT_EQ(LimitsText({-180, 450, 0, 90}),
            "azimuth -180\u00b0 to 450\u00b0, elevation 0\u00b0 to 90\u00b0");
}

// A site south of the equator on GALAXY 3C's meridian sees it due north, its
// azimuth swinging across 0/360 as it traces its figure-8. Followed through
// the day, a rotator with a range past one turn (or centred on north) never
// turns round; one of 0 to 360 must, and that is said.
TEST(RotatorAim, SouthernSiteDueNorthNeverTurnsRound) {
  const test::SampleSatellite sat = test::SampleEntry();
  ASSERT_TRUE(sat.source);
  const double west = test::SubLongitudeWestDeg(sat.source, test::kStart);
  const sky::SiteFrame site = sky::SiteOnWgs84(-30, west);
  const sky::SkySamples day =
      sky::SampleTrack(sat.source, site, test::kStart, sky::kSiderealDaySeconds, 60);
  ASSERT_EQ(day.error, "");
  // It does cross north, both ways.
  const auto crossings =
      std::count_if(day.points.begin() + 1, day.points.end(), [&](const auto& p) {
        const double before = (&p - 1)->look.azimuthDeg;
        return std::abs(p.look.azimuthDeg - before) > 180;
      });
  ASSERT_GE(crossings, 2);
  const sky::SkySamples track =
      sky::SampleTrack(sat.source, site, test::kStart, sky::kSiderealDaySeconds, 300);

  struct Case {
    const char* name;
    Limits limits;
    bool turnsRound;
  };
  const Case cases[] = {{"0 to 450", {0, 450, 0, 90}, false},
                        {"Hamlib's dummy, -180 to 450", {-180, 450, 0, 90}, false},
                        {"-180 to 180", {-180, 180, 0, 90}, false},
                        {"0 to 360", {0, 360, 0, 90}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Steering steering;
    steering.follow({.toleranceDeg = 0.01, .cycleSeconds = 10});
    // The rotator at its park position, 0, as following starts with the
    // satellite just east of north; it is taken to reach each command.
    std::optional<double> at = 0;
    double largestStepDeg = 0;
    bool saidAcrossStop = false;
    int commands = 0;
    std::size_t first = 0;
    while (first < day.points.size() &&
           !(day.points[first].look.azimuthDeg > 0.01 && day.points[first].look.azimuthDeg < 1))
      ++first;
    ASSERT_LT(first, day.points.size());
    for (const sky::SkyPoint& p : std::span(day.points).subspan(first)) {
      const SteeringInput in{.nowSeconds = p.utc.secondsSince(test::kStart),
                             .utc = p.utc,
                             .satellite = sky::AzEl{p.look.azimuthDeg, p.look.elevationDeg},
                             .plan = {},
                             .track = track.points,
                             .oneDbDeg = 0.43,
                             .limits = c.limits,
                             .rotatorAzimuthDeg = at};
      const SteeringStep step = steering.step(in);
      ASSERT_EQ(step.refusal, "");
      saidAcrossStop = saidAcrossStop || step.acrossStop;
      if (!step.command) continue;
      ++commands;
      EXPECT_GE(step.command->azimuthDeg, c.limits.minAzimuthDeg);
      EXPECT_LE(step.command->azimuthDeg, c.limits.maxAzimuthDeg);
      EXPECT_NEAR(sky::AngleBetweenDeg(SkyOf(*step.command), *in.satellite), 0, 1e-9);
      if (commands > 1)
        largestStepDeg = std::max(largestStepDeg, std::abs(step.command->azimuthDeg - *at));
      at = step.command->azimuthDeg;
    }
    EXPECT_GT(commands, 50);
    EXPECT_EQ(saidAcrossStop, c.turnsRound);
    if (c.turnsRound) {
      EXPECT_GT(largestStepDeg, 300);
    } else {
      EXPECT_LT(largestStepDeg, 2);
    }
  }
}

}  // namespace
}  // namespace skarvel::rotator
