// SPDX-License-Identifier: GPL-3.0-or-later
// Caps on the sphere of directions: the smallest cap that holds a set of
// directions (where a dish must point to keep them all nearest its axis),
// and circles of a given angular radius around an aim, for the plot.
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "sky/look.h"
#include "values/vec3.h"

namespace skarvel::sky {

// The directions within an angle of a centre. Kept as the squared chord
// |centre - p|^2 of the boundary, which keeps full precision for the small
// angles of a dish's beam.
struct Cap {
  Vec3 centre{0, 0, 1};  // unit
  double chord2 = 0;     // 4 sin^2(radius / 2)

  bool contains(Vec3 unit) const;
  double radiusDeg() const;
};

// The squared chord of an angular radius, and back.
double Chord2FromDeg(double radiusDeg);
double DegFromChord2(double chord2);

// The smallest cap that holds every one of the unit vectors, by the
// randomised incremental algorithm (E. Welzl, "Smallest enclosing disks
// (balls and ellipsoids)", LNCS 555 (1991) 359-370; de Berg et al.,
// "Computational Geometry", 3rd ed., sec. 4.7) carried over to the sphere,
// where the circle through two points has their normalised midpoint as
// centre and the circle through three the normalised cross product of two
// chords. Expected time linear in the number of points; the order is mixed
// by a fixed seed, so the result is the same for the same points. The points
// must lie within an open hemisphere (a satellite's sky track over a stretch
// in which a dish could hold it does). `points` is reordered. An empty set
// gives a cap of radius 0 around straight up.
Cap MinimalCap(std::span<Vec3> points);

// The step of that algorithm that adds one point: the smallest cap that holds
// `points` and has `edge` on its edge, which is the smallest cap of points
// and edge together whenever edge lies outside the smallest cap of points
// (Welzl's lemma). Expected linear time when the points are in random order.
// The search stops as soon as the cap is wider than stopChord2 (squared
// chord), returning a cap that wide or wider: enough to know it does not fit.
// lastGrown, when given, receives the index of the last point that widened
// the cap (one on its edge, left as it was when none did): a caller that
// moves it to the front finds the cap's width sooner the next time.
Cap MinimalCapWith(std::span<const Vec3> points, Vec3 edge,
                   double stopChord2 = std::numeric_limits<double>::infinity(),
                   std::size_t* lastGrown = nullptr);

// Points on the sky at angular distance radiusDeg from the centre, in
// pointCount + 1 steps of bearing, the last the same as the first, each
// computed on the sphere. Azimuths are kept within 180 degrees of the
// centre's (AzimuthNearDeg), so the circle is one closed curve across north;
// a circle that encloses the zenith runs its azimuths all round.
std::vector<AzEl> CircleAround(AzEl centre, double radiusDeg, int pointCount = 72);

}  // namespace skarvel::sky
