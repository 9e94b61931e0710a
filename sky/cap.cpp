// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/cap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <utility>

#include "sky/detail.h"

namespace skarvel::sky {

namespace {

double Distance2(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return Dot(d, d);
}

// The cap with both points on its edge and its centre midway between them.
Cap CapOfTwo(Vec3 a, Vec3 b) {
  const Vec3 sum = a + b;
  const double n = detail::Length(sum);
  Cap cap;
  cap.centre = n > 0 ? sum / n : a;  // opposite points fall outside the hemisphere rule
  cap.chord2 = n > 0 ? std::max(Distance2(cap.centre, a), Distance2(cap.centre, b)) : 4.0;
  return cap;
}

// The cap with three points on its edge: its centre is the unit normal of
// the plane through them, on their side. Three points on one great circle
// (or two of them equal) have no such plane; the widest two-point cap holds
// all three then.
Cap CapOfThree(Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 normal = Cross(b - a, c - a);
  const double n = detail::Length(normal);
  if (!(n > 1e-300)) {
    Cap best = CapOfTwo(a, b);
    for (const Cap& other : {CapOfTwo(a, c), CapOfTwo(b, c)})
      if (other.chord2 > best.chord2) best = other;
    return best;
  }
  Cap cap;
  cap.centre = normal / n;
  if (Dot(cap.centre, a) < 0) cap.centre = -cap.centre;
  cap.chord2 =
      std::max({Distance2(cap.centre, a), Distance2(cap.centre, b), Distance2(cap.centre, c)});
  return cap;
}

}  // namespace

bool Cap::contains(Vec3 unit) const {
  // The tolerance covers the rounding of points that lie on the edge.
  return Distance2(centre, unit) <= chord2 * (1 + 1e-10) + 1e-24;
}

double Cap::radiusDeg() const { return DegFromChord2(chord2); }

double Chord2FromDeg(double radiusDeg) {
  const double s = 2 * std::sin(radiusDeg * detail::kRadPerDeg / 2);
  return s * s;
}

double DegFromChord2(double chord2) {
  const double half = std::sqrt(std::max(chord2, 0.0)) / 2;
  return 2 * std::asin(std::min(half, 1.0)) / detail::kRadPerDeg;
}

Cap MinimalCapWith(std::span<const Vec3> points, Vec3 edge, double stopChord2,
                   std::size_t* lastGrown) {
  Cap cap{edge, 0.0};
  for (std::size_t j = 0; j < points.size(); ++j) {
    if (cap.contains(points[j])) continue;
    // points[j] lies on the edge of the smallest cap of points[0..j] and
    // `edge` (Welzl's lemma), and so does `edge`.
    cap = CapOfTwo(edge, points[j]);
    for (std::size_t k = 0; k < j; ++k)
      if (!cap.contains(points[k])) cap = CapOfThree(edge, points[j], points[k]);
    if (lastGrown) *lastGrown = j;
    // The caps only grow as points are taken in.
    if (cap.chord2 > stopChord2) return cap;
  }
  return cap;
}

Cap MinimalCap(std::span<Vec3> points) {
  const std::size_t n = points.size();
  if (n == 0) return Cap{};
  // A fixed mix (Fisher-Yates) keeps the expected linear time on ordered
  // input, such as a track, and the result the same from run to run.
  std::minstd_rand mix(20260808u);
  for (std::size_t i = n - 1; i > 0; --i) std::swap(points[i], points[mix() % (i + 1)]);

  Cap cap{points[0], 0.0};
  for (std::size_t i = 1; i < n; ++i)
    if (!cap.contains(points[i]))
      cap = MinimalCapWith(std::span<const Vec3>(points.data(), i), points[i]);
  return cap;
}

std::vector<AzEl> CircleAround(AzEl centre, double radiusDeg, int pointCount) {
  if (pointCount < 3) pointCount = 3;
  const double a = centre.azimuthDeg * detail::kRadPerDeg;
  const double e = centre.elevationDeg * detail::kRadPerDeg;
  const Vec3 c = EnuFromAzEl(centre);
  // Across the centre: toward higher elevation, and toward higher azimuth.
  const Vec3 up{-std::sin(e) * std::sin(a), -std::sin(e) * std::cos(a), std::cos(e)};
  const Vec3 right{std::cos(a), -std::sin(a), 0};
  const double r = radiusDeg * detail::kRadPerDeg;
  std::vector<AzEl> circle;
  circle.reserve(static_cast<std::size_t>(pointCount) + 1);
  for (int i = 0; i <= pointCount; ++i) {
    const double bearing = 2 * detail::kPi * (i == pointCount ? 0 : i) / pointCount;
    const Vec3 p =
        std::cos(r) * c + std::sin(r) * (std::cos(bearing) * up + std::sin(bearing) * right);
    AzEl q = AzElFromEnu(p);
    q.azimuthDeg = AzimuthNearDeg(q.azimuthDeg, centre.azimuthDeg);
    circle.push_back(q);
  }
  return circle;
}

}  // namespace skarvel::sky
