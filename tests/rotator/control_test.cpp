// SPDX-License-Identifier: GPL-3.0-or-later
// The rotator as the window drives it, against a rotctld started by the
// test: following GALAXY 3C (inclined 3.9 degrees) in both ways until the
// reported position is within tolerance, rotctld ended in the middle, a
// refused connection tried again at most once a cycle, an aim out of the
// limits, a southern site that sees the satellite due north, parking,
// stopping, and the German locale. Every loop is bounded in count and time.
#include "rotator/control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "rotator/numbers.h"
#include "rotctld.h"
#include "samples.h"
#include "sky/beam.h"
#include "sky/day.h"
#include "sky/track.h"
#include "values/calendar_text.h"
#include "wait.h"

namespace skarvel::rotator {
namespace {

using test::FakeRotctld;
using test::Rotctld;

// The samples' site and dish, and GALAXY 3C over it.
struct Scene {
  explicit Scene(double latitudeDeg = 40, std::optional<double> westDeg = 76.5)
      : sat(test::SampleEntry()),
        site(sky::SiteOnWgs84(
            latitudeDeg, westDeg.value_or(test::SubLongitudeWestDeg(sat.source, test::kStart)))),
        oneDbDeg(sky::OffAxisForLossDeg(1, sky::BeamwidthDeg(1.2, 11.7))) {}
  sky::AzEl At(UtcInstant utc) const {
    const sky::SkyFix f = sky::SkyAt(sat.source, site, utc);
    EXPECT_EQ(f.error, "");
    return {f.point.look.azimuthDeg, f.point.look.elevationDeg};
  }
  RotatorTick Tick(UtcInstant utc) const {
    return {.nowSeconds = 0,
            .utc = utc,
            .satellite = At(utc),
            .plan = {},
            .track = {},
            .oneDbDeg = oneDbDeg};
  }
  test::SampleSatellite sat;
  sky::SiteFrame site;
  double oneDbDeg;
};

// Ticks the control with `tick` (its clock set to now) until `done`, at most
// `seconds` of real time; between ticks it waits for the worker's next
// change, or a tenth of a second.
bool TickUntil(RotatorControl& control, const RotatorTick& tick, const std::function<bool()>& done,
               double seconds = 60) {
  const double deadline = SteadySeconds() + seconds;
  for (int pass = 0; pass < 100000; ++pass) {
    RotatorTick t = tick;
    t.nowSeconds = SteadySeconds();
    control.tick(t);
    if (done()) return true;
    if (SteadySeconds() > deadline) return false;
    control.link().waitForChange(control.link().snapshot().sequence, 0.1);
  }
  return false;
}

RotatorConfig ConfigFor(const std::string& address, SteeringSettings steering = {}) {
  return {.model = 2, .address = address, .steering = steering};
}

TEST(RotatorControl, FollowsGalaxy3CUntilOnTarget) {
  const Scene scene;
  Rotctld daemon;
  ASSERT_TRUE(daemon.running()) << daemon.error;
  RotatorControl control({.timeoutSeconds = 5, .pollSeconds = 0.2});
  EXPECT_EQ(control.view().text, "NOT CONNECTED");
  ASSERT_EQ(control.follow(ConfigFor(daemon.address()), SteadySeconds()), "");
  EXPECT_EQ(control.view().state, RotatorState::kConnecting);
  const RotatorTick tick = scene.Tick(test::kStart);
  // The dummy slews 6 degrees a second: some 35 s to the satellite's azimuth.
  ASSERT_TRUE(TickUntil(
      control, tick, [&] { return control.settled(); }, 120))
      << control.view().text;
  const RotatorView v = control.view();
  EXPECT_EQ(v.state, RotatorState::kOnTarget) << v.text;
  EXPECT_EQ(v.mode, SteeringMode::kFollow);
  ASSERT_TRUE(v.reported && v.commanded && v.angleToSatelliteDeg);
  const double tolerance = ToleranceDeg({}, scene.oneDbDeg);
  EXPECT_NEAR(tolerance, 0.043, 0.001);
  EXPECT_LE(sky::AngleBetweenDeg(*v.reported, *tick.satellite), tolerance);
  EXPECT_LE(*v.angleToSatelliteDeg, tolerance);
  // Where the rotator counts its azimuth otherwise (the dummy may take
  // -180..180), the text gives its own figure beside the sky's.
  EXPECT_TRUE(std::regex_match(
      v.text, std::regex("ON TARGET \\(following\\): commanded "
                         "2[0-9][0-9]\\.[0-9][0-9]\xC2\xB0 az, [0-9]+\\.[0-9][0-9]\xC2\xB0 el"
                         "( \\(rotator azimuth -?[0-9]+\\.[0-9][0-9]\xC2\xB0\\))?; at .*; "
                         "0\\.0[0-4][0-9]\xC2\xB0 from the satellite")))
      << v.text;
  // waitUntilSettled agrees at once.
  EXPECT_TRUE(control.waitUntilSettled(1));
}

TEST(RotatorControl, FollowsThePlanUntilOnTarget) {
  const Scene scene;
  const sky::DaySky day =
      sky::ComputeDay(scene.sat.source, scene.site, test::kStart, scene.oneDbDeg);
  ASSERT_EQ(day.error, "");
  ASSERT_GE(day.plan.holds.size(), 2u);
  Rotctld daemon;
  ASSERT_TRUE(daemon.running()) << daemon.error;
  RotatorControl control({.timeoutSeconds = 5, .pollSeconds = 0.2});
  ASSERT_EQ(control.followPlan(ConfigFor(daemon.address()), SteadySeconds()), "");
  RotatorTick tick = scene.Tick(test::kStart.plusSeconds(30));
  tick.plan = day.plan.holds;
  tick.track = day.track;
  ASSERT_TRUE(TickUntil(
      control, tick, [&] { return control.settled(); }, 120))
      << control.view().text;
  const RotatorView v = control.view();
  EXPECT_EQ(v.state, RotatorState::kOnTarget) << v.text;
  ASSERT_TRUE(v.commanded && v.reported);
  const sky::Hold& first = day.plan.holds.front();
  EXPECT_LT(sky::AngleBetweenDeg(*v.commanded, first.aim), 1e-4);
  // The plan's aim keeps the satellite within the 1 dB angle.
  EXPECT_LE(sky::AngleBetweenDeg(*v.reported, *tick.satellite), scene.oneDbDeg);
  EXPECT_NE(v.text.find("ON TARGET (following the plan): commanded "), std::string::npos) << v.text;
  EXPECT_NE(v.text.find("next aim " + UtcText(day.plan.holds[1].from)), std::string::npos)
      << v.text;
}

TEST(RotatorControl, RotctldEndedWhileFollowingSaysSoAndStops) {
  const Scene scene;
  auto daemon = std::make_unique<Rotctld>();
  ASSERT_TRUE(daemon->running()) << daemon->error;
  const std::string address = daemon->address();
  RotatorControl control({.timeoutSeconds = 2, .pollSeconds = 0.2});
  ASSERT_EQ(control.follow(ConfigFor(address), SteadySeconds()), "");
  const RotatorTick tick = scene.Tick(test::kStart);
  // On its way: the satellite is some 200 degrees round from the start.
  ASSERT_TRUE(TickUntil(control, tick, [&] {
    return control.view().state == RotatorState::kMoving && control.view().reported;
  })) << control.view().text;
  daemon->kill();
  double longestTickSeconds = 0;
  const bool said = TickUntil(
      control, tick,
      [&] {
        const double start = SteadySeconds();
        RotatorTick t = tick;
        t.nowSeconds = start;
        control.tick(t);
        longestTickSeconds = std::max(longestTickSeconds, SteadySeconds() - start);
        return control.view().state == RotatorState::kNoAnswer;
      },
      30);
  ASSERT_TRUE(said) << control.view().text;
  const RotatorView v = control.view();
  EXPECT_EQ(v.mode, SteeringMode::kIdle);
  EXPECT_FALSE(v.cause.empty());
  EXPECT_NE(v.text.find("NO ANSWER: " + v.cause +
                        "; following stopped; FOLLOW or FOLLOW PLAN "
                        "connects again"),
            std::string::npos)
      << v.text;
  // The window's tick never waits on the rotator.
  EXPECT_LT(longestTickSeconds, 1);
  // Asked again: one attempt, refused, and said.
  ASSERT_EQ(control.follow(ConfigFor(address, {.toleranceDeg = 0, .cycleSeconds = 1}),
                           SteadySeconds() + 10),
            "");
  ASSERT_TRUE(TickUntil(control, tick, [&] {
    return control.view().state == RotatorState::kNoAnswer &&
           control.link().snapshot().fault == Fault::kRefused;
  })) << control.view().text;
  EXPECT_EQ(control.view().cause,
            "the connection to " + address + " was refused: is rotctld running there?");
}

TEST(RotatorControl, ConnectsAtMostOnceACycle) {
  const Scene scene;
  const int nobody = test::FreeLoopbackPort();
  const RotatorConfig config = ConfigFor("127.0.0.1:" + std::to_string(nobody));
  RotatorControl control({.timeoutSeconds = 2, .pollSeconds = 0.2});
  RotatorTick tick = scene.Tick(test::kStart);
  auto failedAttempts = [&](std::uint64_t n) {
    const LinkSnapshot s = test::WaitFor(control.link(), [&](const LinkSnapshot& snap) {
      return snap.attempt >= n && snap.phase == LinkPhase::kFailed;
    });
    return s.attempt;
  };
  ASSERT_EQ(control.follow(config, 100), "");
  EXPECT_EQ(failedAttempts(1), 1u);
  tick.nowSeconds = 100.5;
  control.tick(tick);
  EXPECT_EQ(control.view().state, RotatorState::kNoAnswer);
  // Asked three times within the cycle (10 s): it waits for the cycle.
  for (double at : {101.0, 102.0, 105.0}) ASSERT_EQ(control.follow(config, at), "");
  tick.nowSeconds = 105.5;
  control.tick(tick);
  EXPECT_EQ(control.view().state, RotatorState::kConnecting);
  EXPECT_NE(control.view().text.find("in 5 s (one attempt a cycle)"), std::string::npos)
      << control.view().text;
  test::WaitFor(
      control.link(), [](const LinkSnapshot&) { return false; }, 0.5);
  EXPECT_EQ(control.link().snapshot().attempt, 1u);
  // Once the cycle is over: one attempt, however often it was asked.
  tick.nowSeconds = 110;
  control.tick(tick);
  EXPECT_EQ(failedAttempts(2), 2u);
  tick.nowSeconds = 111;
  control.tick(tick);
  test::WaitFor(
      control.link(), [](const LinkSnapshot&) { return false; }, 0.5);
  EXPECT_EQ(control.link().snapshot().attempt, 2u);
  EXPECT_EQ(control.view().state, RotatorState::kNoAnswer);
}

TEST(RotatorControl, AnAimOutOfTheLimitsIsNotSent) {
  const Scene scene;
  // A rotator that turns from west through north to east only.
  FakeRotctld fake("127.0.0.1", -90, 90);
  RotatorControl control({.timeoutSeconds = 2, .pollSeconds = 0.2});
  ASSERT_EQ(control.follow(ConfigFor(fake.address()), SteadySeconds()), "");
  const RotatorTick tick = scene.Tick(test::kStart);
  ASSERT_TRUE(TickUntil(control, tick, [&] {
    return control.view().state == RotatorState::kOutOfLimits;
  })) << control.view().text;
  const RotatorView v = control.view();
  const std::string where =
      Degrees(tick.satellite->azimuthDeg) + " az, " + Degrees(tick.satellite->elevationDeg) + " el";
  EXPECT_EQ(v.cause, "the satellite at " + where +
                         " is outside the rotator's limits (azimuth -90\u00b0 to 90\u00b0)");
  EXPECT_EQ(v.text.substr(0, 27), "OUT OF LIMITS (following): ");
  for (const std::string& line : fake.lines()) EXPECT_NE(line.substr(0, 2), "P ") << line;
}

// From 30 degrees south on GALAXY 3C's meridian the satellite swings across
// north. A rotator of 0 to 450 degrees follows it from 359.x to 360.x, not
// round to 0.x.
TEST(RotatorControl, SouthernSiteDueNorthCrossesWithoutATurn) {
  const Scene scene(-30, std::nullopt);
  const sky::SkySamples day =
      sky::SampleTrack(scene.sat.source, scene.site, test::kStart, sky::kSiderealDaySeconds, 60);
  ASSERT_EQ(day.error, "");
  // The westernmost minute of the first half day, and the easternmost after
  // it: the figure-8 is a few tenths of a degree wide, across north.
  std::optional<UtcInstant> west, east;
  double westmost = 1e9, eastmost = -1e9;
  std::size_t westIndex = 0;
  for (std::size_t i = 0; i < day.points.size() / 2; ++i) {
    const double a = sky::AzimuthNearDeg(day.points[i].look.azimuthDeg, 0);
    if (a < westmost) {
      westmost = a;
      west = day.points[i].utc;
      westIndex = i;
    }
  }
  for (std::size_t i = westIndex; i < day.points.size(); ++i) {
    const double a = sky::AzimuthNearDeg(day.points[i].look.azimuthDeg, 0);
    if (a > eastmost) {
      eastmost = a;
      east = day.points[i].utc;
    }
  }
  ASSERT_LT(westmost, -0.1);
  ASSERT_GT(eastmost, 0.02);
  ASSERT_TRUE(west && east);
  Rotctld daemon("min_az=0,max_az=450");
  ASSERT_TRUE(daemon.running()) << daemon.error;
  RotatorControl control({.timeoutSeconds = 5, .pollSeconds = 0.2});
  const RotatorConfig config =
      ConfigFor(daemon.address(), {.toleranceDeg = 0.01, .cycleSeconds = 1});
  ASSERT_EQ(control.follow(config, SteadySeconds()), "");
  RotatorTick tick = scene.Tick(*west);
  tick.track = day.points;
  // From 0 up to 359.x: the dummy needs a minute.
  ASSERT_TRUE(TickUntil(
      control, tick, [&] { return control.settled(); }, 180))
      << control.view().text;
  ASSERT_TRUE(control.link().snapshot().reported);
  EXPECT_GT(control.link().snapshot().reported->azimuthDeg, 359);
  tick = scene.Tick(*east);
  tick.track = day.points;
  double lowest = 1e9, highest = -1e9;
  const bool settled = TickUntil(
      control, tick,
      [&] {
        const LinkSnapshot s = control.link().snapshot();
        if (s.reported) {
          lowest = std::min(lowest, s.reported->azimuthDeg);
          highest = std::max(highest, s.reported->azimuthDeg);
        }
        return s.commanded && s.commanded->azimuthDeg > 360 && control.settled();
      },
      60);
  ASSERT_TRUE(settled) << control.view().text;
  const LinkSnapshot s = control.link().snapshot();
  EXPECT_GT(s.reported->azimuthDeg, 360);
  EXPECT_LT(s.reported->azimuthDeg, 361);
  EXPECT_GT(lowest, 359);
  EXPECT_LT(highest, 361);
  EXPECT_NE(control.view().text.find("(rotator azimuth 360."), std::string::npos)
      << control.view().text;
}

TEST(RotatorControl, ParksAndStops) {
  FakeRotctld fake;
  RotatorControl control({.timeoutSeconds = 2, .pollSeconds = 0.2});
  const Scene scene;
  const RotatorTick tick = scene.Tick(test::kStart);
  // PARK before connecting: it connects, then parks.
  ASSERT_EQ(control.park(ConfigFor(fake.address()), SteadySeconds()), "");
  ASSERT_TRUE(TickUntil(control, tick, [&] {
    return control.view().text == "PARKING: parked; at 0.00\xC2\xB0 az, 0.00\xC2\xB0 el; " +
                                      Degrees(sky::AngleBetweenDeg({0, 0}, *tick.satellite), 3) +
                                      " from the satellite";
  })) << control.view().text;
  // Following, then STOP: the rotator is told to stop, and nothing follows.
  ASSERT_EQ(control.follow(ConfigFor(fake.address()), SteadySeconds()), "");
  ASSERT_TRUE(TickUntil(control, tick, [&] { return control.settled(); })) << control.view().text;
  control.stop();
  ASSERT_TRUE(TickUntil(control, tick,
                        [&] { return !fake.lines().empty() && fake.lines().back() == "S"; }));
  EXPECT_EQ(control.view().mode, SteeringMode::kIdle);
  EXPECT_EQ(control.view().text.substr(0, 11), "CONNECTED: ");
  const std::size_t heard = fake.lines().size();
  TickUntil(
      control, scene.Tick(test::kStart.plusSeconds(3600)), [] { return false; }, 1);
  for (std::size_t i = heard; i < fake.lines().size(); ++i) EXPECT_EQ(fake.lines()[i], "p");
}

TEST(RotatorControl, GermanLocaleKeepsPointsOnTheWireAndInTheText) {
  const test::ScopedGlobalLocale german("de_DE.UTF-8");
  ASSERT_TRUE(german.active())
      << "the de_DE.UTF-8 locale is not there: scripts/install-deps.sh generates it";
  // Due north from the south, just west of it: the rotator, at 0, turns to
  // -0.2 degree (its range runs from -180) and up to some 55.
  const Scene scene(-30, std::nullopt);
  Rotctld daemon;
  ASSERT_TRUE(daemon.running()) << daemon.error;
  RotatorControl control({.timeoutSeconds = 5, .pollSeconds = 0.2});
  ASSERT_EQ(control.follow(ConfigFor(daemon.address()), SteadySeconds()), "");
  const RotatorTick tick = scene.Tick(test::kStart);
  // Sent as "P -0,196 55,28" rotctld would read -0 and 55, and the rotator
  // would never come within 0.043 degree of the command.
  ASSERT_TRUE(TickUntil(
      control, tick, [&] { return control.settled(); }, 120))
      << control.view().text;
  const RotatorView v = control.view();
  EXPECT_LE(sky::AngleBetweenDeg(*v.reported, *tick.satellite), ToleranceDeg({}, scene.oneDbDeg));
  EXPECT_FALSE(std::regex_search(v.text, std::regex("[0-9],[0-9]"))) << v.text;
  EXPECT_TRUE(std::regex_search(v.text, std::regex("[0-9]\\.[0-9][0-9]\xC2\xB0 az"))) << v.text;
}

// A rotator whose answer comes a byte at a time and never ends keeps
// Hamlib waiting past its timeout (which it counts for each byte): the field
// says the rotator does not answer, and the program's end does not wait for
// it beyond its bound.
TEST(RotatorControl, ACallThatHangsIsSaidAndDoesNotHoldTheEnd) {
  FakeRotctld fake;
  auto control =
      std::make_unique<RotatorControl>(LinkOptions{.timeoutSeconds = 1, .pollSeconds = 0.2});
  const Scene scene;
  const RotatorTick tick = scene.Tick(test::kStart);
  ASSERT_EQ(control->follow(ConfigFor(fake.address()), SteadySeconds()), "");
  ASSERT_TRUE(TickUntil(*control, tick, [&] { return control->settled(); }))
      << control->view().text;
  fake.dribble();
  ASSERT_TRUE(TickUntil(
      *control, tick, [&] { return control->view().state == RotatorState::kNoAnswer; }, 30))
      << control->view().text;
  const RotatorView v = control->view();
  EXPECT_TRUE(std::regex_match(
      v.cause, std::regex("the rotator has not answered for [2-9] s \\(reading the position\\)")))
      << v.cause;
  EXPECT_TRUE(v.text.starts_with("NO ANSWER (following): " + v.cause + "; ")) << v.text;
  const double bound = control->link().shutdownBoundSeconds();
  const double start = SteadySeconds();
  control.reset();
  EXPECT_LE(SteadySeconds() - start, bound + 5);
}

TEST(RotatorControl, RefusesSettingsThatCannotBeUsed) {
  RotatorControl control;
  EXPECT_EQ(control.follow(ConfigFor("127.0.0.1:4533", {.toleranceDeg = 0, .cycleSeconds = 0}), 0),
            "the rotator's cycle must be from 1 to 86400 seconds");
  EXPECT_EQ(control.view().state, RotatorState::kNotConnected);
  EXPECT_EQ(control.link().snapshot().attempt, 0u);
}

}  // namespace
}  // namespace skarvel::rotator
