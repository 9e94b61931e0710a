// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/plan.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "sky/cap.h"

namespace skarvel::sky {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDeg = kPi / 180.0;

double Distance2(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return Dot(d, d);
}

// The smallest cap of the window and one more direction, in scratch space.
Cap CapWith(const std::vector<Vec3>& window, Vec3 extra, std::vector<Vec3>& scratch) {
  scratch.assign(window.begin(), window.end());
  scratch.push_back(extra);
  return MinimalCap(scratch);
}

}  // namespace

RepeakPlan PlanRepeaks(const TemeSource& source, const SiteFrame& site,
                       std::span<const SkyPoint> dense, double radiusDeg) {
  RepeakPlan plan;
  if (dense.empty()) {
    plan.error = "The track has no points.";
    return plan;
  }
  const double limit = Chord2FromDeg(radiusDeg);
  const UtcInstant origin = dense.front().utc;
  const double end = dense.back().utc.secondsSince(origin);
  auto secondsAt = [&](std::size_t i) { return dense[i].utc.secondsSince(origin); };

  std::vector<Vec3> window, scratch;
  double from = 0;                         // this hold's start, seconds from origin
  Vec3 fromDirection = dense[0].look.enu;  // the satellite there
  std::size_t next = 1;                    // the first sample after `from`
  for (;;) {
    window.assign(1, fromDirection);
    Cap cap{fromDirection, 0.0};
    // Extend by whole samples while the window still fits in the limit.
    while (next < dense.size()) {
      const Vec3 p = dense[next].look.enu;
      if (!cap.contains(p)) {
        const Cap wider = CapWith(window, p, scratch);
        if (wider.chord2 > limit) break;
        cap = wider;
      }
      window.push_back(p);
      ++next;
    }
    Hold hold;
    hold.from = origin.plusSeconds(from);
    if (next == dense.size()) {  // held to the end
      hold.until = dense.back().utc;
      hold.aim = AzElFromEnu(cap.centre);
      hold.worstOffAxisDeg = cap.radiusDeg();
      plan.holds.push_back(hold);
      return plan;
    }
    // The end lies between the last time that fits and the next sample.
    double fits = std::max(from, secondsAt(next - 1));
    double fails = secondsAt(next);
    Vec3 endDirection = window.back();
    while (fails - fits > kPlanToleranceSeconds) {
      const double mid = (fits + fails) / 2;
      SkyFix fix = SkyAt(source, site, origin.plusSeconds(mid));
      if (!fix.error.empty()) {
        plan.error = std::move(fix.error);
        return plan;
      }
      const Cap trial = CapWith(window, fix.point.look.enu, scratch);
      if (trial.chord2 <= limit) {
        fits = mid;
        cap = trial;
        endDirection = fix.point.look.enu;
      } else {
        fails = mid;
      }
    }
    if (!(fits > from)) {
      // Not even the next second fits: hold one second, saying how far off.
      fits = std::min(from + kPlanToleranceSeconds, fails);
      SkyFix fix = SkyAt(source, site, origin.plusSeconds(fits));
      if (!fix.error.empty()) {
        plan.error = std::move(fix.error);
        return plan;
      }
      endDirection = fix.point.look.enu;
      cap = CapWith(window, endDirection, scratch);
    }
    hold.until = origin.plusSeconds(fits);
    hold.aim = AzElFromEnu(cap.centre);
    hold.worstOffAxisDeg = cap.radiusDeg();
    plan.holds.push_back(hold);
    from = fits;
    fromDirection = endDirection;
    if (!(from < end)) return plan;
  }
}

