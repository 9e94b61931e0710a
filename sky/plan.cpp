// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/plan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "sky/cap.h"
#include "sky/detail.h"

namespace skarvel::sky {

namespace {

// The most lattice points the fixed aim's vote keeps (4 bytes each).
constexpr double kMaxLatticeCells = 1 << 22;

double Distance2(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return Dot(d, d);
}

// A hold's directions kept in random order, as the smallest-cap step wants
// them: each new one goes to the end and changes places with a random one
// (xorshift64, Marsaglia 2003, fixed seed: the same plan every time). The
// point that last widened a cap is moved to the front (Welzl's move-to-front
// heuristic), where the next search meets it first.
class Window {
 public:
  void reset(Vec3 first) {
    points_.assign(1, first);
    cap_ = Cap{first, 0.0};
  }
  // The smallest cap of the window and p, or a cap wider than the limit.
  Cap with(Vec3 p, double limit) {
    if (cap_.contains(p)) return cap_;
    std::size_t grown = points_.size();
    const Cap cap = MinimalCapWith(points_, p, limit, &grown);
    if (grown < points_.size()) std::swap(points_[0], points_[grown]);
    return cap;
  }
  void add(Vec3 p, const Cap& capWithP) {
    points_.push_back(p);
    state_ ^= state_ << 13, state_ ^= state_ >> 7, state_ ^= state_ << 17;
    // Anywhere but the front (there are two at least now).
    std::swap(points_.back(), points_[1 + state_ % (points_.size() - 1)]);
    cap_ = capWithP;
  }
  const Cap& cap() const { return cap_; }

 private:
  std::vector<Vec3> points_;
  Cap cap_;
  std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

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

