// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/site.h"

#include <cmath>

#include "pointing/look_angles.h"
#include "windows/layouts/main.h"
#include "windows/layouts/track.h"

namespace skarvel {

SkySite SiteOf(WindowSet& ws) {
  SkySite s;
  const std::optional<double> lat = ws.numberOf(kivtle::lates);
  const std::optional<double> lon = ws.numberOf(kivtle::lones);
  if (!lat || !lon || !(std::abs(*lat) <= 90) || !std::isfinite(*lon)) return s;
  s.latitudeDeg = *lat;
  s.westLongitudeDeg = *lon;
  s.frame = sky::SiteOnWgs84(*lat, *lon);
  s.ok = true;
  return s;
}

std::optional<sky::AzEl> FixedSlotAim(WindowSet& ws) {
  const std::optional<double> lon = ws.numberOf(kivtletk3::lonofnode);
  const std::optional<double> west = ws.numberOf(kivtle::lones);
  const std::optional<double> lat = ws.numberOf(kivtle::lates);
  if (!lon || !west || !lat) return std::nullopt;
  const double dLon = look::LongitudeDifference(*west, *lon);
  const double latRad = look::LatitudeRad(*lat);
  const sky::AzEl aim{look::AzimuthDeg(dLon, latRad), look::ElevationDeg(dLon, latRad)};
  if (!std::isfinite(aim.azimuthDeg) || !std::isfinite(aim.elevationDeg)) return std::nullopt;
  return sky::AzEl{sky::NormalAzimuthDeg(aim.azimuthDeg), aim.elevationDeg};
}

}  // namespace skarvel
