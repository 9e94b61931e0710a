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
  const Selection& m = SelectionOf(ws);
  std::string name = m.satnam;
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  ws.setText(NAME, name.empty() ? std::string("(no element set selected)") : name);
  const SkySite& site = SiteOf(ws);
  const Satellite sat = Selected(ws);
  // A dish that forms no beam leaves every figure of the beam marked, never
  // a loss of naught.
  const sky::Beam beam = BeamOf(DishOf(ws));
  if (beam.problem.empty()) {
    ws.setText(BEAMWIDTH, "3 dB BEAMWIDTH = " + Deg(beam.widthDeg, 3) + "   1 dB at " +
                              Deg(sky::OffAxisForLossDeg(1, beam.widthDeg), 3) + " off the axis");
  } else {
    ws.setText(BEAMWIDTH, "3 dB BEAMWIDTH: cannot be computed");
  }
  MarkForBeam(ws, {BEAMWIDTH}, beam);
  std::string status;
  auto noFigures = [&](const std::string& why) {
    for (ControlRef c : {NOWAZ, NOWEL, NOWRANGE, SLOTANGLE, LOSS, SKEWNOW, MAGAZ, MOTOR})
      ws.setText(c, "");
    ws.setText(NOWAZ, why);
    ws.setText(STATUS, why);
  };
  const bool computable = !m.tleln1.empty() && sat.ok();
  if (HoldForSite(ws, kNowFigures, computable))
    return ws.setText(STATUS, "No position: " + site.refused + ".");
  if (m.tleln1.empty()) return noFigures("No element set is selected.");
  if (!sat.ok()) return noFigures("No position: " + sat.error + ".");
  const UtcInstant utc = PresentUtc(ws);
  const sky::SkyFix fix = sky::SkyAt(sat.source(), site.frame, utc);
  if (!fix.error.empty()) return noFigures(fix.error + ".");
  const sky::Look& look = fix.point.look;
  if (!v.aimSet) WriteAim(ws, v, {look.azimuthDeg, look.elevationDeg});

  const bool below = look.elevationDeg < 0;
  ws.setText(NOWAZ, "AZIMUTH NOW = " + Deg(look.azimuthDeg) + " true");
  ws.setText(NOWEL,
             "ELEVATION NOW = " + Deg(look.elevationDeg) + (below ? ": below the horizon" : ""));
  ws.setText(NOWRANGE, "RANGE NOW = " + FixedText(look.rangeKm, 1) + " km");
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
  ws.setText(SKEWNOW, "LNB SKEW NOW = " + Deg(fix.point.skewDeg, 2));
  if (v.declinationKnown) {
    ws.setText(MAGAZ, "MAGNETIC AZIMUTH NOW = " +
                          Deg(magnetic::MagneticAzimuthDeg(look.azimuthDeg, v.declinationDeg)) +
                          " (declination " + Deg(v.declinationDeg) + ")" +
                          (v.declinationOutOfPeriod
                               ? std::string(": ") + std::string(magnetic::kOutOfPeriodMark)
                               : std::string()));
  } else {
    ws.setText(MAGAZ, "MAGNETIC AZIMUTH: the magnetic model does not cover this site");
  }
  const motor::MotorAngle angle = motor::MotorAngleFor(site.latitudeDeg, site.westLongitudeDeg,
                                                       SubLongitudeEastDeg(site.frame, look));
  if (angle.status == motor::MotorStatus::kOk) {
    ws.setText(MOTOR, "MOTOR ANGLE = " + FixedText(angle.angleDeg, 3) + "\xC2\xB0 " +
                          std::string(motor::DirectionText(angle.direction)) + ", " +
                          motor::CommandText(angle.command));
  } else {
    ws.setText(MOTOR, "MOTOR ANGLE: " + std::string(motor::MotorStatusText(angle.status)));
  }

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
  MoveNowDot(ws, look, v.day.extremes.meanAzimuthDeg);
}

}  // namespace skarvel::skytrack
