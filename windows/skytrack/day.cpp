// SPDX-License-Identifier: GPL-3.0-or-later
// The day's figures: the TRACK table, the re-peak plan, the extremes and the
// best fixed aim, the skew over the day, the next time the loss reaches
// 1 dB, the magnetic declination at the site, the obstacle clearance and the
// sun's shadow times, and the plot.
#include "sky/day.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "magnetic/compass_mark.h"
#include "magnetic/wmm.h"
#include "sky/beam.h"
#include "sky/plan.h"
#include "values/calendar_text.h"
#include "values/fixed_text.h"
#include "windows/layouts/skytrack.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/dish.h"
#include "windows/shared/site.h"
#include "windows/shared/time_base.h"
#include "windows/skytrack/aim.h"
#include "windows/skytrack/figures.h"
#include "windows/skytrack/installation.h"
#include "windows/skytrack/plot.h"
#include "windows/skytrack/refresh.h"
#include "windows/skytrack/satellite.h"
#include "windows/skytrack/state.h"
#include "windows/skytrack/texts.h"

namespace skarvel::skytrack {

namespace {

// The day's figures that the beam gives, marked while the dish forms none.
constexpr ControlRef kBeamDayFigures[] = {TRACK, PLAN, FIXEDAIM, NEXT1DB};

void ClearDay(WindowSet& ws, const std::string& why) {
  ClearInstallation(ws, SkyVars(ws), why);
  ws.setTable(TRACK, {});
  ws.setTable(PLAN, {});
  ws.setText(EXTREMES, why);
  ws.setText(FIXEDAIM, "");
  ws.setText(SKEWRANGE, "SKEW OVER THE DAY: " + why);
  ws.setText(NEXT1DB, "");
  MarkForBeam(ws, kBeamDayFigures, {});  // no figure of the beam is shown
}

}  // namespace

void UpdateDay(WindowSet& ws) {
  Vars& v = SkyVars(ws);
  const Selection& m = SelectionOf(ws);
  const SkySite& site = SiteOf(ws);
  const Satellite sat = Selected(ws);
  const UtcInstant utc = PresentUtc(ws);
  v.dayMade = true;
  v.dayInputs = InputsOf(ws, site, v);
  v.dayStart = utc;
  // While the site is refused, the day's figures stay as they were, marked.
  if (HoldForSite(ws, kDayFigures, HasFirstLine(m) && sat.ok())) return;
  v.day = {};
  ws.setSeries(PLOT, {});

  if (site.ok()) {
    const std::optional<magnetic::MagneticField> field = magnetic::WmmField(
        {site.latitudeDeg, -site.westLongitudeDeg, 0}, magnetic::DecimalYear(utc));
    v.declinationKnown = field.has_value();
    v.compassMark.clear();
    if (field) {
      v.declinationDeg = field->declinationDeg;
      v.declinationOutOfPeriod = field->outOfPeriod;
      v.compassMark = magnetic::CompassMark(*field).value_or("");
    }
  }
  if (!HasFirstLine(m) || !sat.ok() || !site.ok()) return ClearDay(ws, "No track: no position.");
  if (!sky::TrackApplies(sat.meanMotionRevPerDay))
    return ClearDay(ws, "The track and the plan are for geosynchronous satellites.");
  if (!v.aimSet) {
    const sky::SkyFix fix = sky::SkyAt(sat.source(), site.frame, utc);
    if (!fix.error.empty()) return ClearDay(ws, fix.error + ".");
    WriteAim(ws, v, {fix.point.look.azimuthDeg, fix.point.look.elevationDeg});
    v.dayInputs.aim = v.aim;
  }
  // A dish that forms no beam gives the track and the extremes alone; every
  // figure of the beam says it cannot be computed, and is marked why.
  const sky::Beam dishBeam = BeamOf(DishOf(ws));
  const bool beamKnown = dishBeam.problem.empty();
  const double beam = beamKnown ? dishBeam.widthDeg : NAN;
  const double radius = beamKnown ? sky::OffAxisForLossDeg(1, beam) : NAN;
  v.day = sky::ComputeDay(sat.source(), site.frame, utc, radius);
  const sky::DaySky& day = v.day;
  if (day.track.empty()) return ClearDay(ws, day.error.empty() ? "No track." : day.error + ".");
  // No aim reaches a satellite that stays below the horizon: no plan is
  // offered for it, and no fixed aim; the extremes say how far below it is.
  const bool belowAllDay = day.extremes.highest.elevationDeg < 0;

  ws.setTable(TRACK, RowsOfTrack(day.track, v.aim, beam));

  // The plan.
  std::vector<TableRow> plan;
  for (const sky::Hold& h : day.plan.holds) {
    if (belowAllDay) break;
    plan.push_back({Cell(LocalText(ws, h.from)), Cell(UtcText(h.from)), Cell(UtcText(h.until)),
                    NumberCell(h.aim.azimuthDeg, 3), NumberCell(h.aim.elevationDeg, 3),
                    NumberCell(sky::PointingLossDb(h.worstOffAxisDeg, beam), 3)});
  }
  ws.setTable(PLAN, std::move(plan));

  // The extremes and the fixed aim.
  const sky::TrackExtremes& x = day.extremes;
  auto extreme = [&](const char* what, const sky::SkyExtreme& e) {
    // Within the next day: the local time of day tells when.
    return std::string(what) + Deg(e.azimuthDeg) + " az, " + Deg(e.elevationDeg) + " el at " +
           LocalText(ws, e.utc).substr(11) + "\n";
  };
  std::string ext = "OVER THE NEXT SIDEREAL DAY\n" + extreme("highest: ", x.highest) +
                    extreme("lowest: ", x.lowest) + extreme("easternmost: ", x.easternmost) +
                    extreme("westernmost: ", x.westernmost);
  ext += belowAllDay
             ? std::string("below the horizon all day")
             : "re-pointings to stay within 1 dB for 24 h: " +
                   (beamKnown ? std::to_string(day.plan.rePointings()) : BeamMark(dishBeam));
  if (!day.error.empty()) ext += "\n" + day.error;
  ws.setText(EXTREMES, ext);
  if (belowAllDay) {
    ws.setText(FIXEDAIM,
               "The satellite stays below the horizon all day: no aim reaches it, so there is no "
               "plan and no fixed aim.");
  } else if (!beamKnown) {
    ws.setText(FIXEDAIM, "BEST FIXED AIM: cannot be computed");
  } else {
    ws.setText(FIXEDAIM, "BEST FIXED AIM: " + Deg(day.fixedAim.aim.azimuthDeg) + " az, " +
                             Deg(day.fixedAim.aim.elevationDeg) + " el, within 1 dB for " +
                             FixedText(day.fixedAim.hoursWithin, 1) + " h of 24");
  }
  ws.setText(SKEWRANGE, "SKEW OVER THE DAY: " + Deg(x.skewLowDeg) + " to " + Deg(x.skewHighDeg));

  const sky::LossReach reach =
      beamKnown ? sky::NextReach(sat.source(), site.frame, day.dense, v.aim, radius, utc)
                : sky::LossReach{};
  if (!beamKnown) {
    ws.setText(NEXT1DB, "NEXT 1 dB: cannot be computed");
  } else if (!reach.error.empty()) {
    ws.setText(NEXT1DB, "NEXT 1 dB: " + reach.error);
  } else if (!reach.reached) {
    ws.setText(NEXT1DB, "NEXT 1 dB: within 1 dB all day");
  } else {
    ws.setText(NEXT1DB, "NEXT 1 dB: " + LocalText(ws, reach.utc) + " (" + UtcText(reach.utc) + ")");
  }

  MarkForBeam(ws, kBeamDayFigures, dishBeam);

  // The installation column: the obstacle clearance, and the sun's shadow
  // times for the satellite's azimuth now.
  ShowClearance(ws, v, beam);
  const sky::SkyFix now = sky::SkyAt(sat.source(), site.frame, utc);
  if (now.error.empty()) {
    ShowShadows(ws, v, site.frame, now.point.look, utc);
  } else {
    ClearInstallation(ws, v, now.error + ".");
  }

  // The plot, azimuth across and elevation up.
  const OffsetAt offsetAt = [&ws](std::int64_t s) { return LocalStateAt(ws, s).utcOffsetS; };
  DayPlot plot = DayPlotOf(ws, sat.source(), site.frame, utc, offsetAt, day, v.aim, radius, beam);
  v.plot = std::move(plot.layout);
  ws.setSeries(PLOT, std::move(plot.lines));
}

}  // namespace skarvel::skytrack
