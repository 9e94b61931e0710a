// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of now, every second: where the selected satellite stands,
// against the fixed-slot aim and the window's aim, its skew, compass and
// motor figures, and what the window cannot compute and why.
#include <cmath>
#include <optional>
#include <string>

#include "magnetic/wmm.h"
#include "pointing/motor.h"
#include "sky/beam.h"
#include "sky/day.h"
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

// The satellite's longitude east, from its Earth-fixed position.
double SubLongitudeEastDeg(const sky::SiteFrame& site, const sky::Look& look) {
  const Vec3 p = site.positionKm + look.rangeKm * look.earthFixed;
  return std::atan2(p.y, p.x) * 180.0 / M_PI;
}

}  // namespace

void UpdateNow(WindowSet& ws) {
  Vars& v = SkyVars(ws);
  NowTexts& t = v.now;
  t = {};
  const Selection& m = SelectionOf(ws);
  std::string name = m.satnam;
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  ws.setText(NAME, name.empty() ? std::string("(no element set selected)") : name);
  const SkySite& site = SiteOf(ws);
  const Satellite sat = Selected(ws);
  const Dish& dish = DishOf(ws);
  // A dish that forms no beam leaves every figure of the beam marked, never
  // a loss of naught.
  const sky::Beam beam = BeamOf(dish);
  if (beam.problem.empty()) {
    t.beamwidth = Deg(beam.widthDeg, 3);
    t.oneDbAngle = Deg(sky::OffAxisForLossDeg(1, beam.widthDeg), 3);
    ws.setText(BEAMWIDTH,
               "3 dB BEAMWIDTH = " + t.beamwidth + "   1 dB at " + t.oneDbAngle + " off the axis");
  } else {
    t.beamwidth = BeamMark(beam);  // and no 1 dB angle
    ws.setText(BEAMWIDTH, "3 dB BEAMWIDTH: cannot be computed");
  }
  MarkForBeam(ws, {BEAMWIDTH}, beam);
  t.offset = Deg(dish.offsetDeg);
  std::string status;
  auto noFigures = [&](const std::string& why) {
    for (ControlRef c : {NOWAZ, NOWEL, NOWRANGE, SLOTANGLE, LOSS, SKEWNOW, MAGAZ, MOTOR, OFFSETEL})
      ws.setText(c, "");
    ws.clearProblem(MAGAZ);
    ws.setText(NOWAZ, why);
    ws.setText(STATUS, why);
    MarkNotComputed(ws, OFFSETEL, why);
  };
  const bool computable = HasFirstLine(m) && sat.ok();
  if (HoldForSite(ws, kNowFigures, computable))
    return ws.setText(STATUS, "No position: " + site.refused + ".");
  if (!HasFirstLine(m)) return noFigures("No element set is selected.");
  if (!sat.ok()) return noFigures("No position: " + sat.error + ".");
  const UtcInstant utc = PresentUtc(ws);
  const sky::SkyFix fix = sky::SkyAt(sat.source(), site.frame, utc);
  if (!fix.error.empty()) return noFigures(fix.error + ".");
  const sky::Look& look = fix.point.look;
  if (!v.aimSet) WriteAim(ws, v, {look.azimuthDeg, look.elevationDeg});

  t.position = true;
  const bool below = look.elevationDeg < 0;
  t.azimuth = Deg(look.azimuthDeg);
  t.elevation = Deg(look.elevationDeg) + (below ? ": below the horizon" : "");
  t.range = FixedText(look.rangeKm, 1) + " km";
  ws.setText(NOWAZ, "AZIMUTH NOW = " + t.azimuth + " true");
  ws.setText(NOWEL, "ELEVATION NOW = " + t.elevation);
  ws.setText(NOWRANGE, "RANGE NOW = " + t.range);
  const std::optional<sky::AzEl> slot = FixedSlotAim(ws);
  if (slot) {
    ws.setText(SLOTAIM, "FIXED-SLOT AIM (main window) = " + Deg(slot->azimuthDeg) + " az, " +
                            Deg(slot->elevationDeg) + " el");
    ws.setText(SLOTANGLE, "ANGLE BETWEEN = " + Deg(sky::AngleBetweenDeg(
                                                   *slot, {look.azimuthDeg, look.elevationDeg})));
  } else {
    ws.setText(SLOTAIM, "FIXED-SLOT AIM: the main window's figures cannot be computed");
    ws.setText(SLOTANGLE, "");
  }
  const double off = sky::AngleBetweenDeg(v.aim, {look.azimuthDeg, look.elevationDeg});
  if (beam.problem.empty()) {
    ws.setText(LOSS,
               "LOSS FROM THE AIM NOW = " + FixedText(sky::PointingLossDb(off, beam.widthDeg), 2) +
                   " dB (" + Deg(off, 3) + " off the axis)");
  } else {
    ws.setText(LOSS,
               "LOSS FROM THE AIM NOW: cannot be computed (" + Deg(off, 3) + " off the axis)");
  }
  MarkForBeam(ws, {LOSS}, beam);
  t.skew = Deg(fix.point.skewDeg, 2);
  t.skewDeg = fix.point.skewDeg;
  ws.setText(SKEWNOW, "LNB SKEW NOW = " + t.skew);
  if (v.declinationKnown) {
    t.compass = Deg(magnetic::MagneticAzimuthDeg(look.azimuthDeg, v.declinationDeg));
    t.declination = Deg(v.declinationDeg);
    t.magneticModel = std::string(kMagneticModelName);
    if (v.declinationOutOfPeriod) t.magneticModel += ": " + std::string(magnetic::kOutOfPeriodMark);
    ws.setText(
        MAGAZ,
        "MAGNETIC AZIMUTH NOW = " + t.compass + " (declination " + t.declination + ")" +
            (v.declinationOutOfPeriod ? std::string(": ") + std::string(magnetic::kOutOfPeriodMark)
                                      : std::string()));
    // Near the magnetic poles the model itself says a compass cannot be
    // trusted, whatever the figure.
    ws.markProblem(MAGAZ, v.compassMark);
  } else {
    t.magneticModel = std::string(kMagneticModelName) + ": it does not cover this site";
    ws.setText(MAGAZ, "MAGNETIC AZIMUTH: the magnetic model does not cover this site");
    ws.clearProblem(MAGAZ);
  }
  const double subEastDeg = SubLongitudeEastDeg(site.frame, look);
  const motor::MotorAngle angle =
      motor::MotorAngleFor(site.latitudeDeg, site.westLongitudeDeg, subEastDeg);
  if (angle.status == motor::MotorStatus::kOk) {
    t.motor = FixedText(angle.angleDeg, 3) + "\xC2\xB0 " +
              std::string(motor::DirectionText(angle.direction)) + ", " +
              motor::CommandText(angle.command);
    ws.setText(MOTOR, "MOTOR ANGLE = " + t.motor);
  } else if (angle.status == motor::MotorStatus::kBelowHorizon && !below) {
    // An inclined satellite seen low, near a turn of its figure-8, while the
    // point of the arc at its longitude is not: say which is below.
    t.motor =
        "none: a polar mount's motor angle is for the geostationary arc at the "
        "satellite's longitude (" +
        FixedText(std::fabs(subEastDeg), 2) + (subEastDeg < 0 ? " W" : " E") +
        "), which is below the horizon here";
    ws.setText(MOTOR, "MOTOR ANGLE: " + t.motor);
  } else {
    t.motor = std::string(motor::MotorStatusText(angle.status));
    ws.setText(MOTOR, "MOTOR ANGLE: " + t.motor);
  }
  ShowScaleReading(ws, t, look.elevationDeg, dish.offsetDeg);

  if (!sky::TrackApplies(sat.meanMotionRevPerDay)) {
    status =
        "The track, the plan and the outages are for geosynchronous satellites (0.9 to 1.1 "
        "revolutions a day); this one makes " +
        FixedText(sat.meanMotionRevPerDay, 4) + ".";
  } else if (below) {
    status = "The satellite is below the horizon now.";
  }
  if (status.empty() && !v.day.error.empty()) status = v.day.error;
  ws.setText(STATUS, status);

  // The present dot on the plot moves every second.
  MoveNowDot(ws, look, v.day.extremes.meanAzimuthDeg, v.plot);
}

}  // namespace skarvel::skytrack
