// SPDX-License-Identifier: GPL-3.0-or-later
// Each formula is evaluated in doubles in the order written, so that the
// results are the same to the last bit wherever they are compared or shown.
#include "pointing/look_angles.h"

#include <cmath>

#include "values/calendar.h"

namespace skarvel::look {

double RadPerDeg() { return PI / 180; }

double LongitudeDifference(double siteWestDeg, double satEastDeg) {
  const double r = RadPerDeg();
  return -r * siteWestDeg + r * (360 - satEastDeg);
}

double LatitudeRad(double latitudeDeg) { return latitudeDeg * RadPerDeg(); }

double AzimuthDeg(double dLonRad, double latRad) {
  const double s = std::sin(latRad + kLatitudeNudgeRad);
  const double formula = std::atan(std::tan(dLonRad) / s) * 180 / kAzimuthPi + 180;
  if (!(s < 0)) return formula;
  const double turned = formula + 180;
  return turned >= 360 ? turned - 360 : turned;
}

double ElevationDeg(double dLonRad, double latRad) {
  const double cl = std::cos(dLonRad);
  const double cp = std::cos(latRad);
  const double numerator = cl * cp - kRadiusRatio;
  const double denominator = std::sqrt(1 - (cl * cl) * (cp * cp));
  if (denominator == 0) return numerator < 0 ? -90 : 90;
  return std::atan(numerator / denominator) / RadPerDeg();
}

double DeclinationAdjustDeg(double dLonRad, double latRad) {
  const double across = RGEO * std::cos(dLonRad) - RE * std::cos(latRad);
  const double along = RGEO * std::sin(dLonRad);
  return (1 / RadPerDeg()) *
         std::atan(RE * std::sin(latRad) / std::sqrt(across * across + along * along));
}

}  // namespace skarvel::look
