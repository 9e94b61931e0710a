// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/control.h"

#include <cmath>
#include <vector>

#include "rotator/numbers.h"
#include "values/calendar_text.h"

namespace skarvel::rotator {

namespace {

// A rotator whose position changes by less than this between two readings
// stands still: rotctld reports hundredths of a degree, and a real one's
// reading may wander by one.
constexpr double kStillDeg = 0.02;
// A call in flight this long past the timeout is said to hang.
constexpr double kHangGraceSeconds = 1;

std::string PositionText(const char* what, RotatorAim aim) {
  const sky::AzEl sky = SkyOf(aim);
  std::string text =
      std::string(what) + Degrees(sky.azimuthDeg) + " az, " + Degrees(sky.elevationDeg) + " el";
  if (std::abs(sky.azimuthDeg - aim.azimuthDeg) > 0.005)
    text += " (rotator azimuth " + Degrees(aim.azimuthDeg) + ")";
  return text;
}

bool SameRotator(const RotatorConfig& a, const RotatorConfig& b) {
  return a.model == b.model && a.address == b.address;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (p.empty()) continue;
    out += (out.empty() ? "" : "; ") + p;
  }
  return out;
}

}  // namespace

const char* StateWord(RotatorState state) {
  switch (state) {
    case RotatorState::kNotConnected: return "NOT CONNECTED";
    case RotatorState::kConnecting: return "CONNECTING";
    case RotatorState::kConnected: return "CONNECTED";
    case RotatorState::kMoving: return "MOVING";
    case RotatorState::kOnTarget: return "ON TARGET";
    case RotatorState::kStoppedShort: return "STOPPED SHORT";
    case RotatorState::kOutOfLimits: return "OUT OF LIMITS";
    case RotatorState::kParking: return "PARKING";
    case RotatorState::kNoAnswer: return "NO ANSWER";
  }
  return "";
}

RotatorControl::RotatorControl(LinkOptions options) : link_(options) {}

bool RotatorControl::connectedTo(const RotatorConfig& config, const LinkSnapshot& snap) const {
  if (!connectedConfig_ || !SameRotator(*connectedConfig_, config)) return false;
  // Connected, or on the way there.
  return connectRequest_ > snap.attempt || snap.phase == LinkPhase::kConnecting ||
         snap.phase == LinkPhase::kConnected;
}

void RotatorControl::requestConnect(const RotatorConfig& config, double nowSeconds) {
  const double cycle = config.steering.cycleSeconds;
  if (lastConnectSeconds_ && nowSeconds - *lastConnectSeconds_ < cycle) {
    pendingConnect_ = config;
    return;
  }
  pendingConnect_.reset();
  connectRequest_ = link_.connect({config.model, config.address, 0});
  connectedConfig_ = config;
  lastConnectSeconds_ = nowSeconds;
}

std::string RotatorControl::start(const RotatorConfig& config, double nowSeconds,
                                  SteeringMode mode) {
  if (std::string error = SettingsError(config.steering); !error.empty()) return error;
  stoppedByFault_ = false;
  if (!connectedTo(config, link_.snapshot()) &&
      !(pendingConnect_ && SameRotator(*pendingConnect_, config)))
    requestConnect(config, nowSeconds);
  if (mode == SteeringMode::kFollow) {
    steering_.follow(config.steering);
  } else if (mode == SteeringMode::kPlan) {
    steering_.followPlan(config.steering);
  }
  nowSeconds_ = nowSeconds;
  return {};
}

std::string RotatorControl::follow(const RotatorConfig& config, double nowSeconds) {
  return start(config, nowSeconds, SteeringMode::kFollow);
}

std::string RotatorControl::followPlan(const RotatorConfig& config, double nowSeconds) {
  return start(config, nowSeconds, SteeringMode::kPlan);
}

std::string RotatorControl::park(const RotatorConfig& config, double nowSeconds) {
  if (std::string error = start(config, nowSeconds, SteeringMode::kIdle); !error.empty())
    return error;
  steering_.stop();
  lastStep_ = {};
  const LinkSnapshot snap = link_.snapshot();
  if (snap.phase == LinkPhase::kConnected && connectRequest_ <= snap.attempt) {
    link_.park();
    pendingPark_ = false;
  } else {
    pendingPark_ = true;
  }
  return {};
}

void RotatorControl::stop() {
  steering_.stop();
  lastStep_ = {};
  pendingPark_ = false;
  pendingConnect_.reset();
  stoppedByFault_ = false;
  if (link_.snapshot().phase == LinkPhase::kConnected) link_.stop();
}

