// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/nodes.h"

#include <cmath>

namespace skarvel::sky {

namespace {
constexpr int kHalf = 4;  // nodes each side of the interval
}  // namespace

NodeSource::NodeSource(const TemeSource& exact, UtcInstant start, double spanSeconds,
                       double nodeSeconds)
    : exact_(exact), first_(start.plusSeconds(-(kHalf - 1) * nodeSeconds)), step_(nodeSeconds) {
  // From 3 steps before the start to 4 after the last whole step at or past
  // the end: 8 nodes around every instant of the span.
  const auto count = static_cast<std::size_t>(std::ceil(spanSeconds / nodeSeconds)) + 2 * kHalf;
  nodes_.resize(count);
  good_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const TemeFix fix = exact_(first_.plusSeconds(static_cast<double>(i) * step_));
    good_[i] = fix.error.empty() && std::isfinite(fix.positionKm.x) &&
               std::isfinite(fix.positionKm.y) && std::isfinite(fix.positionKm.z);
    nodes_[i] = fix.positionKm;
  }
}

TemeFix NodeSource::operator()(UtcInstant t) const {
  const double f = t.secondsSince(first_) / step_;
  // A hair of slack, so that the start itself (or a node) whose seconds
  // round a little below the whole step is not taken for the one before.
  const double k = std::floor(f + 1e-9);
  // Nodes k - 3 .. k + 4 around the interval [k, k + 1].
  if (!(k - (kHalf - 1) >= 0) || !(k + kHalf < static_cast<double>(nodes_.size())))
    return exact_(t);
  const auto low = static_cast<std::size_t>(k) - (kHalf - 1);
  for (std::size_t i = low; i < low + 2 * kHalf; ++i)
    if (!good_[i]) return exact_(t);
  // l_i(u) = prod_{j != i} (u - u_j) / (u_i - u_j), u in node steps from low.
  const double u = f - static_cast<double>(low);
  Vec3 p;
  for (int i = 0; i < 2 * kHalf; ++i) {
    double w = 1;
    for (int j = 0; j < 2 * kHalf; ++j)
      if (j != i) w *= (u - j) / (i - j);
    p = p + w * nodes_[low + static_cast<std::size_t>(i)];
  }
  return TemeFix{p, {}};
}

TemeSource Interpolating(const TemeSource& exact, UtcInstant start, double spanSeconds,
                         double nodeSeconds) {
  auto nodes = std::make_shared<const NodeSource>(exact, start, spanSeconds, nodeSeconds);
  return [nodes](UtcInstant t) { return (*nodes)(t); };
}

}  // namespace skarvel::sky
