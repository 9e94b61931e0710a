// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/aim.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "rotator/numbers.h"

namespace skarvel::rotator {

namespace {

// A direction a hair past a limit (a rounding of the satellite's own
// figures, or a limit Hamlib holds as a float) still counts as within it.
constexpr double kLimitSlackDeg = 1e-6;

std::string RangeText(double low, double high) {
  return Trimmed(low, 2) + "\xC2\xB0 to " + Trimmed(high, 2) + "\xC2\xB0";
}

std::string DirectionText(sky::AzEl d) {
  return Degrees(d.azimuthDeg) + " az, " + Degrees(d.elevationDeg) + " el";
}

// The circular mean of the azimuths, degrees.
double MeanAzimuthDeg(std::span<const sky::SkyPoint> track, double extraDeg) {
  double s = std::sin(extraDeg * M_PI / 180), c = std::cos(extraDeg * M_PI / 180);
  for (const sky::SkyPoint& p : track) {
    s += std::sin(p.look.azimuthDeg * M_PI / 180);
    c += std::cos(p.look.azimuthDeg * M_PI / 180);
  }
  return std::atan2(s, c) * 180 / M_PI;
}

}  // namespace

std::string LimitsText(const Limits& l) {
  return "azimuth " + RangeText(l.minAzimuthDeg, l.maxAzimuthDeg) + ", elevation " +
         RangeText(l.minElevationDeg, l.maxElevationDeg);
}

sky::AzEl SkyOf(RotatorAim aim) {
  return {sky::NormalAzimuthDeg(aim.azimuthDeg), aim.elevationDeg};
}

AimChoice ChooseAim(sky::AzEl direction, const Limits& limits,
                    std::optional<double> currentAzimuthDeg, std::span<const sky::SkyPoint> track,
                    const std::string& what) {
  AimChoice out;
  const double values[] = {limits.minAzimuthDeg, limits.maxAzimuthDeg, limits.minElevationDeg,
                           limits.maxElevationDeg};
  if (!std::all_of(std::begin(values), std::end(values),
                   [](double v) { return std::isfinite(v); }) ||
      limits.minAzimuthDeg > limits.maxAzimuthDeg ||
      limits.minElevationDeg > limits.maxElevationDeg) {
    out.error = "the rotator's limits cannot be used (" + LimitsText(limits) + ")";
    return out;
  }
  if (!std::isfinite(direction.azimuthDeg) || !std::isfinite(direction.elevationDeg)) {
    out.error = what + " has no direction that can be computed";
    return out;
  }
  const std::string outside =
      what + " at " +
      DirectionText({sky::NormalAzimuthDeg(direction.azimuthDeg), direction.elevationDeg}) +
      " is outside the rotator's limits (";
  if (direction.elevationDeg < limits.minElevationDeg - kLimitSlackDeg ||
      direction.elevationDeg > limits.maxElevationDeg + kLimitSlackDeg) {
    out.error =
        outside + "elevation " + RangeText(limits.minElevationDeg, limits.maxElevationDeg) + ")";
    return out;
  }
  const double elevation =
      std::clamp(direction.elevationDeg, limits.minElevationDeg, limits.maxElevationDeg);
  const double low = limits.minAzimuthDeg - kLimitSlackDeg;
  const double high = limits.maxAzimuthDeg + kLimitSlackDeg;

  // The track's extent, one sweep around its mean, with the direction in it.
  double base = sky::NormalAzimuthDeg(direction.azimuthDeg);
  double sweepLow = base, sweepHigh = base;
  if (!track.empty()) {
    const double mean = MeanAzimuthDeg(track, base);
    base = sky::AzimuthNearDeg(base, mean);
    sweepLow = sweepHigh = base;
    for (const sky::SkyPoint& p : track) {
      const double a = sky::AzimuthNearDeg(p.look.azimuthDeg, mean);
      sweepLow = std::min(sweepLow, a);
      sweepHigh = std::max(sweepHigh, a);
    }
  }

  // Each whole turn that brings the direction within the range; preferred,
  // those that bring the whole sweep within it.
  const double firstTurn = std::ceil((low - base) / 360.0);
  const double lastTurn = std::floor((high - base) / 360.0);
  if (firstTurn > lastTurn) {
    out.error = outside + "azimuth " + RangeText(limits.minAzimuthDeg, limits.maxAzimuthDeg) + ")";
    return out;
  }
  const double reference = currentAzimuthDeg && std::isfinite(*currentAzimuthDeg)
                               ? *currentAzimuthDeg
                               : (limits.minAzimuthDeg + limits.maxAzimuthDeg) / 2;
  // At most 8 turns either side of the reference are looked at, however
  // wide a range a rotator reports.
  const double nearTurn = std::round((reference - base) / 360.0);
  double fromTurn = std::max(firstTurn, nearTurn - 8), toTurn = std::min(lastTurn, nearTurn + 8);
  if (fromTurn > toTurn) fromTurn = toTurn = nearTurn < firstTurn ? firstTurn : lastTurn;
  double best = 0, bestDistance = std::numeric_limits<double>::infinity();
  bool bestFits = false;
  for (double turn = fromTurn; turn <= toTurn; ++turn) {
    const double azimuth = base + 360.0 * turn;
    const bool fits = sweepLow + 360.0 * turn >= low && sweepHigh + 360.0 * turn <= high;
    const double distance = std::abs(azimuth - reference);
    if ((fits && !bestFits) || (fits == bestFits && distance < bestDistance)) {
      best = azimuth;
      bestDistance = distance;
      bestFits = fits;
    }
  }
  out.aim = RotatorAim{std::clamp(best, limits.minAzimuthDeg, limits.maxAzimuthDeg), elevation};
  out.acrossStop = !track.empty() && !bestFits;
  return out;
}

}  // namespace skarvel::rotator
