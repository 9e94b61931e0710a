// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbit/derivation.h"

#include <cmath>  // std::pow, std::cos

#include "values/calendar.h"  // PI

namespace skarvel {

namespace {

// Degrees to radians with the system's value of pi.
double Radians(double degrees) { return (degrees / 180) * PI; }

// (1 - e^2)^2, the divisor of both drift rates.
double RateDivisor(double e) { return std::pow(1 - std::pow(e, 2), 2); }

}  // namespace

double Period(double meanMotion) { return kMinutesPerDayForPeriod / meanMotion; }

double SemiMajorAxis(double period) { return kKeplerKmPerMinute23 * std::pow(period, 2.0 / 3.0); }

double SemiMinorAxis(double e, double a) {
  // The power 0.5, not a square root: the two can differ in the last bit.
  return std::pow((1 - std::pow(e, 2)) * std::pow(a, 2), 0.5);
}

double NodeRate(double a, double i, double e) {
  return -kNodeRateDegPerDay * std::pow(kEarthRadiusKm / a, kRadiusRatioExponent) *
         std::cos(Radians(i)) / RateDivisor(e);
}

double PerigeeRate(double a, double i, double e) {
  return kPerigeeRateDegPerDay * std::pow(kEarthRadiusKm / a, kRadiusRatioExponent) *
         (5 * std::pow(std::cos(Radians(i)), 2) - 1) / RateDivisor(e);
}

double NodalDenominator(double perigeeRate, double meanMotion) {
  return 360 - perigeeRate / meanMotion;
}

double NodalPeriod(double period, double perigeeRate, double meanMotion) {
  return (360 * period) / NodalDenominator(perigeeRate, meanMotion);
}

double LongitudeStep(double nodalPeriod, double nodeRate) {
  return (nodalPeriod * 360) / kSiderealDayMinutes - (nodeRate / kSiderealDayMinutes) * nodalPeriod;
}

double NodeDriftMinutes(double nodeRate) { return (nodeRate * kMinutesPerDay) / 360; }

double Height(double a) { return a - kEarthRadiusKm; }

}  // namespace skarvel
