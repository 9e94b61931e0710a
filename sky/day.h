// SPDX-License-Identifier: GPL-3.0-or-later
// What the sky track window computes: once a minute (or when the satellite,
// the site, the dish or the aim changes) the day's track, extremes, re-peak
// plan and fixed aim; every second the satellite's present direction, loss
// and skew.
#pragma once

#include <string>
#include <vector>

#include "sky/look.h"
#include "sky/plan.h"
#include "sky/track.h"
#include "values/instant.h"

namespace skarvel::sky {

// The track and the plan are for geosynchronous satellites: element sets
// of 0.9 to 1.1 revolutions a day (mean motion); for others only the present
// direction is shown.
inline constexpr double kTrackMinRevPerDay = 0.9;
inline constexpr double kTrackMaxRevPerDay = 1.1;
constexpr bool TrackApplies(double meanMotionRevPerDay) {
  return meanMotionRevPerDay >= kTrackMinRevPerDay && meanMotionRevPerDay <= kTrackMaxRevPerDay;
}

struct DaySky {
  // Each minute over the next 24 hours (kPlanStepSeconds, kPlanSpanSeconds).
  std::vector<SkyPoint> dense;
  // Every 5 minutes over one sidereal day from the start: the drawn track.
  std::vector<SkyPoint> track;
  TrackExtremes extremes;  // over the sidereal day
  RepeakPlan plan;         // over the 24 hours
  FixedAim fixedAim;       // over the 24 hours
  // Empty when all of it was computed; otherwise why not (the parts before
  // the failure may be filled, the rest are empty).
  std::string error;
};

// radiusDeg: the off-axis angle of the loss limit, OffAxisForLossDeg(1, theta);
// one that is not a finite number above 0 (a dish that forms no beam) gives
// the track and the extremes alone, with no plan and no fixed aim.
// The exact source (the propagator) is asked at the 10-minute nodes of
// sky/nodes.h, 152 times, and the positions between are interpolated.
DaySky ComputeDay(const TemeSource& exact, const SiteFrame& site, UtcInstant start,
                  double radiusDeg);

// The once-a-second figures.
struct SkyNow {
  SkyPoint point;
  double offAxisDeg = 0;  // from the aim
  double lossDb = 0;      // PointingLossDb of that
  std::string error;
};
SkyNow NowFrom(const TemeSource& source, const SiteFrame& site, UtcInstant utc, AzEl aim,
               double beamwidthDeg);

}  // namespace skarvel::sky
