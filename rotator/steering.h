// SPDX-License-Identifier: GPL-3.0-or-later
// When to command the rotator, and where: the decisions of the two ways to
// follow, with no thread and no rotator, from explicit inputs.
//
// Follow: the rotator is commanded to the satellite's true direction
// whenever that has moved more than the tolerance from the last command,
// and never more often than the cycle time.
//
// Plan: the rotator is pointed at each aim of the re-peak plan
// (sky/plan.h) at its start; the fewest movements that keep the loss within
// 1 dB. The plan is kept from when following starts, since the window makes
// a new one every minute from its own present: the kept one is replaced
// only when it has run out, or when the satellite has left its present
// hold's 1 dB circle (another element set, site or dish).
//
// Each command goes to the rotator azimuth that ChooseAim (rotator/aim.h)
// picks; a direction outside the limits is refused with a message, and no
// command is sent. The cycle time binds the plan's steps too, and holds
// across a stop and a new start: the relays see at most one command a
// cycle whatever the user clicks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rotator/aim.h"
#include "sky/look.h"
#include "sky/plan.h"
#include "sky/track.h"
#include "values/instant.h"

namespace skarvel::rotator {

// The default tolerance is this part of the dish's 1 dB off-axis angle: the
// loss from pointing at where the satellite was, at most a tenth of the
// angle off, is 12 (0.1 x 0.29 theta / theta)^2 = 0.01 dB.
inline constexpr double kDefaultToleranceFraction = 0.1;
// No tolerance is finer than the hundredth of a degree rotctld reports
// positions in (its "%.2f"), or the rotator would never be on target.
inline constexpr double kFinestToleranceDeg = 0.01;
// The default cycle: a command at most every 10 s keeps a rotator's relays
// and motor from the wear of constant small steps.
inline constexpr double kDefaultCycleSeconds = 10;

struct SteeringSettings {
  double toleranceDeg = 0;  // 0 or less: kDefaultToleranceFraction of the 1 dB angle
  double cycleSeconds = kDefaultCycleSeconds;
};

// The message for settings that cannot be used, empty when they can: the
// tolerance a number below 90, the cycle from 1 s to a day.
std::string SettingsError(const SteeringSettings& settings);

// The tolerance in use for a dish of that 1 dB angle.
double ToleranceDeg(const SteeringSettings& settings, double oneDbDeg);

enum class SteeringMode : std::uint8_t { kIdle, kFollow, kPlan };

struct SteeringInput {
  double nowSeconds = 0;                    // a steady clock (rotator/link.h SteadySeconds)
  UtcInstant utc;                           // the window's present, for the plan
  std::optional<sky::AzEl> satellite;       // the true direction now, if known
  std::span<const sky::Hold> plan;          // the window's re-peak plan
  std::span<const sky::SkyPoint> track;     // the day's track, for the choice across north
  double oneDbDeg = 0;                      // the dish's 1 dB off-axis angle
  Limits limits;                            // the rotator's
  std::optional<double> rotatorAzimuthDeg;  // where it is, in its own azimuth
};

struct SteeringStep {
  std::optional<RotatorAim> command;  // send this now
  // What is followed now, on the sky (the satellite, or the plan's aim).
  std::optional<sky::AzEl> target;
  // Why nothing can be commanded (out of limits, no plan, no direction).
  std::string refusal;
  bool outOfLimits = false;
  bool acrossStop = false;  // AimChoice::acrossStop of the target
  // When the next command may go (the cycle), when it waits for it.
  std::optional<double> waitUntilSeconds;
  // Plan: when the next hold begins.
  std::optional<UtcInstant> nextAimUtc;
};

class Steering {
 public:
  void follow(const SteeringSettings& settings);
  void followPlan(const SteeringSettings& settings);
  void stop();
  SteeringMode mode() const { return mode_; }
  const SteeringSettings& settings() const { return settings_; }

  // The decision for this tick. A command it returns is taken as sent.
  SteeringStep step(const SteeringInput& input);

  // The direction of the last command, on the sky.
  std::optional<sky::AzEl> lastTarget() const { return lastTarget_; }
  // The plan kept (Plan mode).
  const std::vector<sky::Hold>& keptPlan() const { return plan_; }

 private:
  SteeringStep toward(const SteeringInput& input, sky::AzEl target, double movedDeg,
                      const std::string& what);

  SteeringMode mode_ = SteeringMode::kIdle;
  SteeringSettings settings_;
  std::optional<sky::AzEl> lastTarget_;
  std::optional<double> lastCommandSeconds_;
  std::vector<sky::Hold> plan_;
};

}  // namespace skarvel::rotator
