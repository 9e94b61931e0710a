// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/fixed_aim.h"

#include <cmath>
#include <optional>

#include "sky/beam.h"
#include "sky/day.h"
#include "sky/look.h"
#include "sky/survey.h"  // LongitudeEastDeg
#include "sky/track.h"
#include "values/fixed_text.h"
#include "windows/layouts/main.h"
#include "windows/main/state.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/dish.h"
#include "windows/shared/site.h"
#include "windows/shared/time_base.h"

namespace skarvel::kivtle {

std::string FixedAimMark(double angleDeg) {
  return "the satellite is now " + FixedText(angleDeg, 1) + "\xC2\xB0 from this aim: see SKY TRACK";
}

std::string LongitudeNowMark(double trueEastDeg, double apartDeg) {
  const bool west = trueEastDeg < 0;
  return "the satellite is now at " + FixedText(std::fabs(trueEastDeg), 2) + (west ? " W" : " E") +
         " (SGP4), " + FixedText(apartDeg, 2) +
         "\xC2\xB0 from this longitude from the mean motion: see SKY TRACK";
}

namespace {

// Text2, the longitude now from the mean motion's drift, against the
// propagator's sub-satellite point: marked when they lie further apart than
// the dish's 1 dB angle. A field that already says why it has no figure
// keeps that.
void MarkLongitudeNow(WindowSet& ws, const SkySite& site, const sky::Look& look, double limitDeg) {
  if (!ws.peek(Text2).problem.empty()) return;
  const std::optional<double> west = ws.numberOf(Text2);
  if (!west || !std::isfinite(*west)) return;
  const double trueEast =
      sky::LongitudeEastDeg(site.frame.positionKm + look.rangeKm * look.earthFixed);
  const double apart = std::fabs(std::remainder(*west + trueEast, 360.0));
  if (!std::isfinite(apart) || !(apart > limitDeg)) return;
  ws.markProblem(Text2, LongitudeNowMark(trueEast, apart));
}

}  // namespace

void MarkFixedAim(WindowSet& ws) {
  const Selection& s = SelectionOf(ws);
  if (!HasFirstLine(s)) return;
  // A new entry's ticks count from naught.
  MainVars& v = Vars(ws);
  if (s.key != v.aimMarkLines) {
    v.aimMarkLines = s.key;
    v.aimMarkTicks = 0;
  }
  const CatalogueEntry* entry = SelectedEntry(ws);
  if (!entry || !entry->model || !entry->set) return;
  if (!sky::TrackApplies(entry->set->meanMotionRevPerDay)) {
    // The fixed slot is no place such a satellite keeps to.
    ws.markProblem(azim, kNotGeosynchronousMark);
    ws.markProblem(elev, kNotGeosynchronousMark);
    return;
  }
  if (v.aimMarkTicks++ == 0) return;
  const SkySite& site = SiteOf(ws);
  if (!site.ok()) return;
  const sky::SkyFix fix = sky::SkyAt(entry->source, site.frame, PresentUtc(ws));
  if (!fix.error.empty()) return;
  // A dish that forms no beam has no 1 dB angle to hold the longitude and
  // the aim to.
  const sky::Beam beam = BeamOf(DishOf(ws));
  if (!beam.problem.empty()) {
    if (ws.peek(Text2).problem.empty())
      ws.markProblem(Text2,
                     "whether the satellite is within the dish's 1 dB angle of this longitude " +
                         BeamMark(beam));
    if (fix.point.look.elevationDeg < 0 || !FixedSlotAim(ws)) return;
    const std::string mark =
        "whether the satellite is within the dish's 1 dB angle of this aim " + BeamMark(beam);
    ws.markProblem(azim, mark);
    ws.markProblem(elev, mark);
    return;
  }
  const double limit = sky::OffAxisForLossDeg(1, beam.widthDeg);
  MarkLongitudeNow(ws, site, fix.point.look, limit);
  if (fix.point.look.elevationDeg < 0) return;
  const std::optional<sky::AzEl> slot = FixedSlotAim(ws);
  if (!slot) return;
  const double angle =
      sky::AngleBetweenDeg(*slot, {fix.point.look.azimuthDeg, fix.point.look.elevationDeg});
  if (!std::isfinite(angle) || !(angle > limit)) return;
  const std::string mark = FixedAimMark(angle);
  ws.markProblem(azim, mark);
  ws.markProblem(elev, mark);
}

}  // namespace skarvel::kivtle
