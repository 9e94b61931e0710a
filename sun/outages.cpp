// SPDX-License-Identifier: GPL-3.0-or-later
#include "sun/outages.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "sun/line_search.h"
#include "sun/sun_track.h"

namespace skarvel::sun {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRadPerDeg = kPi / 180;
constexpr double kDegPerRad = 180 / kPi;

// Newton steps toward the day's crossing of the satellite's hour circle, and
// how close they must come: the crossing only seeds the refinement.
constexpr int kMaxCrossingSteps = 8;
constexpr double kCrossingToleranceS = 30;
// The Earth-fixed longitude of the sun's direction falls by a turn a day.
constexpr double kSunTurnRadPerDay = 2 * kPi;
// Days whose angle at the crossing is below this many thresholds plus the
// margin get the parabola test (the satellite's own motion can bring the
// closest approach well below the angle at the crossing for an inclined orbit).
constexpr double kCrossingThresholds = 4;
constexpr double kCrossingMarginDeg = 4;
// The half width of the parabola fit, and of the window of the golden-section
// search about the predicted closest approach.
constexpr double kParabolaHalfWidthS = 600;
constexpr double kPeakWindowS = 1800;
// Days whose predicted smallest angle is below the threshold times this plus
// the margin are refined.
constexpr double kPredictedThresholds = 1.5;
constexpr double kPredictedMarginDeg = 0.5;
// The refinement: the peak and the edges to a twentieth of a second; the edges
// are bracketed by steps of five minutes out to six hours (at the widest beam
// taken, an edge is some 80 minutes from the peak at most: a threshold of
// 15.3 degrees at the sun's 0.2 degrees a minute or more).
constexpr double kRefineToleranceS = 0.05;
constexpr double kEdgeStepS = 300;
constexpr double kEdgeReachS = 6 * 3600;

// An outage that starts before the end of the span peaks within 80 minutes
// of it (above) and near the crossing: the search stops at the first crossing
// beyond this.
constexpr double kPastTheEndDays = 0.1;
// The hours of the first day at which the satellite's elevation is looked at.
constexpr int kVisibilityHours = 24;

const char* const kNotGeosynchronousText =
    "sun outages are worked out for geosynchronous satellites only";
const char* const kBeamwidthText = "the 3 dB beamwidth must be above 0 and at most 30 degrees";
const char* const kNoSatelliteText = "there is no satellite";
const char* const kBelowHorizonText = "the satellite is below the horizon: no sun outage applies";

// The sun and the satellite from the site at one instant.
struct Sample {
  double angleRad = 0;      // between their directions
  double thresholdRad = 0;  // half the beamwidth plus the sun's radius
  double gapRad = 0;        // Earth-fixed longitude of the sun's direction less the satellite's
  double satelliteElevationRad = 0;
};

// Samples the geometry, the sun from a SunTrack or, for single instants,
// exactly; after the first failure every call fails and failure() says why.
class Geometry {
 public:
  enum class Sun { kTrack, kExact };
  Geometry(const SiteFrame& site, double halfBeamRad, const SatelliteDirection& satellite,
           Sun sun = Sun::kTrack)
      : site_(site), halfBeamRad_(halfBeamRad), satellite_(satellite) {
    if (sun == Sun::kTrack) track_.emplace(site);
  }

  bool at(const UtcInstant& t, Sample& s) {
    if (!failure_.empty()) return false;
    auto sun = track_ ? track_->at(t) : SightSun(t, site_);
    if (auto* why = std::get_if<std::string>(&sun)) return fail(*why);
    Vec3 u;
    if (!satellite(t, u)) return false;
    const SunSighting& sv = std::get<SunSighting>(sun);
    s.angleRad = AngleBetween(sv.unit, u);
    s.thresholdRad = halfBeamRad_ + sv.angularRadiusDeg * kRadPerDeg;
    s.gapRad = std::remainder(std::atan2(sv.unit.y, sv.unit.x) - std::atan2(u.y, u.x), 2 * kPi);
    s.satelliteElevationRad = std::asin(std::clamp(Dot(u, site_.up), -1.0, 1.0));
    return true;
  }

  // The satellite's elevation alone, radians; -pi/2 once failed.
  double satelliteElevationRad(const UtcInstant& t) {
    Vec3 u;
    return satellite(t, u) ? std::asin(std::clamp(Dot(u, site_.up), -1.0, 1.0)) : -kPi / 2;
  }

  // The angle less the threshold, radians; 0 once failed (the caller checks).
  double margin(const UtcInstant& t) {
    Sample s;
    return at(t, s) ? s.angleRad - s.thresholdRad : 0;
  }
  double angle(const UtcInstant& t) {
    Sample s;
    return at(t, s) ? s.angleRad : 0;
  }

