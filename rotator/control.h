// SPDX-License-Identifier: GPL-3.0-or-later
// The rotator as the sky track window drives it: the buttons (FOLLOW,
// FOLLOW PLAN, STOP, PARK), a tick each second with what the window knows,
// and what to show (the ROTATOR field, the reported position for the plot).
// It joins the worker (rotator/link.h), which alone talks to Hamlib, and the
// steering's decisions (rotator/steering.h); no call here waits on the
// rotator.
//
// Connections are made only when asked (a button), at most one attempt a
// cycle: a second request within the cycle waits for it, and is made once.
// When the rotator stops answering, following stops and the field says why;
// a button connects again.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "rotator/address.h"
#include "rotator/aim.h"
#include "rotator/link.h"
#include "rotator/steering.h"
#include "sky/look.h"
#include "sky/plan.h"
#include "sky/track.h"
#include "values/instant.h"

namespace skarvel::rotator {

// What the window's boxes give: the Hamlib model, the address (HOST:PORT,
// or a device for a serial model), and the steering's tolerance and cycle.
struct RotatorConfig {
  int model = kNetRotctlModel;
  std::string address = std::string(kDefaultAddress);
  SteeringSettings steering;
};

// What the window knows each tick.
struct RotatorTick {
  double nowSeconds = 0;                 // SteadySeconds()
  UtcInstant utc;                        // the window's present
  std::optional<sky::AzEl> satellite;    // the true direction now, if known
  std::span<const sky::Hold> plan;       // the re-peak plan shown
  std::span<const sky::SkyPoint> track;  // the day's track shown
  double oneDbDeg = 0;                   // the dish's 1 dB off-axis angle
};

enum class RotatorState : std::uint8_t {
  kNotConnected,
  kConnecting,  // a connection is being made, or waits for the cycle
  kConnected,   // and not commanded
  kMoving,
  kOnTarget,      // the reported position within the tolerance of the command
  kStoppedShort,  // not moving, but further than the tolerance from the command
  kOutOfLimits,   // what is followed lies outside the rotator's limits
  kParking,       // PARK taken: moving to its park position, or there
  kNoAnswer,      // the connection failed or was lost, or a call hangs: cause says why
};

// "ON TARGET", "NO ANSWER", ...
const char* StateWord(RotatorState state);

struct RotatorView {
  RotatorState state = RotatorState::kNotConnected;
  SteeringMode mode = SteeringMode::kIdle;
  // The ROTATOR field: the state, then what is known: "ON TARGET
  // (following): commanded 174.46° az, 30.12° el; at 174.46° az, 30.12° el;
  // 0.01° from the satellite". Numbers with a point whatever the locale.
  std::string text;
  // On the sky (azimuth 0..360), for the plot.
  std::optional<sky::AzEl> commanded, reported;
  std::optional<double> angleToSatelliteDeg;
  std::string cause;  // why no answer, or out of limits
};

class RotatorControl {
 public:
  explicit RotatorControl(LinkOptions options = {});

  // The buttons; now is SteadySeconds(). Each connects first when not
  // connected to the configured rotator (within the cycle's limit).
  // A config whose steering settings cannot be used (SettingsError) is
  // refused with that message, returned; otherwise the result is empty.
  std::string follow(const RotatorConfig& config, double nowSeconds);
  std::string followPlan(const RotatorConfig& config, double nowSeconds);
  std::string park(const RotatorConfig& config, double nowSeconds);
  // Stops following and the rotator's motion; the connection stays.
  void stop();
  void disconnect();

  // Once a second: decides and sends what the steering asks.
  void tick(const RotatorTick& tick);

  // What to show, from the worker's latest snapshot: cheap, never blocks
  // on the rotator.
  RotatorView view() const;
  // Whether the reported position is within the tolerance of the last
  // command (the driver's settle).
  bool settled() const;
  // Waits until settled, at most `seconds` of real time, and no longer once
  // the rotator does not answer; whether it settled.
  bool waitUntilSettled(double seconds) const;

  const RotatorLink& link() const { return link_; }

 private:
  std::string start(const RotatorConfig& config, double nowSeconds, SteeringMode mode);
  void requestConnect(const RotatorConfig& config, double nowSeconds);
  bool connectedTo(const RotatorConfig& config, const LinkSnapshot& snap) const;
  double toleranceDeg() const;
  RotatorView viewOf(const LinkSnapshot& snap) const;

  RotatorLink link_;
  Steering steering_;
  std::optional<RotatorConfig> connectedConfig_;  // the rotator asked for last
  std::uint64_t connectRequest_ = 0;              // its request's number
  std::optional<double> lastConnectSeconds_;
  std::optional<RotatorConfig> pendingConnect_;  // waits for the cycle
  bool pendingPark_ = false;
  // Following stopped because the rotator stopped answering.
  bool stoppedByFault_ = false;
  // The last tick's inputs and decision, for the view.
  std::optional<sky::AzEl> satellite_;
  double oneDbDeg_ = 0;
  double nowSeconds_ = 0;
  SteeringStep lastStep_;
};

}  // namespace skarvel::rotator