void RotatorControl::disconnect() {
  steering_.stop();
  lastStep_ = {};
  pendingPark_ = false;
  pendingConnect_.reset();
  stoppedByFault_ = false;
  connectedConfig_.reset();
  link_.disconnect();
}

void RotatorControl::tick(const RotatorTick& t) {
  nowSeconds_ = t.nowSeconds;
  satellite_ = t.satellite;
  oneDbDeg_ = t.oneDbDeg;
  if (pendingConnect_ && lastConnectSeconds_ &&
      t.nowSeconds - *lastConnectSeconds_ >= pendingConnect_->steering.cycleSeconds)
    requestConnect(*pendingConnect_, t.nowSeconds);
  const LinkSnapshot snap = link_.snapshot();
  const bool waiting = connectRequest_ > snap.attempt || pendingConnect_.has_value();
  if (!waiting && snap.phase == LinkPhase::kFailed) {
    if (steering_.mode() != SteeringMode::kIdle) {
      stoppedByFault_ = true;
      steering_.stop();
    }
    pendingPark_ = false;
  }
  lastStep_ = {};
  if (waiting || snap.phase != LinkPhase::kConnected) return;
  if (pendingPark_) {
    link_.park();
    pendingPark_ = false;
  }
  if (steering_.mode() == SteeringMode::kIdle) return;
  SteeringInput in{.nowSeconds = t.nowSeconds,
                   .utc = t.utc,
                   .satellite = t.satellite,
                   .plan = t.plan,
                   .track = t.track,
                   .oneDbDeg = t.oneDbDeg,
                   .limits = snap.limits,
                   .rotatorAzimuthDeg = std::nullopt};
  if (snap.reported) {
    in.rotatorAzimuthDeg = snap.reported->azimuthDeg;
  } else if (snap.commanded) {
    in.rotatorAzimuthDeg = snap.commanded->azimuthDeg;
  }
  lastStep_ = steering_.step(in);
  if (lastStep_.command) link_.aim(*lastStep_.command);
}

double RotatorControl::toleranceDeg() const {
  return ToleranceDeg(steering_.settings(), oneDbDeg_);
}

bool RotatorControl::settled() const {
  const LinkSnapshot snap = link_.snapshot();
  return snap.phase == LinkPhase::kConnected && connectRequest_ <= snap.attempt && snap.commanded &&
         snap.reported && snap.reportsSinceCommand >= 1 &&
         sky::AngleBetweenDeg(SkyOf(*snap.reported), SkyOf(*snap.commanded)) <= toleranceDeg();
}

bool RotatorControl::waitUntilSettled(double seconds) const {
  const double deadline = SteadySeconds() + (std::isfinite(seconds) ? seconds : 0);
  // Each pass waits for a change of the snapshot, which comes at most once a
  // poll; the count only bounds the loop.
  for (int pass = 0; pass < 1000000; ++pass) {
    if (settled()) return true;
    const LinkSnapshot snap = link_.snapshot();
    if (snap.phase == LinkPhase::kFailed && connectRequest_ <= snap.attempt) return false;
    const double left = deadline - SteadySeconds();
    if (left <= 0) return false;
    link_.waitForChange(snap.sequence, left);
  }
  return false;
}

RotatorView RotatorControl::view() const { return viewOf(link_.snapshot()); }