  // The satellite's unit vector.
  bool satellite(const UtcInstant& t, Vec3& u) {
    if (!failure_.empty()) return false;
    auto sat = satellite_(t);
    if (auto* why = std::get_if<std::string>(&sat)) return fail(*why);
    u = std::get<Vec3>(sat);
    const double n = Norm(u);
    if (!std::isfinite(n) || n == 0) return fail("the satellite's direction is no number");
    u = u / n;
    return true;
  }

  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  bool fail(std::string why) {
    failure_ = std::move(why);
    return false;
  }

 private:
  const SiteFrame& site_;
  std::optional<SunTrack> track_;
  double halfBeamRad_;
  const SatelliteDirection& satellite_;
  std::string failure_;
};

// The instant near `seed` when the sun crosses the satellite's hour circle,
// and the sample taken last, within kCrossingToleranceS of it.
bool FindCrossing(Geometry& g, UtcInstant seed, UtcInstant& crossing, UtcInstant& sampled,
                  Sample& s) {
  UtcInstant t = seed;
  for (int i = 0; i < kMaxCrossingSteps; ++i) {
    if (!g.at(t, s)) return false;
    sampled = t;
    const double stepDays = s.gapRad / kSunTurnRadPerDay;
    t = t.plusDays(stepDays);
    if (std::abs(stepDays) * kSecondsPerDay < kCrossingToleranceS) break;
  }
  crossing = t;
  return true;
}

// The closest approach predicted from a parabola through the squared angle at
// the centre and kParabolaHalfWidthS either side: its offset from the centre
// in seconds and the smallest angle. False when the geometry failed.
bool PredictApproach(Geometry& g, const UtcInstant& centre, const Sample& atCentre, double& offsetS,
                     double& smallestRad) {
  const double h = kParabolaHalfWidthS;
  const double a0 = g.angle(centre.plusSeconds(-h));
  const double a2 = g.angle(centre.plusSeconds(h));
  if (g.failed()) return false;
  const double y0 = a0 * a0, y1 = atCentre.angleRad * atCentre.angleRad, y2 = a2 * a2;
  const double bend = y0 - 2 * y1 + y2;
  if (!(bend > 0)) {  // no minimum between: take the centre and refine anyway
    offsetS = 0;
    smallestRad = 0;
    return true;
  }
  offsetS = std::clamp(h * (y0 - y2) / (2 * bend), -kPeakWindowS, kPeakWindowS);
  smallestRad = std::sqrt(std::max(y1 - (y0 - y2) * (y0 - y2) / (8 * bend), 0.0));
  return true;
}

// Where the angle comes back to the threshold, stepping from the peak in the
// direction `sign` (-1 back to the start, +1 on to the end). False when the
// geometry failed or no edge was found within kEdgeReachS.
bool FindEdge(Geometry& g, const UtcInstant& peak, double sign, UtcInstant& edge) {
  double inside = 0;
  for (double s = kEdgeStepS; s <= kEdgeReachS; s += kEdgeStepS) {
    const double m = g.margin(peak.plusSeconds(sign * s));
    if (g.failed()) return false;
    if (m >= 0) {
      const double at = BisectRoot([&](double x) { return g.margin(peak.plusSeconds(x)); },
                                   sign * inside, sign * s, kRefineToleranceS);
      if (g.failed()) return false;
      edge = peak.plusSeconds(at);
      return true;
    }
    inside = s;
  }
  return g.fail("a sun outage lasts more than 12 hours: the satellite does not keep its place");
}

OutageList Failed(std::string why) { return {OutageStatus::kFailed, std::move(why), {}}; }

}  // namespace

