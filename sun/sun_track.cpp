// SPDX-License-Identifier: GPL-3.0-or-later
#include "sun/sun_track.h"

#include <cmath>

namespace skarvel::sun {

namespace {

// Node k is at kNodeOrigin + k * kSunTrackNodeDays: midnights UTC from J2000.
constexpr UtcInstant kNodeOrigin{kJ2000 - 0.5, 0};

}  // namespace

const std::variant<Vec3, std::string>& SunTrack::node(long k) {
  auto it = nodes_.find(k);
  if (it == nodes_.end()) {
    const UtcInstant t = kNodeOrigin.plusDays(static_cast<double>(k) * kSunTrackNodeDays);
    it = nodes_.emplace(k, SunInTemeKm(t)).first;
  }
  return it->second;
}

std::variant<SunSighting, std::string> SunTrack::at(const UtcInstant& t) {
  if (!std::isfinite(t.jd1) || !std::isfinite(t.jd2)) {
    return std::string("the instant is no number");
  }
  const double x = t.daysSince(kNodeOrigin) / kSunTrackNodeDays;
  const double k = std::floor(x);
  const double u = x - k;  // 0 to 1 between nodes k and k + 1
  // Lagrange weights of the nodes k - 1, k, k + 1, k + 2 at k + u.
  const double w[4] = {-u * (u - 1) * (u - 2) / 6, (u + 1) * (u - 1) * (u - 2) / 2,
                       -(u + 1) * u * (u - 2) / 2, (u + 1) * u * (u - 1) / 6};
  Vec3 teme;
  for (int i = 0; i < 4; ++i) {
    const auto& n = node(static_cast<long>(k) - 1 + i);
    if (auto* why = std::get_if<std::string>(&n)) return *why;
    teme = teme + w[i] * std::get<Vec3>(n);
  }
  return SightFromSite(site_, EarthFixedFromTeme(t, teme));
}

}  // namespace skarvel::sun
