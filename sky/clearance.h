// SPDX-License-Identifier: GPL-3.0-or-later
// Obstacle clearance: how high a tree, a wall or a roof edge in front of the
// dish may reach without entering its beam. The beam's lower edge leaves the
// dish at the aim's elevation less half the 3 dB beamwidth; an obstacle at a
// horizontal distance d along the aim's azimuth stays out of the beam while
// its top is below
//
//   h = d tan(elevation - beamwidth / 2)
//
// above the dish's centre. The beam is taken as a cone from the centre, as
// installers' clearance tables take it; close to the dish the beam is as wide
// as the reflector itself, so within a few metres keep the rim's half
// diameter clear too.
//
// When the lower edge points below the horizontal (an elevation under half
// the beamwidth) every height is negative: an obstacle must stay that far
// BELOW the dish's centre, and nothing above the centre's height is clear at
// any distance. The heights are given as they are, negative, with that flag.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "sky/day.h"
#include "values/instant.h"

namespace skarvel::sky {

// One foot is 0.3048 m exactly (the international yard and pound agreement,
// 1959).
inline constexpr double kMetresPerFoot = 0.3048;
// The distances of the table, metres.
inline constexpr std::array<double, 6> kClearanceDistancesM = {1, 2, 5, 10, 20, 50};

struct ClearanceRow {
  double distanceM = 0, distanceFt = 0;
  double heightM = 0, heightFt = 0;  // the most an obstacle's top may stand above the centre
};

struct Clearance {
  double elevationDeg = 0;      // of the aim the table is for
  double edgeElevationDeg = 0;  // of the beam's lower 3 dB edge
  // The lower edge points below the horizontal: the heights are negative,
  // depths below the dish's centre.
  bool edgeBelowHorizontal = false;
  std::array<ClearanceRow, kClearanceDistancesM.size()> rows{};
  // Empty when the table was made; otherwise why not (the rows are then 0).
  std::string error;
};

// The table for an aim's elevation (degrees) and the dish's 3 dB beamwidth
// (degrees, full width). An elevation below 0 (the satellite is below the
// horizon), or a figure that is no number, gives no table and says why.
Clearance ObstacleClearance(double elevationDeg, double beamwidthDeg);

// The worst case over the day for an inclined satellite: the table at the
// track's lowest point (its extremes, sky/day.h), with when that is.
struct DayClearance {
  Clearance clearance;
  UtcInstant lowestUtc;
};
DayClearance WorstClearanceOfDay(const DaySky& day, double beamwidthDeg);

// The plain words of a table whose lower edge is below the horizontal.
inline constexpr std::string_view kEdgeBelowHorizontalNote =
    "the beam's lower edge points below the horizontal: no obstacle above the dish's centre "
    "height is clear at any distance; the heights are below the centre";

}  // namespace skarvel::sky
