// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/fixed_aim.h"

#include <cmath>
#include <optional>

#include "sky/beam.h"
#include "sky/day.h"
#include "sky/look.h"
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

void MarkFixedAim(WindowSet& ws) {
  const Selection& s = SelectionOf(ws);
  if (s.tleln1.empty()) return;
  // A new entry's ticks count from naught.
  MainVars& v = Vars(ws);
  const std::string lines = s.tleln1 + '\n' + s.tleln2;
  if (lines != v.aimMarkLines) {
    v.aimMarkLines = lines;
    v.aimMarkTicks = 0;
  }
  const CatalogueEntry* entry = SelectedEntry(ws);
  if (!entry || !entry->model || !sky::TrackApplies(entry->set->meanMotionRevPerDay)) return;
  if (v.aimMarkTicks++ == 0) return;
  const SkySite& site = SiteOf(ws);
  if (!site.ok()) return;
  const std::optional<sky::AzEl> slot = FixedSlotAim(ws);
  if (!slot) return;
  const sky::SkyFix fix = sky::SkyAt(entry->source, site.frame, PresentUtc(ws));
  if (!fix.error.empty() || fix.point.look.elevationDeg < 0) return;
  const double angle =
      sky::AngleBetweenDeg(*slot, {fix.point.look.azimuthDeg, fix.point.look.elevationDeg});
  // A dish that forms no beam has no 1 dB angle to hold the aim to.
  const sky::Beam beam = BeamOf(DishOf(ws));
  if (!beam.problem.empty()) {
    const std::string mark =
        "whether the satellite is within the dish's 1 dB angle of this aim " + BeamMark(beam);
    ws.markProblem(azim, mark);
    ws.markProblem(elev, mark);
    return;
  }
  const double limit = sky::OffAxisForLossDeg(1, beam.widthDeg);
  if (!std::isfinite(angle) || !(angle > limit)) return;
  const std::string mark = FixedAimMark(angle);
  ws.markProblem(azim, mark);
  ws.markProblem(elev, mark);
}

}  // namespace skarvel::kivtle