OutageList FindOutages(const OutageSearch& q, const SatelliteDirection& satellite) {
  if (!q.geosynchronous) return {OutageStatus::kNotGeosynchronous, kNotGeosynchronousText, {}};
  if (!(q.beamwidthDeg > 0 && q.beamwidthDeg <= kMaxBeamwidthDeg)) {
    return Failed(kBeamwidthText);
  }
  if (!(q.days > 0 && q.days <= kMaxSearchDays)) {
    return Failed("the search must cover more than 0 and at most 3660 days");
  }
  if (!std::isfinite(q.from.jd1) || !std::isfinite(q.from.jd2)) {
    return Failed("the instant is no number");
  }
  if (!satellite) return Failed(kNoSatelliteText);
  auto frame = MakeSiteFrame(q.site);
  if (auto* why = std::get_if<std::string>(&frame)) return Failed(*why);
  const SiteFrame& site = std::get<SiteFrame>(frame);

  Geometry g(site, q.beamwidthDeg / 2 * kRadPerDeg, satellite);
  const UtcInstant until = q.from.plusDays(q.days);
  OutageList list;
  bool everAbove = false;
  std::optional<UtcInstant> previous;
  // Whether the satellite ever stands above the horizon: at every hour of the
  // first day, and at each day's crossing below.
  for (int h = 0; h < kVisibilityHours && !everAbove; ++h) {
    everAbove = g.satelliteElevationRad(q.from.plusSeconds(h * 3600.0)) >= 0;
  }
  // Start from the crossing nearest `from` (within half a day of it): an
  // outage under way at `from` peaks within an hour of it, and is found whole.
  UtcInstant seed = q.from;
  const int maxDays = static_cast<int>(q.days) + 8;
  for (int day = 0; day < maxDays; ++day) {
    UtcInstant crossing, centre;
    Sample s;
    if (!FindCrossing(g, seed, crossing, centre, s)) break;
    if (previous && crossing.daysSince(*previous) < 0.5) {
      // The steps fell back onto the last crossing: start again further on.
      if (!FindCrossing(g, previous->plusDays(1.25), crossing, centre, s)) break;
      if (crossing.daysSince(*previous) < 0.5) break;
    }
    if (crossing.daysSince(until) > kPastTheEndDays) break;
    previous = crossing;
    seed = crossing.plusDays(1);
    if (s.satelliteElevationRad >= 0) everAbove = true;

    if (s.angleRad >= kCrossingThresholds * s.thresholdRad + kCrossingMarginDeg * kRadPerDeg) {
      continue;
    }
    double offsetS, predictedRad;
    if (!PredictApproach(g, centre, s, offsetS, predictedRad)) break;
    if (predictedRad >= kPredictedThresholds * s.thresholdRad + kPredictedMarginDeg * kRadPerDeg) {
      continue;
    }
    const double peakS =
        GoldenSectionMinimum([&](double x) { return g.angle(centre.plusSeconds(x)); },
                             offsetS - kPeakWindowS, offsetS + kPeakWindowS, kRefineToleranceS);
    const UtcInstant peak = centre.plusSeconds(peakS);
    Sample p;
    if (!g.at(peak, p)) break;
    if (p.angleRad >= p.thresholdRad || p.satelliteElevationRad < 0) continue;
    Outage o;
    o.peak = peak;
    o.smallestAngleDeg = p.angleRad * kDegPerRad;
    o.thresholdDeg = p.thresholdRad * kDegPerRad;
    if (!FindEdge(g, peak, -1, o.start) || !FindEdge(g, peak, +1, o.end)) break;
    o.durationS = o.end.secondsSince(o.start);
    if (q.from < o.end && o.start < until) list.outages.push_back(o);
  }
  if (g.failed()) {  // keep what was found before
    list.status = OutageStatus::kFailed;
    list.message = g.failure();
    return list;
  }
  if (!everAbove) return {OutageStatus::kBelowHorizon, kBelowHorizonText, {}};
  return list;
}

std::variant<SunSatelliteAngle, std::string> AngleToSun(const UtcInstant& t, const SiteFrame& site,
                                                        double beamwidthDeg,
                                                        const SatelliteDirection& satellite) {
  auto curve = AnglesToSun(t, 0, 1, site, beamwidthDeg, satellite, true);
  if (auto* why = std::get_if<std::string>(&curve)) return std::move(*why);
  return std::get<std::vector<SunSatelliteAngle>>(curve).front();
}

std::variant<std::vector<SunSatelliteAngle>, std::string> AnglesToSun(
    const UtcInstant& from, double stepS, int count, const SiteFrame& site, double beamwidthDeg,
    const SatelliteDirection& satellite, bool exactSun) {
  if (!(beamwidthDeg > 0 && beamwidthDeg <= kMaxBeamwidthDeg)) {
    return std::string(kBeamwidthText);
  }
  if (!satellite) return std::string(kNoSatelliteText);
  if (!(std::isfinite(stepS) && count >= 1 && count <= kMaxCurvePoints)) {
    return std::string("the curve must have 1 to 100000 points a finite step apart");
  }
  Geometry g(site, beamwidthDeg / 2 * kRadPerDeg, satellite,
             exactSun ? Geometry::Sun::kExact : Geometry::Sun::kTrack);
  std::vector<SunSatelliteAngle> curve;
  curve.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Sample s;
    if (!g.at(from.plusSeconds(i * stepS), s)) return g.failure();
    curve.push_back({s.angleRad * kDegPerRad, s.thresholdRad * kDegPerRad,
                     s.satelliteElevationRad * kDegPerRad});
  }
  return curve;
}

}  // namespace skarvel::sun
