// SPDX-License-Identifier: GPL-3.0-or-later
// Position sources for the sky tests: a satellite made to follow a designed
// path across a site's sky, and the Skyfield day reference interpolated
// between its nodes.
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "sky/look.h"
#include "sky/track.h"

namespace skarvel::sky::test {

// A satellite at the direction path(seconds since start) and a fixed range
// from the site: its Earth-fixed position turned back to TEME, so that the
// look angles give the designed direction again.
inline TemeSource Designed(SiteFrame site, UtcInstant start,
                           std::function<AzEl(double seconds)> path, double rangeKm = 38000) {
  return [site, start, path = std::move(path), rangeKm](UtcInstant t) {
    const Vec3 d = EnuFromAzEl(path(t.secondsSince(start)));
    const Vec3 fixed =
        site.positionKm + rangeKm * (d.x * site.east + d.y * site.north + d.z * site.up);
    return TemeFix{EarthFixedToTeme(fixed, t), {}};
  };
}

// The reference's TEME nodes at a fixed step from a start: Lagrange
// interpolation over the eight nearest nodes (for a geosynchronous orbit
// at 300 s the error is far below a millimetre).
struct Node {
  double seconds, x, y, z;
};
inline TemeSource Interpolated(std::vector<Node> nodes, UtcInstant start) {
  auto shared = std::make_shared<const std::vector<Node>>(std::move(nodes));
  return [shared, start](UtcInstant t) {
    const std::vector<Node>& n = *shared;
    const double s = t.secondsSince(start);
    const double step = n[1].seconds - n[0].seconds;
    const double f = (s - n[0].seconds) / step;
    if (!(f >= 3) || !(f <= static_cast<double>(n.size()) - 5))
      return TemeFix{{}, "outside the reference nodes"};
    const auto first = static_cast<std::size_t>(std::floor(f)) - 3;
    Vec3 p;
    for (std::size_t i = first; i < first + 8; ++i) {
      double w = 1;
      for (std::size_t j = first; j < first + 8; ++j)
        if (j != i) w *= (s - n[j].seconds) / (n[i].seconds - n[j].seconds);
      p = p + w * Vec3{n[i].x, n[i].y, n[i].z};
    }
    return TemeFix{p, {}};
  };
}

}  // namespace skarvel::sky::test
