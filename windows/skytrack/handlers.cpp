// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track window's handlers: made when first shown, the figures every
// second, the day's track and plan when their inputs change and once a
// minute, the dish (diameter, frequency, offset angle) and aim inputs, PEAK
// NOW and SAVE TRACK.
#include <string>

#include "model/window_set.h"
#include "sky/beam.h"
#include "sky/offset_dish.h"
#include "values/field_text.h"
#include "windows/layouts/skytrack.h"
#include "windows/shared/dish.h"
#include "windows/shared/site.h"
#include "windows/shared/topics.h"
#include "windows/skytrack/aim.h"
#include "windows/skytrack/figures.h"
#include "windows/skytrack/refresh.h"
#include "windows/skytrack/state.h"
#include "windows/skytrack/window.h"

namespace skarvel::skytrack {

namespace {

// The window opens with the day's track and the figures of now; the search
// of the year ahead for sun outages, which takes ten times as long, runs on
// the Search timer's tick, once the window has been drawn.
void Form_Load(WindowSet& ws) {
  const Dish& dish = DishOf(ws);
  ws.setText(DIAMETER, NumText(dish.diameterM));
  ws.setText(FREQUENCY, NumText(dish.frequencyGHz));
  ws.setText(OFFSET, NumText(dish.offsetDeg));
  UpdateDay(ws);
  UpdateNow(ws);
  ws.setTable(OUTAGES, {{{"Searching the year ahead for sun outages.", {}}}});
}

void Search_Timer(WindowSet& ws) {
  ws.setInterval(Search, 0);
  UpdateOutages(ws);
}

void Tick_Timer(WindowSet& ws) { OnTick(ws); }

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

void OFFSET_Change(WindowSet& ws) {
  const sky::OffsetInput in = sky::ReadOffset(ws.text(OFFSET));
  if (!in.error.empty()) return ws.markProblem(OFFSET, in.error);
  ws.clearProblem(OFFSET);
  DishOf(ws).offsetDeg = in.value;
  ws.tell(Topic::Dish);
}

// A new dish: the figures anew, once the window has made them; only those of
// now when the day's inputs are as they were (a new offset angle).
void Dish_Heard(WindowSet& ws) {
  Vars& v = SkyVars(ws);
  if (!v.dayMade) return;
  if (InputsOf(ws, SiteOf(ws), v) == v.dayInputs) return UpdateNow(ws);
  Refresh(ws);
}

// The aim typed in (TakeTypedAim).
void Aim_Change(WindowSet& ws) {
  Vars& v = SkyVars(ws);
  if (v.writingAim) return;
  if (!TakeTypedAim(ws, v)) return;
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
    {OFFSET, Event::Change, OFFSET_Change},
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