RotatorView RotatorControl::viewOf(const LinkSnapshot& snap) const {
  RotatorView v;
  v.mode = steering_.mode();
  const double tolerance = toleranceDeg();
  if (snap.commanded) v.commanded = SkyOf(*snap.commanded);
  if (snap.reported) v.reported = SkyOf(*snap.reported);
  if (v.reported && satellite_)
    v.angleToSatelliteDeg = sky::AngleBetweenDeg(*v.reported, *satellite_);

  std::vector<std::string> details;
  const bool requestWaits = connectRequest_ > snap.attempt;
  const double now = SteadySeconds();
  if (pendingConnect_ && lastConnectSeconds_) {
    v.state = RotatorState::kConnecting;
    const double in = *lastConnectSeconds_ + pendingConnect_->steering.cycleSeconds - nowSeconds_;
    details.push_back("to Hamlib model " + std::to_string(pendingConnect_->model) + " at " +
                      pendingConnect_->address + " in " + Fixed(std::max(0.0, std::ceil(in)), 0) +
                      " s (one attempt a cycle)");
  } else if (requestWaits || snap.phase == LinkPhase::kConnecting) {
    v.state = RotatorState::kConnecting;
    details.push_back(requestWaits && connectedConfig_
                          ? "to Hamlib model " + std::to_string(connectedConfig_->model) + " at " +
                                connectedConfig_->address
                          : "to " + snap.rotator);
  } else if (snap.phase == LinkPhase::kIdle) {
    v.state = RotatorState::kNotConnected;
  } else if (snap.phase == LinkPhase::kFailed) {
    v.state = RotatorState::kNoAnswer;
    v.cause = snap.faultMessage;
    details.push_back(v.cause);
    details.push_back(stoppedByFault_ ? std::string("following stopped; FOLLOW or FOLLOW PLAN "
                                                    "connects again")
                                      : std::string("FOLLOW, FOLLOW PLAN or PARK connects again"));
  } else {
    const bool hangs =
        !snap.busyWith.empty() &&
        now - snap.busySinceSeconds > link_.options().timeoutSeconds + kHangGraceSeconds;
    if (hangs) {
      v.state = RotatorState::kNoAnswer;
      v.cause = "the rotator has not answered for " + Fixed(now - snap.busySinceSeconds, 0) +
                " s (" + snap.busyWith + ")";
      details.push_back(v.cause);
    } else if (lastStep_.outOfLimits) {
      v.state = RotatorState::kOutOfLimits;
      v.cause = lastStep_.refusal;
      details.push_back(v.cause);
    } else if (snap.parking) {
      v.state = RotatorState::kParking;
      const bool still =
          snap.reported && snap.reportedBefore && snap.reportsSinceCommand >= 2 &&
          sky::AngleBetweenDeg(SkyOf(*snap.reported), SkyOf(*snap.reportedBefore)) <= kStillDeg;
      if (still) details.push_back("parked");
    } else if (snap.commanded) {
      const double off = snap.reported
                             ? sky::AngleBetweenDeg(SkyOf(*snap.reported), SkyOf(*snap.commanded))
                             : tolerance + 1;
      const bool moved =
          snap.reported && snap.reportedBefore &&
          sky::AngleBetweenDeg(SkyOf(*snap.reported), SkyOf(*snap.reportedBefore)) > kStillDeg;
      if (snap.reported && snap.reportsSinceCommand >= 1 && off <= tolerance) {
        v.state = RotatorState::kOnTarget;
      } else if (!snap.reported || snap.reportsSinceCommand < 2 || moved) {
        v.state = RotatorState::kMoving;
      } else {
        v.state = RotatorState::kStoppedShort;
        details.push_back("stopped " + Degrees(off, 3) + " from the command");
      }
    } else {
      v.state = RotatorState::kConnected;
    }
    if (snap.fault == Fault::kRejected) details.push_back(snap.faultMessage);
    if (!lastStep_.outOfLimits && !lastStep_.refusal.empty()) details.push_back(lastStep_.refusal);
  }

  if (snap.phase == LinkPhase::kConnected || snap.phase == LinkPhase::kFailed) {
    if (snap.commanded && !snap.parking)
      details.push_back(PositionText("commanded ", *snap.commanded));
    if (snap.reported) details.push_back(PositionText("at ", *snap.reported));
    if (v.angleToSatelliteDeg)
      details.push_back(Degrees(*v.angleToSatelliteDeg, 3) + " from the satellite");
  }
  if (snap.phase == LinkPhase::kConnected && v.state != RotatorState::kNoAnswer) {
    if (lastStep_.nextAimUtc) details.push_back("next aim " + UtcText(*lastStep_.nextAimUtc));
    if (lastStep_.waitUntilSeconds)
      details.push_back(
          "next command in " +
          Fixed(std::max(0.0, std::ceil(*lastStep_.waitUntilSeconds - nowSeconds_)), 0) +
          " s (one a cycle)");
    if (lastStep_.acrossStop)
      details.push_back("the track crosses the rotator's azimuth stop: it turns round there");
    if (v.state == RotatorState::kConnected) {
      details.push_back(snap.rotator);
      details.push_back(LimitsText(snap.limits));
    }
  }

  const SteeringMode mode = v.mode;
  std::string text = StateWord(v.state);
  if (mode == SteeringMode::kFollow) text += " (following)";
  if (mode == SteeringMode::kPlan) text += " (following the plan)";
  const std::string rest = Joined(details);
  v.text = rest.empty() ? text : text + ": " + rest;
  return v;
}

}  // namespace skarvel::rotator
