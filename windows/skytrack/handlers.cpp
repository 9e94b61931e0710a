// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track window's handlers: made when first shown, the figures every
// second, the day's track and plan when their inputs change and once a
// minute, the dish and aim inputs, PEAK NOW and SAVE TRACK.
#include <cmath>
#include <optional>
#include <string>

#include "model/window_set.h"
#include "sky/beam.h"
#include "sky/look.h"
#include "values/field_text.h"
#include "windows/layouts/main.h"
#include "windows/layouts/skytrack.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/dish.h"
#include "windows/shared/time_base.h"
#include "windows/shared/topics.h"
#include "windows/skytrack/sky.h"
#include "windows/skytrack/state.h"
#include "windows/skytrack/window.h"

namespace skarvel::skytrack {

namespace {

Vars& SkyVars(WindowSet& ws) { return VarsOf<Vars>(ws, WindowId::Sky); }

// The day's figures are made again once a minute.
constexpr double kDayRefreshSeconds = 60.0;

void Refresh(WindowSet& ws) {
  UpdateDay(ws);
  UpdateNow(ws);
  UpdateOutages(ws);
}

// The window opens with the day's track and the figures of now; the search
// of the year ahead for sun outages, which takes ten times as long, runs on
// the Search timer's tick, once the window has been drawn.
void Form_Load(WindowSet& ws) {
  const Dish& dish = DishOf(ws);
  ws.setText(DIAMETER, NumText(dish.diameterM));
  ws.setText(FREQUENCY, NumText(dish.frequencyGHz));
  UpdateDay(ws);
  UpdateNow(ws);
  ws.setTable(OUTAGES, {{{"Searching the year ahead for sun outages.", {}}}});
}

void Search_Timer(WindowSet& ws) {
  ws.setInterval(Search, 0);
  UpdateOutages(ws);
}

void Tick_Timer(WindowSet& ws) {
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
    if (v.dayInputs.line1 != m.tleln1 || v.dayInputs.line2 != m.tleln2) v.aimSet = false;
    Refresh(ws);
  } else {
    UpdateNow(ws);
  }
}

// The dish inputs: a valid value becomes the dish every window uses, and
// every window that hears of the dish (this one too) is told; another is
// marked and the last valid dish stays in use.
void DIAMETER_Change(WindowSet& ws) {
  const sky::DishInput in = sky::ReadDiameter(ws.text(DIAMETER));
  if (!in.error.empty()) return ws.markProblem(DIAMETER, in.error);
  ws.clearProblem(DIAMETER);
  DishOf(ws).diameterM = in.value;
  ws.tell(Topic::Dish);
}

void FREQUENCY_Change(WindowSet& ws) {
  const sky::DishInput in = sky::ReadFrequency(ws.text(FREQUENCY));
  if (!in.error.empty()) return ws.markProblem(FREQUENCY, in.error);
  ws.clearProblem(FREQUENCY);
  DishOf(ws).frequencyGHz = in.value;
  ws.tell(Topic::Dish);
}

// A new dish: the figures anew, once the window has made them.
void Dish_Heard(WindowSet& ws) {
  if (SkyVars(ws).dayMade) Refresh(ws);
}

// The aim typed in: an azimuth in degrees (any turn), an elevation -90 to 90.
void Aim_Change(WindowSet& ws) {
  Vars& v = SkyVars(ws);
  if (v.writingAim) return;
  const std::optional<double> az = ws.numberOf(AIMAZ);
  const std::optional<double> el = ws.numberOf(AIMEL);
  const bool azOk = az && std::isfinite(*az);
  const bool elOk = el && std::abs(*el) <= 90;
  if (azOk)
    ws.clearProblem(AIMAZ);
  else
    ws.markProblem(AIMAZ, "not an azimuth in degrees");
  if (elOk)
    ws.clearProblem(AIMEL);
  else
    ws.markProblem(AIMEL, "not an elevation from -90 to 90 degrees");
  if (!azOk || !elOk) return;
  v.aim = {sky::NormalAzimuthDeg(*az), *el};
  v.aimSet = true;
  if (v.dayMade) {
    UpdateDay(ws);
    UpdateNow(ws);
  }
}

void PEAKNOW_Click(WindowSet& ws) {
  Vars& v = SkyVars(ws);
  v.aimSet = false;  // the next update aims at the present true direction
  UpdateNow(ws);
  UpdateDay(ws);
  UpdateNow(ws);
}

void SAVETRACK_Click(WindowSet& ws) {
  ws.message(
      "SAVE TRACK: the desktop asks where to save the track; headless, use "
      "\"save sky.SAVETRACK PATH\".");
}

// clang-format off
constexpr EventBinding kEvents[] = {
    {Tick, Event::Timer, Tick_Timer},
    {Search, Event::Timer, Search_Timer},
    {DIAMETER, Event::Change, DIAMETER_Change},
    {FREQUENCY, Event::Change, FREQUENCY_Change},
    {AIMAZ, Event::Change, Aim_Change},
    {AIMEL, Event::Change, Aim_Change},
    {PEAKNOW, Event::Click, PEAKNOW_Click},
    {SAVETRACK, Event::Click, SAVETRACK_Click},
};
// clang-format on
static_assert(BindsOnlyItsOwn(WindowId::Sky, kEvents));

constexpr TopicBinding kHears[] = {{Topic::Dish, Dish_Heard}};

}  // namespace

const WindowBehaviour kBehaviour{.load = Form_Load, .events = kEvents, .hears = kHears};

}  // namespace skarvel::skytrack
