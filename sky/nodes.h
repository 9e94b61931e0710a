// SPDX-License-Identifier: GPL-3.0-or-later
// A position source that asks the propagator only at nodes a fixed step
// apart and interpolates between them: the day's computations need some
// 1600 positions of a satellite whose motion is smooth over hours, and the
// propagator's time per call would otherwise dominate theirs.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "sky/track.h"
#include "values/instant.h"

namespace skarvel::sky {

// The node step. For a geosynchronous orbit 8-point interpolation at 10
// minutes stays within 1e-7 km of the propagator (SGP4 positions of an
// inclined set, tested), within 1e-5 km for an orbit of eccentricity 0.3:
// far below a millionth of a degree from the ground.
inline constexpr double kNodeSeconds = 600.0;

// Lagrange interpolation over the 8 nodes around t (Abramowitz and Stegun,
// "Handbook of Mathematical Functions", sec. 25.2): 4 before t and 4 after,
// nodes from 3 steps before `start` on, so that every instant from start to
// one step past start + spanSeconds has its 8 (the span in whole steps, plus
// 8 nodes). Where those 8 are not all there (outside that time, or a node
// without a position) the exact source is asked for t itself, so that an
// error is the propagator's own, at its own instant.
class NodeSource {
 public:
  NodeSource(const TemeSource& exact, UtcInstant start, double spanSeconds,
             double nodeSeconds = kNodeSeconds);
  TemeFix operator()(UtcInstant t) const;
  std::size_t nodeCount() const { return nodes_.size(); }

 private:
  TemeSource exact_;
  UtcInstant first_;
  double step_;
  std::vector<Vec3> nodes_;
  std::vector<bool> good_;
};

// The same as a TemeSource (the nodes shared by its copies).
TemeSource Interpolating(const TemeSource& exact, UtcInstant start, double spanSeconds,
                         double nodeSeconds = kNodeSeconds);

}  // namespace skarvel::sky
