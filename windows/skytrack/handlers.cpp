// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track window's handlers: made when first shown, the figures every
// second, the day's track and plan when their inputs change and once a
// minute, the dish (diameter, frequency, offset angle) and aim inputs, PEAK
// NOW and SAVE TRACK; the rotator's buttons (rotator_column.h).
#include <string>

#include "model/window_set.h"
#include "sky/beam.h"
#include "sky/offset_dish.h"
#include "values/field_text.h"
#include "windows/layouts/skytrack.h"
#include "windows/shared/dish.h"
#include "windows/shared/rotator_setup.h"
#include "windows/shared/site.h"
#include "windows/shared/topics.h"
#include "windows/shared/typed_field.h"
#include "windows/skytrack/aim.h"
#include "windows/skytrack/figures.h"
#include "windows/skytrack/refresh.h"
#include "windows/skytrack/rotator_column.h"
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
  ws.setText(ROTMODEL, RotatorSetupOf(ws).model);
  ws.setText(ROTADDR, RotatorSetupOf(ws).address);
  UpdateDay(ws);
  UpdateNow(ws);
  ws.setTable(OUTAGES, {{{"Searching the year ahead for sun outages.", {}}}});
}

void Search_Timer(WindowSet& ws) {
  ws.setInterval(Search, 0);
  UpdateOutages(ws);
}

void Tick_Timer(WindowSet& ws) {
  OnTick(ws);
  RotatorTick(ws);
}

// Closing the window stops the rotator and ends its worker.
void Form_Unload(WindowSet& ws) { CloseRotator(ws); }

// The dish inputs, taken when the user ends the edit (typed_field.h): a
// valid value becomes the dish every window uses, and every window that
// hears of the dish (this one too) is told; another is marked and the dish
// in use stays.
// The reading's value and error: a sky::DishInput or a sky::OffsetInput.
template <typename Input>
void TakeDishValue(WindowSet& ws, ControlRef box, const Input& in, double& inUse,
                   const std::string& unit) {
  if (!in.error.empty()) return RefuseTyped(ws, box, in.error, NumText(inUse) + unit);
  TakeTyped(ws, box, NumText(in.value));
  if (in.value == inUse) return;
  inUse = in.value;
  ws.tell(Topic::Dish);
}

void DIAMETER_Commit(WindowSet& ws) {
  TakeDishValue(ws, DIAMETER, sky::ReadDiameter(ws.text(DIAMETER)), DishOf(ws).diameterM, " m");
}

void FREQUENCY_Commit(WindowSet& ws) {
  TakeDishValue(ws, FREQUENCY, sky::ReadFrequency(ws.text(FREQUENCY)), DishOf(ws).frequencyGHz,
                " GHz");
}

void OFFSET_Commit(WindowSet& ws) {
  TakeDishValue(ws, OFFSET, sky::ReadOffset(ws.text(OFFSET)), DishOf(ws).offsetDeg, "\xC2\xB0");
}

// The rotator as typed, for SAVE SITE; it is read and checked when a
// rotator button is pressed.
void ROTMODEL_Change(WindowSet& ws) { RotatorSetupOf(ws).model = ws.text(ROTMODEL); }
void ROTADDR_Change(WindowSet& ws) { RotatorSetupOf(ws).address = ws.text(ROTADDR); }

// A new dish: the figures anew, once the window has made them; only those of
// now when the day's inputs are as they were (a new offset angle).
void Dish_Heard(WindowSet& ws) {
  Vars& v = SkyVars(ws);
  if (!v.dayMade) return;
  if (InputsOf(ws, SiteOf(ws), v) == v.dayInputs) return UpdateNow(ws);
  Refresh(ws);
}

// The aim typed in, one box at a time (TakeTypedAim).
void AimCommitted(WindowSet& ws, ControlRef box) {
  Vars& v = SkyVars(ws);
  if (!TakeTypedAim(ws, v, box)) return;
  if (v.dayMade) {
    UpdateDay(ws);
    UpdateNow(ws);
  }
}
void AIMAZ_Commit(WindowSet& ws) { AimCommitted(ws, AIMAZ); }
void AIMEL_Commit(WindowSet& ws) { AimCommitted(ws, AIMEL); }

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
    {DIAMETER, Event::Commit, DIAMETER_Commit},
    {FREQUENCY, Event::Commit, FREQUENCY_Commit},
    {OFFSET, Event::Commit, OFFSET_Commit},
    {ROTMODEL, Event::Change, ROTMODEL_Change},
    {ROTADDR, Event::Change, ROTADDR_Change},
    {AIMAZ, Event::Commit, AIMAZ_Commit},
    {AIMEL, Event::Commit, AIMEL_Commit},
    {PEAKNOW, Event::Click, PEAKNOW_Click},
    {SAVETRACK, Event::Click, SAVETRACK_Click},
    {SAVEPROGRAM, Event::Click, SAVEPROGRAM_Click},
    {FOLLOW, Event::Click, FOLLOW_Click},
    {FOLLOWPLAN, Event::Click, FOLLOWPLAN_Click},
    {STOPROT, Event::Click, STOPROT_Click},
    {PARK, Event::Click, PARK_Click},
};
// clang-format on
static_assert(BindsOnlyItsOwn(WindowId::Sky, kEvents));

constexpr TopicBinding kHears[] = {{Topic::Dish, Dish_Heard}};

}  // namespace

const WindowBehaviour kBehaviour{
    .load = Form_Load, .unload = Form_Unload, .events = kEvents, .hears = kHears};

}  // namespace skarvel::skytrack
