// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping an inclined satellite in the dish's beam: the fewest re-pointings
// that keep the pointing loss within a limit (1 dB), the single aim that
// keeps it within the limit longest, and when the loss from an aim next
// reaches the limit. The limit is given as its off-axis angle, radiusDeg
// (OffAxisForLossDeg(1, beamwidth) for 1 dB).
//
// Each works on "dense" samples: SampleTrack at kPlanStepSeconds over the
// span, in time order, ending at the span's end; the source refines the ends
// between them to kPlanToleranceSeconds.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "sky/look.h"
#include "sky/track.h"
#include "values/instant.h"

namespace skarvel::sky {

// The plan covers the next 24 hours.
inline constexpr double kPlanSpanSeconds = 86400.0;
// The step of the samples it starts from. Within a minute an inclined
// geosynchronous satellite moves a few hundredths of a degree, so nearly
// straight that a cap holding two neighbouring samples holds the path
// between them to a millionth of a degree (tested every 10 s).
inline constexpr double kPlanStepSeconds = 60.0;
// Times are found to the second.
inline constexpr double kPlanToleranceSeconds = 1.0;

// One pointing: aim the dish at `aim` at `from`; it holds the satellite
// within the limit until `until`, where the next hold starts.
struct Hold {
  UtcInstant from, until;
  AzEl aim;
  double worstOffAxisDeg = 0;  // the farthest the satellite gets from the aim
};

struct RepeakPlan {
  std::vector<Hold> holds;
  std::string error;
  // The re-pointings after the first pointing.
  std::size_t rePointings() const { return holds.empty() ? 0 : holds.size() - 1; }
};

// The greedy cover: from the start, the hold that lasts longest; then from
// its end the next, and so on to the end of the samples. A stretch of track
// can be held by one aim exactly when the smallest cap holding its
// directions (MinimalCap) is no wider than radiusDeg, and a part of a
// stretch that can be held can be held too; for such a rule on an interval
// the greedy cover has the fewest holds. Each hold is extended sample by
// sample, then its end is found between the last sample that fits and the
// first that does not, by bisection on the source to the second; its aim is
// that smallest cap's centre, the aim that keeps the worst loss of the hold
// least. A satellite far too fast for the beam gets holds of a second or
// less, each with its worst angle, which may then pass the limit.
RepeakPlan PlanRepeaks(const TemeSource& source, const SiteFrame& site,
                       std::span<const SkyPoint> dense, double radiusDeg);

// The aim for a dish that is never moved: the one that keeps the most
// samples within radiusDeg, and how many hours those samples stand for
// (each sample but the last stands for the step after it, so hours are in
// whole steps: whole minutes for the plan's samples).
//
// Method: in the plane tangent to the sky at the track's mean direction (the
// azimuthal equidistant map around it) every sample votes for the points of
// a lattice of step radiusDeg / 2 that lie within the radius of it there.
// Around each of the four lattice points with the most votes, the samples
// within the radius on the sphere are counted on a 5 by 5 grid of half a
// lattice step; around the best of it, on one half as fine, and so on until
// the grid's step is at most kFixedAimResolution times radiusDeg (the first
// of equal counts stays). The best of the four is
// within a sample or two of the best aim anywhere (tested against a
// search of the whole sky at an eighth of the radius). The aim is
// then centred on the samples it keeps (the centre of their smallest cap),
// which keeps each of them and makes the worst of their losses least.
// Runs of 16 neighbouring samples are counted whole where their bounding
// ball lies wholly inside or outside the radius. (A track so wide
// against the beam that the lattice would pass 4 million points gets a
// coarser lattice.)
inline constexpr double kFixedAimResolution = 1.0 / 64;
struct FixedAim {
  AzEl aim;
  double hoursWithin = 0;
  std::size_t samplesWithin = 0;
};
FixedAim BestFixedAim(std::span<const SkyPoint> dense, double radiusDeg);

// The first instant from `from` on at which the satellite is radiusDeg or
// more from the aim (at `from` itself when it is already), to the second,
// up to the last sample; reached is false when it stays within all that
// time. Between samples a brief excursion shorter than a step could be
// missed; a geosynchronous track has none.
struct LossReach {
  bool reached = false;
  UtcInstant utc;
  std::string error;
};
LossReach NextReach(const TemeSource& source, const SiteFrame& site,
                    std::span<const SkyPoint> dense, AzEl aim, double radiusDeg, UtcInstant from);

}  // namespace skarvel::sky
