// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/skytrack/refresh.h"

#include "model/marks.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/dish.h"
#include "windows/shared/site.h"
#include "windows/shared/time_base.h"
#include "windows/skytrack/figures.h"

namespace skarvel::skytrack {

namespace {

// The day's figures are made again once a minute.
constexpr double kDayRefreshSeconds = 60.0;

}  // namespace

DayInputs InputsOf(WindowSet& ws, const SkySite& site, const Vars& v) {
  const Selection& s = SelectionOf(ws);
  const Dish& dish = DishOf(ws);
  return DayInputs{.set = s.key,
                   .edits = s.edits,
                   .latitudeDeg = site.latitudeDeg,
                   .westLongitudeDeg = site.westLongitudeDeg,
                   .siteOk = site.ok(),
                   .diameterM = dish.diameterM,
                   .frequencyGHz = dish.frequencyGHz,
                   .aim = v.aim};
}

void Refresh(WindowSet& ws) {
  UpdateDay(ws);
  UpdateNow(ws);
  UpdateOutages(ws);
}

void RefreshNow(WindowSet& ws) {
  Vars& v = SkyVars(ws);
  const Selection& m = SelectionOf(ws);
  if (v.dayInputs.set != m.key) v.aimSet = false;
  Refresh(ws);
}

void OnTick(WindowSet& ws) {
  Vars& v = SkyVars(ws);
  // The site or the satellite of the main window, or the clock, may have
  // moved since the last tick.
  const Selection& m = SelectionOf(ws);
  const Dish& dish = DishOf(ws);
  const SkySite& site = SiteOf(ws);
  const bool inputsMoved =
      !v.dayMade || v.dayInputs.set != m.key || v.dayInputs.diameterM != dish.diameterM ||
      v.dayInputs.frequencyGHz != dish.frequencyGHz ||
      v.dayInputs.latitudeDeg != site.latitudeDeg ||
      v.dayInputs.westLongitudeDeg != site.westLongitudeDeg || v.dayInputs.siteOk != site.ok();
  const double age = PresentUtc(ws).secondsSince(v.dayStart);
  if (inputsMoved || !(age < kDayRefreshSeconds) || age < 0) {
    RefreshNow(ws);
  } else {
    UpdateNow(ws);
  }
}

bool HoldForSite(WindowSet& ws, std::span<const ControlRef> figures, bool computable) {
  const std::string mark = SiteMark(ws);
  if (computable && !mark.empty()) {
    for (ControlRef c : figures) ws.markProblem(c, mark, MarkOf::Cause);
    return true;
  }
  const std::string ours = std::string(kCannotBeComputed) + "the site's ";
  for (ControlRef c : figures)
    if (ws.peek(c).problem.starts_with(ours)) ws.clearProblem(c);
  return false;
}

}  // namespace skarvel::skytrack
