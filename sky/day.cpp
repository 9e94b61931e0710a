// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/day.h"

#include <cmath>
#include <cstddef>
#include <span>
#include <utility>

#include "sky/beam.h"
#include "sky/detail.h"
#include "sky/nodes.h"
#include "values/vec3.h"

namespace skarvel::sky {

DaySky ComputeDay(const TemeSource& exact, const SiteFrame& site, UtcInstant start,
                  double radiusDeg) {
  DaySky day;
  const TemeSource source = Interpolating(exact, start, kPlanSpanSeconds);
  SkySamples dense = SampleTrack(source, site, start, kPlanSpanSeconds, kPlanStepSeconds);
  day.dense = std::move(dense.points);
  if (!dense.error.empty()) {
    day.error = std::move(dense.error);
    return day;
  }
  // The track's points and the extremes' brackets come from the dense
  // samples: the 5-minute points are every fifth minute.
  const auto perTrackStep = static_cast<std::size_t>(kTrackStepSeconds / kPlanStepSeconds);
  const auto inSiderealDay =
      static_cast<std::size_t>(std::floor(kSiderealDaySeconds / kPlanStepSeconds)) + 1;
  for (std::size_t i = 0; i < inSiderealDay && i < day.dense.size(); i += perTrackStep)
    day.track.push_back(day.dense[i]);
  ExtremesFix extremes = FindExtremes(
      source, site,
      std::span<const SkyPoint>(day.dense).first(std::min(inSiderealDay, day.dense.size())));
  if (!extremes.error.empty()) {
    day.error = std::move(extremes.error);
    return day;
  }
  day.extremes = extremes.extremes;
  if (!std::isfinite(radiusDeg) || !(radiusDeg > 0)) return day;
  day.plan = PlanRepeaks(source, site, day.dense, radiusDeg);
  if (!day.plan.error.empty()) {
    day.error = day.plan.error;
    return day;
  }
  day.fixedAim = BestFixedAim(day.dense, radiusDeg);
  return day;
}

SkyNow NowFrom(const TemeSource& source, const SiteFrame& site, UtcInstant utc, AzEl aim,
               double beamwidthDeg) {
  SkyNow now;
  SkyFix fix = SkyAt(source, site, utc);
  if (!fix.error.empty()) {
    now.error = std::move(fix.error);
    return now;
  }
  now.point = fix.point;
  now.offAxisDeg = AngleBetween(EnuFromAzEl(aim), fix.point.look.enu) * 180.0 / detail::kPi;
  now.lossDb = PointingLossDb(now.offAxisDeg, beamwidthDeg);
  return now;
}

}  // namespace skarvel::sky