namespace {

// The azimuthal equidistant map around a direction: a point's plane
// coordinates are its angle from the centre (radians) along its bearing.
class TangentPlane {
 public:
  explicit TangentPlane(Vec3 centre) : m_(centre) {
    // Any unit vector across the centre, then the one across both.
    const Vec3 seed = std::fabs(m_.z) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    e1_ = Unit(Cross(seed, m_));
    e2_ = Cross(m_, e1_);
  }
  void toPlane(Vec3 p, double& x, double& y) const {
    const double c = Dot(m_, p);
    const Vec3 across = p - c * m_;
    const double s = Norm(across);
    if (!(s > 0)) {
      x = y = 0;
      return;
    }
    const double r = std::atan2(s, c) / s;
    x = r * Dot(across, e1_);
    y = r * Dot(across, e2_);
  }
  Vec3 fromPlane(double x, double y) const {
    const double r = std::hypot(x, y);
    if (!(r > 0)) return m_;
    return std::cos(r) * m_ + (std::sin(r) / r) * (x * e1_ + y * e2_);
  }

 private:
  Vec3 m_, e1_, e2_;
};

// Counts the track's points within a chord of a centre, skipping along the
// track: if point i is d away, the next k points are more than the chord
// away while d - k step > chord, step being the largest chord between
// neighbours (triangle inequality).
class TrackCounter {
 public:
  explicit TrackCounter(std::vector<Vec3> points) : points_(std::move(points)) {
    for (std::size_t i = 1; i < points_.size(); ++i)
      step_ = std::max(step_, std::sqrt(Distance2(points_[i - 1], points_[i])));
    step_ *= 1 + 1e-9;  // rounding never makes a skip too long
  }
  std::size_t count(Vec3 centre, double chord) const {
    const double chord2 = chord * chord;
    std::size_t n = 0;
    for (std::size_t i = 0; i < points_.size();) {
      const double d2 = Distance2(centre, points_[i]);
      if (d2 <= chord2) {
        ++n;
        ++i;
        continue;
      }
      if (!(step_ > 0)) break;  // every point is this one
      const double skip = std::floor((std::sqrt(d2) - chord) / step_);
      i += skip >= 1 ? static_cast<std::size_t>(std::min(skip, 1e9)) : 1;
    }
    return n;
  }
  const std::vector<Vec3>& points() const { return points_; }

 private:
  std::vector<Vec3> points_;
  double step_ = 0;
};

}  // namespace

