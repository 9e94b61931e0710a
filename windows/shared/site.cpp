// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/site.h"

#include <cmath>

#include "model/marks.h"
#include "pointing/look_angles.h"
#include "pointing/site.h"
#include "pointing/site_text.h"
#include "values/field_text.h"
#include "windows/layouts/main.h"
#include "windows/layouts/track.h"
#include "windows/shared/state.h"

namespace skarvel {

namespace {

// One coordinate of the site: its field, how its text is read, and its
// parts of the shared site.
struct Coordinate {
  ControlRef field;
  SiteReading (*read)(std::string_view);
  std::string_view name;  // "latitude"
  double maxDeg;
  std::string_view range;
  double SkySite::*degrees;
  bool SkySite::*given;
  std::string SkySite::*refused;
};

const Coordinate kLatitude{.field = kivtle::lates,
                           .read = ReadLatitudeText,
                           .name = "latitude",
                           .maxDeg = kMaxLatitudeDeg,
                           .range = kLatitudeRange,
                           .degrees = &SkySite::latitudeDeg,
                           .given = &SkySite::latitudeGiven,
                           .refused = &SkySite::latitudeRefused};
const Coordinate kLongitude{.field = kivtle::lones,
                            .read = ReadWestLongitudeText,
                            .name = "longitude",
                            .maxDeg = kMaxWestLongitudeDeg,
                            .range = kWestLongitudeRange,
                            .degrees = &SkySite::westLongitudeDeg,
                            .given = &SkySite::longitudeGiven,
                            .refused = &SkySite::longitudeRefused};

// Why a coordinate is refused, as every figure of the true sky is marked
// with it: "the site's latitude is not a number", "... must be from -90 to
// 90 degrees", or the reading's problem up to the forms it lists.
std::string RefusalOf(const Coordinate& c, std::string_view problem) {
  std::string out = "the site's " + std::string(c.name) + " ";
  if (problem.starts_with("not a number")) return out + "is not a number";
  if (problem.starts_with(c.range)) return out + std::string(c.range);
  return out + "is refused: " + std::string(problem.substr(0, problem.find(": ")));
}

// The shared site after a change of one coordinate: its frame, whether it is
// accepted and why not. Says whether anything changed since before.
bool Settle(SkySite& site, const SkySite& before) {
  site.accepted = site.latitudeGiven && site.longitudeGiven;
  site.refused = !site.latitudeRefused.empty() ? site.latitudeRefused : site.longitudeRefused;
  const bool moved =
      site.latitudeDeg != before.latitudeDeg || site.westLongitudeDeg != before.westLongitudeDeg;
  if (site.accepted && (moved || !before.accepted))
    site.frame = sky::SiteOnWgs84(site.latitudeDeg, site.westLongitudeDeg);
  return moved || site.accepted != before.accepted || site.refused != before.refused;
}

bool ReadCoordinate(WindowSet& ws, const Coordinate& c) {
  SkySite& site = Shared(ws).site;
  const SkySite before = site;
  const SiteReading r = c.read(ws.text(c.field));
  if (r.degrees) {
    site.*c.degrees = *r.degrees;
    site.*c.given = true;
    (site.*c.refused).clear();
  } else {
    site.*c.refused = RefusalOf(c, r.problem);
  }
  return Settle(site, before);
}

bool TakeAsRead(WindowSet& ws, const Coordinate& c, double degrees) {
  SkySite& site = Shared(ws).site;
  // The field has just been written; its reading comes first, so that the
  // digits land only on a text the site's rule accepts.
  ReadCoordinate(ws, c);
  if (!(std::fabs(degrees) <= c.maxDeg) || !(site.*c.refused).empty()) return false;
  const SkySite before = site;
  site.*c.degrees = degrees;
  return Settle(site, before);
}

// Marks a field by the site's rule, as model/field_io.h's ReadNumber marks a
// number: a mark about what the text stands for is not the text's to clear.
std::optional<double> CheckField(WindowSet& ws, const Coordinate& c) {
  const SiteReading r = c.read(ws.text(c.field));
  if (ws.peek(c.field).problemOf != MarkOf::Text) return std::nullopt;
  if (r.degrees) {
    ws.clearProblem(c.field);
  } else {
    ws.markProblem(c.field, r.problem);
  }
  return r.degrees;
}

}  // namespace

const SkySite& SiteOf(WindowSet& ws) { return Shared(ws).site; }

bool ReadSiteLatitude(WindowSet& ws) { return ReadCoordinate(ws, kLatitude); }
bool ReadSiteLongitude(WindowSet& ws) { return ReadCoordinate(ws, kLongitude); }

bool TakeSiteLatitudeAsRead(WindowSet& ws, double latitudeDeg) {
  return TakeAsRead(ws, kLatitude, latitudeDeg);
}
bool TakeSiteLongitudeAsRead(WindowSet& ws, double westLongitudeDeg) {
  return TakeAsRead(ws, kLongitude, westLongitudeDeg);
}

MainWindowSiteDeg MainWindowSite(WindowSet& ws) {
  return {ReadLatitudeText(ws.text(kivtle::lates)).degrees,
          ReadWestLongitudeText(ws.text(kivtle::lones)).degrees};
}

MainWindowSiteDeg CheckSiteFields(WindowSet& ws) {
  MainWindowSiteDeg out;
  out.latitudeDeg = CheckField(ws, kLatitude);
  out.westLongitudeDeg = CheckField(ws, kLongitude);
  return out;
}

void ShowSiteFieldInWindowForm(WindowSet& ws, ControlRef field) {
  const Coordinate& c = field == kivtle::lates ? kLatitude : kLongitude;
  if (field != c.field) return;
  const std::string text = ws.text(field);
  if (DirectNumber(text)) return;
  if (const SiteReading r = c.read(text); r.degrees) ws.setText(field, NumText(*r.degrees));
}

std::string SiteMark(WindowSet& ws) {
  const SkySite& site = SiteOf(ws);
  if (site.ok()) return {};
  return std::string(kCannotBeComputed) +
         (site.refused.empty() ? std::string("no site has been given") : site.refused);
}

std::optional<sky::AzEl> FixedSlotAim(WindowSet& ws) {
  const MainWindowSiteDeg site = MainWindowSite(ws);
  const std::optional<double> lon = ws.numberOf(kivtletk3::lonofnode);
  if (!site.latitudeDeg || !site.westLongitudeDeg || !lon) return std::nullopt;
  const double dLon = look::LongitudeDifference(*site.westLongitudeDeg, *lon);
  const double latRad = look::LatitudeRad(*site.latitudeDeg);
  const sky::AzEl aim{look::AzimuthDeg(dLon, latRad), look::ElevationDeg(dLon, latRad)};
  if (!std::isfinite(aim.azimuthDeg) || !std::isfinite(aim.elevationDeg)) return std::nullopt;
  return sky::AzEl{sky::NormalAzimuthDeg(aim.azimuthDeg), aim.elevationDeg};
}

}  // namespace skarvel
