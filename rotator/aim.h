// SPDX-License-Identifier: GPL-3.0-or-later
// Where to turn a rotator for a direction on the sky: within its limits, and
// across north on the azimuth it can reach without a full turn.
//
// A rotator's azimuth runs over its own range, which may be wider than one
// turn or start below 0 (-180 to 180, 0 to 450, -180 to 450 for Hamlib's
// dummy): a direction then has more than one rotator azimuth. Of these, the
// one chosen lets the satellite's whole day's track be followed without
// passing a stop where one can (a southern site sees an inclined satellite
// due north, its azimuth swinging across 0/360 twice a day: on a 0 to 450
// rotator it is followed from 360 to 370 and back instead of 0 to 350), and
// among those the one nearest where the rotator is.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "sky/look.h"
#include "sky/track.h"

namespace skarvel::rotator {

// The rotator's range, in its own azimuth (degrees clockwise from north, any
// value Hamlib gives) and elevation.
struct Limits {
  double minAzimuthDeg = 0, maxAzimuthDeg = 360;
  double minElevationDeg = 0, maxElevationDeg = 90;
  friend bool operator==(const Limits&, const Limits&) = default;
};

// "azimuth -180° to 450°, elevation 0° to 90°".
std::string LimitsText(const Limits& limits);

// A position in the rotator's own azimuth (beyond 0..360 where its range is)
// and elevation, as it is commanded and reported.
struct RotatorAim {
  double azimuthDeg = 0;
  double elevationDeg = 0;
  friend bool operator==(const RotatorAim&, const RotatorAim&) = default;
};

// The direction on the sky of a rotator position (azimuth brought into 0..360).
sky::AzEl SkyOf(RotatorAim aim);

// The choice for one direction: the rotator azimuth, or why there is none
// (error says, naming the direction and the limits: "the satellite at
// 174.46° az, -2.10° el is outside the rotator's limits (elevation 0° to
// 90°)"). acrossStop is set when the track cannot be followed in one sweep
// within the range (a 0 to 360 rotator watching due north): the rotator
// then turns round when the satellite crosses its stop.
struct AimChoice {
  std::optional<RotatorAim> aim;
  std::string error;
  bool acrossStop = false;
};

// what names the direction in the message: "the satellite", "the plan's aim".
// track: the satellite's day (any length, empty when unknown); currentAzimuthDeg:
// where the rotator is now in its own azimuth (reported, else last commanded),
// none when not known.
AimChoice ChooseAim(sky::AzEl direction, const Limits& limits,
                    std::optional<double> currentAzimuthDeg,
                    std::span<const sky::SkyPoint> track = {},
                    const std::string& what = "the satellite");

}  // namespace skarvel::rotator