FixedAim BestFixedAim(std::span<const SkyPoint> dense, double radiusDeg) {
  FixedAim best;
  if (dense.empty()) return best;
  if (dense.size() == 1) {
    best.aim = {dense[0].look.azimuthDeg, dense[0].look.elevationDeg};
    return best;
  }
  // Every sample but the last stands for the step after it.
  const std::size_t counted = dense.size() - 1;
  const double stepSeconds =
      dense.back().utc.secondsSince(dense.front().utc) / static_cast<double>(counted);
  std::vector<Vec3> all, fifth;
  all.reserve(counted);
  Vec3 sum;
  for (std::size_t i = 0; i < counted; ++i) {
    all.push_back(dense[i].look.enu);
    if (i % 5 == 0) fifth.push_back(dense[i].look.enu);
    sum = sum + dense[i].look.enu;
  }
  const TangentPlane plane(Norm(sum) > 1e-9 ? Unit(sum) : all.front());
  const TrackCounter full(all), coarse(fifth);
  const double radius = radiusDeg * kRadPerDeg;
  const double chord = std::sqrt(Chord2FromDeg(radiusDeg));
  const double h = radius / 2;

  // Lattice points within the radius (and a step) of every fifth sample.
  struct Candidate {
    long ix, iy;
    std::size_t n;
  };
  std::vector<Candidate> candidates;
  for (const Vec3& p : fifth) {
    double x = 0, y = 0;
    plane.toPlane(p, x, y);
    const long x0 = static_cast<long>(std::floor((x - radius) / h)) - 1;
    const long x1 = static_cast<long>(std::ceil((x + radius) / h)) + 1;
    const long y0 = static_cast<long>(std::floor((y - radius) / h)) - 1;
    const long y1 = static_cast<long>(std::ceil((y + radius) / h)) + 1;
    for (long ix = x0; ix <= x1; ++ix)
      for (long iy = y0; iy <= y1; ++iy) candidates.push_back({ix, iy, 0});
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.ix != b.ix ? a.ix < b.ix : a.iy < b.iy;
  });
  candidates.erase(std::unique(candidates.begin(), candidates.end(),
                               [](const Candidate& a, const Candidate& b) {
                                 return a.ix == b.ix && a.iy == b.iy;
                               }),
                   candidates.end());
  for (Candidate& c : candidates)
    c.n = coarse.count(
        plane.fromPlane(static_cast<double>(c.ix) * h, static_cast<double>(c.iy) * h), chord);
  const std::size_t starts = std::min<std::size_t>(4, candidates.size());
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<long>(starts),
                    candidates.end(), [](const Candidate& a, const Candidate& b) {
                      return a.n != b.n ? a.n > b.n : (a.ix != b.ix ? a.ix < b.ix : a.iy < b.iy);
                    });

  // Pattern search from each start on all samples.
  Vec3 bestCentre = all.front();
  std::size_t bestN = 0;
  bool any = false;
  for (std::size_t s = 0; s < starts; ++s) {
    double x = static_cast<double>(candidates[s].ix) * h;
    double y = static_cast<double>(candidates[s].iy) * h;
    std::size_t n = full.count(plane.fromPlane(x, y), chord);
    for (double step = h / 2; step >= radius * kFixedAimResolution;) {
      double bx = x, by = y;
      std::size_t bn = n;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          if (dx == 0 && dy == 0) continue;
          const double cx = x + dx * step, cy = y + dy * step;
          const std::size_t cn = full.count(plane.fromPlane(cx, cy), chord);
          if (cn > bn) bx = cx, by = cy, bn = cn;
        }
      if (bn > n) {
        x = bx, y = by, n = bn;
      } else {
        step /= 2;
      }
    }
    if (!any || n > bestN) {
      any = true;
      bestN = n;
      bestCentre = plane.fromPlane(x, y);
    }
  }

  // Centre the aim on the samples it keeps.
  std::vector<Vec3> kept;
  const double chord2 = chord * chord;
  for (const Vec3& p : all)
    if (Distance2(bestCentre, p) <= chord2) kept.push_back(p);
  if (!kept.empty()) {
    const Cap cap = MinimalCap(kept);
    const std::size_t n = full.count(cap.centre, chord);
    if (n >= bestN) bestCentre = cap.centre, bestN = n;
  }
  best.aim = AzElFromEnu(bestCentre);
  best.samplesWithin = bestN;
  best.hoursWithin = static_cast<double>(bestN) * stepSeconds / 3600.0;
  return best;
}

LossReach NextReach(const TemeSource& source, const SiteFrame& site,
                    std::span<const SkyPoint> dense, AzEl aim, double radiusDeg, UtcInstant from) {
  LossReach out;
  const Vec3 aimDirection = EnuFromAzEl(aim);
  const double limit = Chord2FromDeg(radiusDeg);
  SkyFix now = SkyAt(source, site, from);
  if (!now.error.empty()) {
    out.error = std::move(now.error);
    return out;
  }
  if (Distance2(aimDirection, now.point.look.enu) >= limit) {
    out.reached = true;
    out.utc = from;
    return out;
  }
  double within = 0;  // seconds from `from`
  for (const SkyPoint& p : dense) {
    const double t = p.utc.secondsSince(from);
    if (!(t > 0)) continue;
    if (Distance2(aimDirection, p.look.enu) < limit) {
      within = t;
      continue;
    }
    double beyond = t;
    while (beyond - within > kPlanToleranceSeconds) {
      const double mid = (within + beyond) / 2;
      SkyFix fix = SkyAt(source, site, from.plusSeconds(mid));
      if (!fix.error.empty()) {
        out.error = std::move(fix.error);
        return out;
      }
      (Distance2(aimDirection, fix.point.look.enu) < limit ? within : beyond) = mid;
    }
    out.reached = true;
    out.utc = from.plusSeconds(beyond);
    return out;
  }
  return out;
}

}  // namespace skarvel::sky
