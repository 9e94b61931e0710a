// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/skytrack/refresh.h"

#include "values/field_text.h"
#include "windows/layouts/main.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/dish.h"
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
  return DayInputs{.line1 = s.tleln1,
                   .line2 = s.tleln2,
                   .latitudeDeg = site.latitudeDeg,
                   .westLongitudeDeg = site.westLongitudeDeg,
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
  if (v.dayInputs.line1 != m.tleln1 || v.dayInputs.line2 != m.tleln2) v.aimSet = false;
  Refresh(ws);
}

void OnTick(WindowSet& ws) {
  Vars& v = SkyVars(ws);
  // The site or the satellite of the main window, or the clock, may have
  // moved since the last tick.
  const Selection& m = SelectionOf(ws);
  const Dish& dish = DishOf(ws);
  const bool inputsMoved =
      !v.dayMade || v.dayInputs.line1 != m.tleln1 || v.dayInputs.line2 != m.tleln2 ||
      v.dayInputs.diameterM != dish.diameterM || v.dayInputs.frequencyGHz != dish.frequencyGHz ||
      NumText(v.dayInputs.latitudeDeg) != ws.text(kivtle::lates) ||
      NumText(v.dayInputs.westLongitudeDeg) != ws.text(kivtle::lones);
  const double age = PresentUtc(ws).secondsSince(v.dayStart);
  if (inputsMoved || !(age < kDayRefreshSeconds) || age < 0) {
    RefreshNow(ws);
  } else {
    UpdateNow(ws);
  }
}

}  // namespace skarvel::skytrack
