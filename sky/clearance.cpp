// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/clearance.h"

#include <cmath>

namespace skarvel::sky {

namespace {

constexpr double kRadPerDeg = M_PI / 180.0;

}  // namespace

Clearance ObstacleClearance(double elevationDeg, double beamwidthDeg) {
  Clearance c;
  if (!std::isfinite(elevationDeg) || !(std::abs(elevationDeg) <= 90)) {
    c.error = "no clearance table: the elevation is no number";
    return c;
  }
  if (!std::isfinite(beamwidthDeg) || !(beamwidthDeg > 0)) {
    c.error = "no clearance table: the dish gives no beam";
    return c;
  }
  if (elevationDeg < 0) {
    c.error = "no clearance table: the satellite is below the horizon";
    return c;
  }
  c.elevationDeg = elevationDeg;
  c.edgeElevationDeg = elevationDeg - beamwidthDeg / 2;
  // Only a beam of 180 degrees or more would put the edge at the nadir,
  // where tan has no value; no dish the inputs accept comes near it.
  if (!(std::abs(c.edgeElevationDeg) < 90)) {
    c.error = "no clearance table: the beam is too wide for a lower edge";
    return c;
  }
  c.edgeBelowHorizontal = c.edgeElevationDeg < 0;
  const double slope = std::tan(c.edgeElevationDeg * kRadPerDeg);
  for (std::size_t i = 0; i < kClearanceDistancesM.size(); ++i) {
    ClearanceRow& r = c.rows[i];
    r.distanceM = kClearanceDistancesM[i];
    r.distanceFt = r.distanceM / kMetresPerFoot;
    r.heightM = r.distanceM * slope;
    r.heightFt = r.heightM / kMetresPerFoot;
  }
  return c;
}

DayClearance WorstClearanceOfDay(const DaySky& day, double beamwidthDeg) {
  DayClearance d;
  if (day.track.empty()) {
    d.clearance.error = "no clearance table over the day: there is no track";
    return d;
  }
  d.lowestUtc = day.extremes.lowest.utc;
  d.clearance = ObstacleClearance(day.extremes.lowest.elevationDeg, beamwidthDeg);
  return d;
}

}  // namespace skarvel::sky
