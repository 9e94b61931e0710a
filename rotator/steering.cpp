// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/steering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "rotator/numbers.h"

namespace skarvel::rotator {

namespace {

// The hold under way at utc, if any.
const sky::Hold* ActiveHold(const std::vector<sky::Hold>& plan, UtcInstant utc) {
  const sky::Hold* active = nullptr;
  for (const sky::Hold& h : plan)
    if (!(utc < h.from) && utc < h.until) active = &h;
  return active;
}

}  // namespace

std::string SettingsError(const SteeringSettings& s) {
  if (!std::isfinite(s.toleranceDeg) || s.toleranceDeg >= 90)
    return "the rotator's tolerance must be a number of degrees below 90 (0 for a tenth of the "
           "dish's 1 dB angle)";
  if (!std::isfinite(s.cycleSeconds) || s.cycleSeconds < 1 || s.cycleSeconds > 86400)
    return "the rotator's cycle must be from 1 to 86400 seconds";
  return {};
}

double ToleranceDeg(const SteeringSettings& s, double oneDbDeg) {
  double t = s.toleranceDeg > 0 ? s.toleranceDeg : kDefaultToleranceFraction * oneDbDeg;
  if (!std::isfinite(t)) t = kFinestToleranceDeg;
  return std::max(t, kFinestToleranceDeg);
}

void Steering::follow(const SteeringSettings& settings) {
  mode_ = SteeringMode::kFollow;
  settings_ = settings;
  lastTarget_.reset();
  plan_.clear();
}

void Steering::followPlan(const SteeringSettings& settings) {
  mode_ = SteeringMode::kPlan;
  settings_ = settings;
  lastTarget_.reset();
  plan_.clear();
}

void Steering::stop() {
  mode_ = SteeringMode::kIdle;
  lastTarget_.reset();
  plan_.clear();
}

SteeringStep Steering::toward(const SteeringInput& in, sky::AzEl target, double movedDeg,
                              const std::string& what) {
  SteeringStep out;
  out.target = target;
  const AimChoice choice = ChooseAim(target, in.limits, in.rotatorAzimuthDeg, in.track, what);
  out.acrossStop = choice.acrossStop;
  if (!choice.aim) {
    out.refusal = choice.error;
    out.outOfLimits = true;
    return out;
  }
  if (!(movedDeg > ToleranceDeg(settings_, in.oneDbDeg))) return out;
  if (lastCommandSeconds_ && in.nowSeconds - *lastCommandSeconds_ < settings_.cycleSeconds) {
    out.waitUntilSeconds = *lastCommandSeconds_ + settings_.cycleSeconds;
    return out;
  }
  out.command = choice.aim;
  lastTarget_ = target;
  lastCommandSeconds_ = in.nowSeconds;
  return out;
}

SteeringStep Steering::step(const SteeringInput& in) {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  auto moved = [&](sky::AzEl target) {
    return lastTarget_ ? sky::AngleBetweenDeg(target, *lastTarget_) : kNever;
  };
  SteeringStep out;
  switch (mode_) {
    case SteeringMode::kIdle: return out;
    case SteeringMode::kFollow:
      if (!in.satellite) {
        out.refusal = "the satellite's direction is not known now";
        return out;
      }
      return toward(in, *in.satellite, moved(*in.satellite), "the satellite");
    case SteeringMode::kPlan: break;
  }

  const sky::Hold* active = ActiveHold(plan_, in.utc);
  const bool stale =
      plan_.empty() || !(in.utc < plan_.back().until) ||
      (active && in.satellite && sky::AngleBetweenDeg(*in.satellite, active->aim) > in.oneDbDeg);
  if (stale && !in.plan.empty()) {
    plan_.assign(in.plan.begin(), in.plan.end());
    active = ActiveHold(plan_, in.utc);
  }
  if (plan_.empty()) {
    out.refusal = "there is no re-peak plan to follow (one is made for geosynchronous satellites)";
    return out;
  }
  if (!active) {
    if (in.utc < plan_.front().from) {
      out.nextAimUtc = plan_.front().from;
    } else {
      out.refusal = "the re-peak plan has run out";
    }
    return out;
  }
  const sky::Hold* next = active + 1;
  if (next != plan_.data() + plan_.size()) {
    out.nextAimUtc = next->from;
  }
  SteeringStep step = toward(in, active->aim, moved(active->aim), "the plan's aim");
  step.nextAimUtc = out.nextAimUtc;
  return step;
}

}  // namespace skarvel::rotator