  Window window;
  double from = 0;                         // this hold's start, seconds from origin
  Vec3 fromDirection = dense[0].look.enu;  // the satellite there
  std::size_t next = 1;                    // the first sample after `from`
  for (;;) {
    window.reset(fromDirection);
    // Extend by whole samples while the window still fits in the limit.
    Vec3 last = fromDirection;
    for (; next < dense.size(); ++next) {
      const Vec3 p = dense[next].look.enu;
      const Cap wider = window.with(p, limit);
      if (wider.chord2 > limit) break;
      window.add(p, wider);
      last = p;
    }
    Cap cap = window.cap();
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
    Vec3 endDirection = last;
    while (fails - fits > kPlanToleranceSeconds) {
      const double mid = (fits + fails) / 2;
      SkyFix fix = SkyAt(source, site, origin.plusSeconds(mid));
      if (!fix.error.empty()) {
        plan.error = std::move(fix.error);
        return plan;
      }
      const Cap trial = window.with(fix.point.look.enu, limit);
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
      cap = window.with(endDirection, std::numeric_limits<double>::infinity());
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
    e1_ = detail::UnitOf(Cross(seed, m_));
    e2_ = Cross(m_, e1_);
  }
  void toPlane(Vec3 p, double& x, double& y) const {
    const double c = Dot(m_, p);
    const Vec3 across = p - c * m_;
    const double s = detail::Length(across);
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

// Counts the track's points within a chord of a centre, by blocks of
// neighbours: a block whose bounding ball (centre b, radius r, chords in
// space) lies wholly inside or wholly outside the chord of the centre c is
// counted whole, by the triangle inequality (|c - b| + r <= chord: all in;
// |c - b| - r > chord: none), the rest point by point.
class TrackCounter {
 public:
  explicit TrackCounter(std::vector<Vec3> points) : points_(std::move(points)) {
    for (std::size_t first = 0; first < points_.size(); first += kBlock) {
      const std::size_t last = std::min(points_.size(), first + kBlock);
      Vec3 sum;
      for (std::size_t i = first; i < last; ++i) sum = sum + points_[i];
      Block b{detail::Length(sum) > 0 ? detail::UnitOf(sum) : points_[first], 0, first, last};
      for (std::size_t i = first; i < last; ++i)
        b.radius = std::max(b.radius, std::sqrt(Distance2(b.centre, points_[i])));
      b.radius *= 1 + 1e-9;  // rounding never counts a block whole wrongly
      blocks_.push_back(b);
    }
  }
  std::size_t count(Vec3 centre, double chord) const {
    const double chord2 = chord * chord;
    std::size_t n = 0;
    for (const Block& b : blocks_) {
      const double d = std::sqrt(Distance2(centre, b.centre));
      if (d - b.radius > chord) continue;
      if (d + b.radius <= chord) {
        n += b.last - b.first;
        continue;
      }
      for (std::size_t i = b.first; i < b.last; ++i) n += Distance2(centre, points_[i]) <= chord2;
    }
    return n;
  }
  const std::vector<Vec3>& points() const { return points_; }

 private:
  static constexpr std::size_t kBlock = 16;
  struct Block {
    Vec3 centre;
    double radius;
    std::size_t first, last;
  };
  std::vector<Vec3> points_;
  std::vector<Block> blocks_;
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
  std::vector<Vec3> all;
  all.reserve(counted);
  Vec3 sum;
  for (std::size_t i = 0; i < counted; ++i) {
    all.push_back(dense[i].look.enu);
    sum = sum + dense[i].look.enu;
  }
  const TangentPlane plane(detail::Length(sum) > 1e-9 ? detail::UnitOf(sum) : all.front());
  const TrackCounter full(all);
  const double radius = radiusDeg * detail::kRadPerDeg;
  const double chord = std::sqrt(Chord2FromDeg(radiusDeg));

  // Votes on a lattice in the plane: each sample votes for the lattice
  // points within the radius of it there.
  std::vector<double> xs(counted), ys(counted);
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (std::size_t i = 0; i < counted; ++i) {
    plane.toPlane(all[i], xs[i], ys[i]);
    x0 = i == 0 ? xs[i] : std::min(x0, xs[i]), x1 = i == 0 ? xs[i] : std::max(x1, xs[i]);
    y0 = i == 0 ? ys[i] : std::min(y0, ys[i]), y1 = i == 0 ? ys[i] : std::max(y1, ys[i]);
  }
  double h = radius / 2;
  x0 -= radius + h, y0 -= radius + h, x1 += radius + h, y1 += radius + h;
  // A lattice too large for the memory (a wide track, a narrow beam) is
  // made coarser; the search below starts from it all the same.
  auto cells = [&](double lo, double hi) { return static_cast<std::size_t>((hi - lo) / h) + 1; };
  while (static_cast<double>(cells(x0, x1)) * static_cast<double>(cells(y0, y1)) > kMaxLatticeCells)
    h *= 2;
  const std::size_t nx = cells(x0, x1), ny = cells(y0, y1);
  std::vector<std::uint32_t> votes(nx * ny, 0);
  for (std::size_t i = 0; i < counted; ++i) {
    const double fx = (xs[i] - x0) / h, fy = (ys[i] - y0) / h, r = radius / h;
    const auto ixLow = static_cast<std::size_t>(std::max(0.0, std::ceil(fx - r)));
    const auto ixHigh = std::min(nx - 1, static_cast<std::size_t>(std::floor(fx + r)));
    for (std::size_t ix = ixLow; ix <= ixHigh; ++ix) {
      const double dx = static_cast<double>(ix) - fx;
      const double s = std::sqrt(std::max(0.0, r * r - dx * dx));
      const auto iyLow = static_cast<std::size_t>(std::max(0.0, std::ceil(fy - s)));
      const auto iyHigh = std::min(ny - 1, static_cast<std::size_t>(std::floor(fy + s)));
      for (std::size_t iy = iyLow; iy <= iyHigh; ++iy) ++votes[ix * ny + iy];
    }
  }
  // The four lattice points with the most votes (the first of equals).
  constexpr std::size_t kStarts = 4;
  std::size_t top[kStarts] = {0, 0, 0, 0};
  std::size_t found = 0;
  for (std::size_t c = 0; c < votes.size(); ++c) {
    if (votes[c] == 0) continue;
    std::size_t at = 0;
    if (found < kStarts) {
      at = found++;
    } else if (votes[c] > votes[top[kStarts - 1]]) {
      at = kStarts - 1;
    } else {
      continue;
    }
    top[at] = c;
    for (; at > 0 && votes[top[at - 1]] < votes[top[at]]; --at) std::swap(top[at - 1], top[at]);
  }
  const std::size_t starts = found;

  // Around each start, the best of a 5 by 5 grid of half a lattice step,
  // spanning a step each way; then of one half as fine around the best, and
  // so on down to the resolution; the first of equals stays.
  Vec3 bestCentre = all.front();
  std::size_t bestN = 0;
  for (std::size_t s = 0; s < starts; ++s) {
    double x = x0 + static_cast<double>(top[s] / ny) * h;
    double y = y0 + static_cast<double>(top[s] % ny) * h;
    std::size_t n = full.count(plane.fromPlane(x, y), chord);
    for (double step = h / 2;; step /= 2) {
      const double cx = x, cy = y;
      for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j) {
          if (i == 0 && j == 0) continue;
          const double px = cx + i * step, py = cy + j * step;
          const std::size_t pn = full.count(plane.fromPlane(px, py), chord);
          if (pn > n) x = px, y = py, n = pn;
        }
      if (step <= radius * kFixedAimResolution) break;
    }
    if (s == 0 || n > bestN) {
      bestN = n;
      bestCentre = plane.fromPlane(x, y);
    }
  }

  // Centre the aim on the samples it keeps.
  std::vector<Vec3> kept;
  const double chord2 = chord * chord;
  for (const Vec3& p : full.points())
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
