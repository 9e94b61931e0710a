// SPDX-License-Identifier: GPL-3.0-or-later
// When the steering commands the rotator: following beyond the tolerance and
// no more often than the cycle, the plan's aims at their starts and the plan
// kept until it no longer holds the satellite, and refusals.
#include "rotator/steering.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "sky/look.h"
#include "sky/plan.h"
#include "values/instant.h"

namespace skarvel::rotator {
namespace {

const UtcInstant kT0 = UtcInstant::FromCalendar(2026, 8, 9, 2, 0, 0);
const Limits kLimits{-180, 450, 0, 90};

// The steering fed a satellite, a plan and a clock; the rotator is taken to
// be at its last command.
struct Bench {
  Steering steering;
  std::vector<sky::Hold> plan;
  double oneDbDeg = 0.5;
  std::optional<double> at;
  SteeringStep step(double seconds, std::optional<sky::AzEl> satellite) {
    const SteeringInput in{.nowSeconds = 1000 + seconds,
                           .utc = kT0.plusSeconds(seconds),
                           .satellite = satellite,
                           .plan = plan,
                           .track = {},
                           .oneDbDeg = oneDbDeg,
                           .limits = kLimits,
                           .rotatorAzimuthDeg = at};
    SteeringStep s = steering.step(in);
    if (s.command) at = s.command->azimuthDeg;
    return s;
  }
};

TEST(RotatorSteering, ToleranceIsATenthOfTheOneDbAngleUnlessSet) {
  EXPECT_DOUBLE_EQ(ToleranceDeg({}, 0.43), 0.043);
  EXPECT_DOUBLE_EQ(ToleranceDeg({.toleranceDeg = 0.2}, 0.43), 0.2);
  // Never finer than rotctld's hundredths, nor unusable without a beam.
  EXPECT_DOUBLE_EQ(ToleranceDeg({}, 0.05), kFinestToleranceDeg);
  EXPECT_DOUBLE_EQ(ToleranceDeg({}, NAN), kFinestToleranceDeg);
  EXPECT_EQ(SettingsError({}), "");
  EXPECT_EQ(SettingsError({.toleranceDeg = NAN}),
            "the rotator's tolerance must be a number of degrees below 90 (0 for a tenth of the "
            "dish's 1 dB angle)");
  EXPECT_EQ(SettingsError({.toleranceDeg = 0, .cycleSeconds = 0.5}),
            "the rotator's cycle must be from 1 to 86400 seconds");
}

TEST(RotatorSteering, FollowsBeyondTheToleranceAtMostOnceACycle) {
  Bench b;
  b.steering.follow({});  // tolerance 0.05 (a tenth of 0.5), cycle 10 s
  // The first command goes at once.
  SteeringStep s = b.step(0, sky::AzEl{174.0, 30});
  ASSERT_TRUE(s.command);
  EXPECT_DOUBLE_EQ(s.command->azimuthDeg, 174.0);
  // Within the tolerance: nothing, however long.
  EXPECT_FALSE(b.step(30, sky::AzEl{174.04, 30}).command);
  EXPECT_FALSE(b.step(300, sky::AzEl{174.0, 30.04}).command);
  // Beyond it: at once when the cycle has passed since the last command.
  s = b.step(301, sky::AzEl{174.06, 30});
  ASSERT_TRUE(s.command);
  EXPECT_DOUBLE_EQ(s.command->azimuthDeg, 174.06);
  // Beyond it again within the cycle: it waits until the cycle is over.
  s = b.step(305, sky::AzEl{174.2, 30});
  EXPECT_FALSE(s.command);
  ASSERT_TRUE(s.waitUntilSeconds);
  EXPECT_DOUBLE_EQ(*s.waitUntilSeconds, 1000 + 311);
  EXPECT_FALSE(b.step(310.9, sky::AzEl{174.2, 30}).command);
  s = b.step(311, sky::AzEl{174.2, 30});
  ASSERT_TRUE(s.command);
  EXPECT_DOUBLE_EQ(s.command->azimuthDeg, 174.2);
  // A stop and a new start within the cycle do not send one sooner.
  b.steering.stop();
  EXPECT_FALSE(b.step(312, sky::AzEl{180, 30}).command);
  b.steering.follow({});
  EXPECT_FALSE(b.step(312, sky::AzEl{180, 30}).command);
  EXPECT_TRUE(b.step(321, sky::AzEl{180, 30}).command);
}

TEST(RotatorSteering, SetToleranceAndCycle) {
  Bench b;
  b.steering.follow({.toleranceDeg = 1, .cycleSeconds = 60});
  ASSERT_TRUE(b.step(0, sky::AzEl{100, 30}).command);
  EXPECT_FALSE(b.step(100, sky::AzEl{100.9, 30}).command);
  EXPECT_FALSE(b.step(59, sky::AzEl{102, 30}).command);
  EXPECT_TRUE(b.step(101, sky::AzEl{102, 30}).command);
}

TEST(RotatorSteering, OutOfLimitsIsRefusedAndNothingSent) {
  Bench b;
  b.steering.follow({});
  const SteeringStep s = b.step(0, sky::AzEl{174.46, -2.1});
  EXPECT_FALSE(s.command);
  EXPECT_TRUE(s.outOfLimits);
  EXPECT_EQ(s.refusal,
            "the satellite at 174.46\u00b0 az, -2.10\u00b0 el is outside the rotator's limits "
            "(elevation 0\u00b0 to 90\u00b0)");
  // Once it rises into the limits it is followed at once.
  EXPECT_TRUE(b.step(1, sky::AzEl{174.46, 0.5}).command);
  // A direction not known now: nothing, and said.
  const SteeringStep unknown = b.step(100, std::nullopt);
  EXPECT_FALSE(unknown.command);
  EXPECT_EQ(unknown.refusal, "the satellite's direction is not known now");
}

TEST(RotatorSteering, PlanPointsAtEachAimAtItsStart) {
  Bench b;
  b.plan = {{kT0, kT0.plusSeconds(3600), {174, 30}, 0.4},
            {kT0.plusSeconds(3600), kT0.plusSeconds(7200), {174.5, 30.6}, 0.4},
            {kT0.plusSeconds(7200), kT0.plusSeconds(86400), {175, 31}, 0.4}};
  b.steering.followPlan({});
  SteeringStep s = b.step(0, sky::AzEl{174.1, 30.1});
  ASSERT_TRUE(s.command);
  EXPECT_DOUBLE_EQ(s.command->azimuthDeg, 174);
  ASSERT_TRUE(s.nextAimUtc);
  EXPECT_EQ(*s.nextAimUtc, kT0.plusSeconds(3600));
  // The satellite moves within the hold: nothing.
  EXPECT_FALSE(b.step(1800, sky::AzEl{174.2, 30.2}).command);
  // The window's plan is made anew from its own present each minute; the
  // plan kept stands while it holds the satellite.
  std::vector<sky::Hold> newer = {
      {kT0.plusSeconds(1860), kT0.plusSeconds(5000), {174.2, 30.2}, 0.4}};
  b.plan = newer;
  EXPECT_FALSE(b.step(1860, sky::AzEl{174.2, 30.2}).command);
  s = b.step(3599, sky::AzEl{174.25, 30.25});
  EXPECT_FALSE(s.command);
  // The next hold starts: its aim.
  s = b.step(3600, sky::AzEl{174.4, 30.4});
  ASSERT_TRUE(s.command);
  EXPECT_DOUBLE_EQ(s.command->azimuthDeg, 174.5);
  EXPECT_DOUBLE_EQ(s.command->elevationDeg, 30.6);
  s = b.step(7200, sky::AzEl{174.9, 30.9});
  ASSERT_TRUE(s.command);
  EXPECT_DOUBLE_EQ(s.command->azimuthDeg, 175);
  EXPECT_FALSE(s.nextAimUtc);
}

TEST(RotatorSteering, PlanIsReplacedWhenItNoLongerHoldsTheSatellite) {
  Bench b;
  b.plan = {{kT0, kT0.plusSeconds(86400), {174, 30}, 0.4}};
  b.steering.followPlan({});
  ASSERT_TRUE(b.step(0, sky::AzEl{174, 30}).command);
  // Another element set: the satellite is far from the kept hold's aim, and
  // the window's plan has it.
  b.plan = {{kT0.plusSeconds(60), kT0.plusSeconds(86400), {120, 40}, 0.4}};
  const SteeringStep s = b.step(60, sky::AzEl{120.1, 40});
  ASSERT_TRUE(s.command);
  EXPECT_DOUBLE_EQ(s.command->azimuthDeg, 120);
  // A kept plan that has run out takes the window's.
  Bench c;
  c.plan = {{kT0, kT0.plusSeconds(100), {174, 30}, 0.4}};
  c.steering.followPlan({});
  ASSERT_TRUE(c.step(0, sky::AzEl{174, 30}).command);
  c.plan = {{kT0.plusSeconds(100), kT0.plusSeconds(900), {176, 30}, 0.4}};
  const SteeringStep later = c.step(100, sky::AzEl{175, 30});
  ASSERT_TRUE(later.command);
  EXPECT_DOUBLE_EQ(later.command->azimuthDeg, 176);
}

TEST(RotatorSteering, PlanRefusalsAndWaits) {
  Bench b;
  b.steering.followPlan({});
  EXPECT_EQ(b.step(0, sky::AzEl{174, 30}).refusal,
            "there is no re-peak plan to follow (one is made for geosynchronous satellites)");
  b.plan = {{kT0.plusSeconds(600), kT0.plusSeconds(900), {174, 30}, 0.4}};
  SteeringStep s = b.step(0, sky::AzEl{174, 30});
  EXPECT_FALSE(s.command);
  EXPECT_EQ(s.refusal, "");
  ASSERT_TRUE(s.nextAimUtc);
  EXPECT_EQ(*s.nextAimUtc, kT0.plusSeconds(600));
  EXPECT_TRUE(b.step(600, sky::AzEl{174, 30}).command);
  b.plan.clear();
  EXPECT_EQ(b.step(900, sky::AzEl{174, 30}).refusal, "the re-peak plan has run out");
  // An aim outside the limits is refused as the satellite's is.
  Bench low;
  low.plan = {{kT0, kT0.plusSeconds(900), {174, -1}, 0.4}};
  low.steering.followPlan({});
  s = low.step(0, sky::AzEl{174, -1});
  EXPECT_TRUE(s.outOfLimits);
  EXPECT_EQ(s.refusal,
            "the plan's aim at 174.00\u00b0 az, -1.00\u00b0 el is outside the rotator's limits "
            "(elevation 0\u00b0 to 90\u00b0)");
}

TEST(RotatorSteering, IdleSendsNothing) {
  Bench b;
  EXPECT_FALSE(b.step(0, sky::AzEl{174, 30}).command);
  b.steering.follow({});
  b.steering.stop();
  EXPECT_EQ(b.steering.mode(), SteeringMode::kIdle);
  EXPECT_FALSE(b.step(100, sky::AzEl{174, 30}).command);
}

}  // namespace
}  // namespace skarvel::rotator
