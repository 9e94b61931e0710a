// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/site.h"

#include <cmath>

#include "model/field_io.h"
#include "model/marks.h"
#include "pointing/look_angles.h"
#include "pointing/site.h"
#include "windows/layouts/main.h"
#include "windows/layouts/track.h"
#include "windows/shared/state.h"

namespace skarvel {

namespace {

// Why a site field's number cannot be taken, as CheckSiteFields marks the
// field: "" when it can.
std::string Refusal(const std::optional<double>& n, double limit, std::string_view range) {
  if (!n) return "is not a number";
  if (!(std::abs(*n) <= limit)) return std::string(range);
  return {};
}

}  // namespace

const SkySite& SiteOf(WindowSet& ws) { return Shared(ws).site; }

void ReadSite(WindowSet& ws) {
  SkySite& site = Shared(ws).site;
  const std::optional<double> lat = ws.numberOf(kivtle::lates);
  const std::optional<double> lon = ws.numberOf(kivtle::lones);
  const std::string latitude = Refusal(lat, kMaxLatitudeDeg, kLatitudeRange);
  const std::string longitude = Refusal(lon, kMaxWestLongitudeDeg, kWestLongitudeRange);
  if (!latitude.empty()) {
    site.refused = "the site's latitude " + latitude;
  } else if (!longitude.empty()) {
    site.refused = "the site's longitude " + longitude;
  } else {
    site.refused.clear();
    if (!site.accepted || site.latitudeDeg != *lat || site.westLongitudeDeg != *lon) {
      site.latitudeDeg = *lat;
      site.westLongitudeDeg = *lon;
      site.frame = sky::SiteOnWgs84(*lat, *lon);
    }
    site.accepted = true;
  }
}

void CheckSiteFields(WindowSet& ws) {
  ReadInRange(ws, kivtle::lates, -kMaxLatitudeDeg, kMaxLatitudeDeg, kLatitudeRange);
  ReadInRange(ws, kivtle::lones, -kMaxWestLongitudeDeg, kMaxWestLongitudeDeg, kWestLongitudeRange);
}

std::string SiteMark(WindowSet& ws) {
  const SkySite& site = SiteOf(ws);
  if (site.ok()) return {};
  return std::string(kCannotBeComputed) +
         (site.refused.empty() ? std::string("no site has been given") : site.refused);
}

std::optional<sky::AzEl> FixedSlotAim(WindowSet& ws) {
  const SkySite& site = SiteOf(ws);
  const std::optional<double> lon = ws.numberOf(kivtletk3::lonofnode);
  if (!site.ok() || !lon) return std::nullopt;
  const double dLon = look::LongitudeDifference(site.westLongitudeDeg, *lon);
  const double latRad = look::LatitudeRad(site.latitudeDeg);
  const sky::AzEl aim{look::AzimuthDeg(dLon, latRad), look::ElevationDeg(dLon, latRad)};
  if (!std::isfinite(aim.azimuthDeg) || !std::isfinite(aim.elevationDeg)) return std::nullopt;
  return sky::AzEl{sky::NormalAzimuthDeg(aim.azimuthDeg), aim.elevationDeg};
}

}  // namespace skarvel
