// SPDX-License-Identifier: GPL-3.0-or-later
// The Skyfield day reference for DIRECTV 5 (tests/sky/day_track_reference.inc,
// made by make_look_angles_reference.py day): its two sites, its TEME nodes
// with Skyfield's azimuth and elevation from each, off-node positions and the
// day's extremes, and a position source that interpolates the nodes.
#pragma once

#include <vector>

#include "sky/track.h"
#include "sources.h"
#include "values/instant.h"

namespace skarvel::sky::test {

struct DaySite {
  double latitude, westLongitude;
};
inline constexpr DaySite kDaySites[] = {
#define SKY_DAY_SITES
#include "day_track_reference.inc"
#undef SKY_DAY_SITES
};
struct DayNode {
  double seconds, x, y, z, azNorth, elNorth, azSouth, elSouth;
};
inline constexpr DayNode kDayNodes[] = {
#define SKY_DAY_NODES
#include "day_track_reference.inc"
#undef SKY_DAY_NODES
};
inline constexpr Node kOffNode[] = {
#define SKY_DAY_OFF_NODE
#include "day_track_reference.inc"
#undef SKY_DAY_OFF_NODE
};
struct DayExtremes {
  int site;
  double highestS, highestEl, lowestS, lowestEl, eastS, eastAz, westS, westAz;
};
inline constexpr DayExtremes kDayExtremes[] = {
#define SKY_DAY_EXTREMES
#include "day_track_reference.inc"
#undef SKY_DAY_EXTREMES
};

inline const UtcInstant kDayStart = UtcInstant::FromCalendar(2026, 8, 8, 12, 0, 0);

inline TemeSource ReferenceSource() {
  std::vector<Node> nodes;
  for (const DayNode& n : kDayNodes) nodes.push_back({n.seconds, n.x, n.y, n.z});
  return Interpolated(nodes, kDayStart);
}

}  // namespace skarvel::sky::test
