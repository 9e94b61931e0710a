// SPDX-License-Identifier: GPL-3.0-or-later
// The coming year's sun outages: the table, and the sun-satellite angle
// around the next outage's peak.
#include "sun/outages.h"

#include <string>
#include <variant>
#include <vector>

#include "clock/local_text.h"
#include "sky/day.h"
#include "values/calendar_text.h"
#include "windows/layouts/skytrack.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/dish.h"
#include "windows/shared/site.h"
#include "windows/shared/time_base.h"
#include "windows/skytrack/aim.h"
#include "windows/skytrack/figures.h"
#include "windows/skytrack/plot.h"
#include "windows/skytrack/refresh.h"
#include "windows/skytrack/satellite.h"
#include "windows/skytrack/state.h"
#include "windows/skytrack/texts.h"

namespace skarvel::skytrack {

void UpdateOutages(WindowSet& ws) {
  Vars& v = SkyVars(ws);
  const Selection& m = SelectionOf(ws);
  const SkySite& site = SiteOf(ws);
  const Satellite sat = Selected(ws);
  // While the site is refused, the outages stay as they were, marked.
  if (HoldForSite(ws, kOutageFigures, HasFirstLine(m) && sat.ok())) return;
  const UtcInstant utc = PresentUtc(ws);
  DayInputs inputs = InputsOf(ws, site, v);
  inputs.aim = {};
  if (v.outagesMade && inputs == v.outageInputs && utc < v.outagesUntil) return;
  v.outagesMade = true;
  v.outageInputs = inputs;
  v.outagesUntil = utc.plusDays(365);
  v.outageStarts.clear();
  auto says = [&](const std::string& why) {
    ws.setTable(OUTAGES, {{Cell(why)}});
    ws.setSeries(SUNPLOT, {});
    MarkForBeam(ws, {OUTAGES}, {});  // no outage of the beam's threshold is listed
  };
  if (!HasFirstLine(m) || !sat.ok() || !site.ok())
    return says("No outages: the satellite has no position.");
  // The threshold is half the beamwidth and the sun's radius: a dish that
  // forms no beam gives none, and no outage is found.
  const sky::Beam dishBeam = BeamOf(DishOf(ws));
  if (!dishBeam.problem.empty()) {
    says("No outages: they cannot be computed without the dish's beam.");
    return MarkForBeam(ws, {OUTAGES}, dishBeam);
  }
  const double beam = dishBeam.widthDeg;
  const sky::SiteFrame frame = site.frame;
  const sun::SatelliteDirection direction =
      [source = sat.source(), frame](const UtcInstant& t) -> std::variant<Vec3, std::string> {
    const sky::TemeFix f = source(t);
    if (!f.error.empty()) return "No position for " + UtcText(t) + ": " + f.error;
    return sky::LookFromTeme(frame, f.positionKm, t).earthFixed;
  };
  const sun::OutageSearch search{.site = {site.latitudeDeg, site.westLongitudeDeg, 0},
                                 .beamwidthDeg = beam,
                                 .from = utc,
                                 .days = 365,
                                 .geosynchronous = sky::TrackApplies(sat.meanMotionRevPerDay)};
  const sun::OutageList list = sun::FindOutages(search, direction);
  switch (list.status) {
    case sun::OutageStatus::kBelowHorizon:
      return says("No outages: the satellite is below the horizon.");
    case sun::OutageStatus::kNotGeosynchronous:
      return says("Outages are found for geosynchronous satellites only.");
    default: break;
  }
  std::vector<TableRow> rows;
  for (const sun::Outage& o : list.outages) v.outageStarts.push_back(o.start);
  for (const sun::Outage& o : list.outages)
    rows.push_back({Cell(LocalText(ws, o.start)),
                    Cell(LocalText(ws, o.peak)),
                    Cell(LocalText(ws, o.end)),
                    Cell(UtcText(o.start)),
                    Cell(UtcText(o.peak)),
                    Cell(UtcText(o.end)),
                    NumberCell(o.smallestAngleDeg, 3),
                    {OutageDuration(o.durationS), o.durationS}});
  if (list.status == sun::OutageStatus::kFailed)
    rows.push_back({Cell("The search stopped: " + list.message)});
  if (rows.empty()) rows.push_back({Cell("No outage in the next 365 days.")});
  ws.setTable(OUTAGES, std::move(rows));
  MarkForBeam(ws, {OUTAGES}, dishBeam);
  if (!list.outages.empty()) v.outagesUntil = list.outages.front().end;

  // The angle over the hour around the next outage's peak, with the
  // threshold.
  if (list.outages.empty()) return ws.setSeries(SUNPLOT, {});
  const sun::Outage& next = list.outages.front();
  constexpr double kHalfSpanS = 1800.0, kStepS = 15.0;
  const auto curve =
      sun::AnglesToSun(next.peak.plusSeconds(-kHalfSpanS), kStepS,
                       static_cast<int>(2 * kHalfSpanS / kStepS) + 1, frame, beam, direction);
  if (!std::holds_alternative<std::vector<sun::SunSatelliteAngle>>(curve))
    return ws.setSeries(SUNPLOT, {});
  const auto& angles = std::get<std::vector<sun::SunSatelliteAngle>>(curve);
  ws.setSeries(SUNPLOT, SunPlotLines(ws, next, angles, kStepS, kHalfSpanS));
}

}  // namespace skarvel::skytrack
