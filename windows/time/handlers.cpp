// SPDX-License-Identifier: GPL-3.0-or-later
// The time window's handlers: start values, the UTC offset and longitude
// bars, the date-and-time setter, and switching. The clock timers and the
// sidereal-time button live with the clock computations.
#include <optional>

#include "model/window_set.h"
#include "values/field_text.h"
#include "values/format.h"
#include "windows/layouts/main.h"
#include "windows/layouts/time.h"
#include "windows/shared/time_base.h"
#include "windows/time/clocks.h"
#include "windows/time/setter.h"
#include "windows/time/state.h"
#include "windows/time/window.h"

namespace skarvel::kivtime {

namespace {

// The setter: each scroll bar with the field it fills.
struct SetterPart {
  ControlRef bar;
  ControlRef field;
};
// clang-format off
constexpr SetterPart kSetter[] = {
    {VScroll1, Text4}, {VScroll2, Text5}, {VScroll3, Text6},
    {VScroll4, Text7}, {VScroll5, Text8}, {VScroll6, Text9},
};
// clang-format on

void Form_Load(WindowSet& ws) {
  for (const SetterPart& p : kSetter) ws.setText(p.field, NumText(ws.value(p.bar)));
  ws.setText(longi, NumText(ws.value(HScroll2) / 10.0));
  ws.setText(deltim, NumText(ws.value(HScroll1)));
}

// "SET CURRENT": the current UTC, as the last clock tick left it, into the
// setter fields, and from them into the setter bars.
void Command1_Click(WindowSet& ws) {
  const double utcser = kivtime::Vars(ws).utcser;
  constexpr const char* kPatterns[] = {"yyyy", "mm", "dd", "hh", "nn", "ss"};
  constexpr ControlRef kFields[] = {Text6, Text5, Text4, Text7, Text8, Text9};
  for (int i = 0; i < 6; ++i) ws.setText(kFields[i], NumText(Val(Format(utcser, kPatterns[i]))));
  for (const SetterPart& p : kSetter) {
    const std::optional<double> n = ws.numberOf(p.field);
    const std::optional<std::int32_t> whole = n ? WholeNumber(*n) : std::nullopt;
    if (whole) ws.setValue(p.bar, *whole);
  }
}

template <int I>
void Setter_Change(WindowSet& ws) {
  ws.setText(kSetter[I].field, NumText(ws.value(kSetter[I].bar)));
}

void HScroll1_Change(WindowSet& ws) {
  OffsetBarChanged(ws);
  // A zone shows its exact offset in deltim itself.
  if (!FollowsZone(ws)) ws.setText(deltim, NumText(ws.value(HScroll1)));
}
void HScroll2_Change(WindowSet& ws) { ws.setText(longi, NumText(ws.value(HScroll2) / 10.0)); }
void longi_Change(WindowSet& ws) { ws.setText(kivtle::lones, ws.text(longi)); }

void GOTLE_Click(WindowSet& ws) { ws.switchTo(WindowId::Time, WindowId::Main); }

// clang-format off
constexpr EventBinding kEvents[] = {
    {Timer1, Event::Timer, Timer1_Timer},
    {Timer2, Event::Timer, Timer2_Timer},
    {Command1, Event::Click, Command1_Click},
    {Command2, Event::Click, Command2_Click},
    {VScroll1, Event::Change, Setter_Change<0>},
    {VScroll2, Event::Change, Setter_Change<1>},
    {VScroll3, Event::Change, Setter_Change<2>},
    {VScroll4, Event::Change, Setter_Change<3>},
    {VScroll5, Event::Change, Setter_Change<4>},
    {VScroll6, Event::Change, Setter_Change<5>},
    {HScroll1, Event::Change, HScroll1_Change},
    {HScroll2, Event::Change, HScroll2_Change},
    {longi, Event::Change, longi_Change},
    {Text4, Event::Change, SetterField_Change},
    {Text5, Event::Change, SetterField_Change},
    {Text6, Event::Change, SetterField_Change},
    {Text7, Event::Change, SetterField_Change},
    {Text8, Event::Change, SetterField_Change},
    {Text9, Event::Change, SetterField_Change},
    {GOTLE, Event::Click, GOTLE_Click},
};
// clang-format on
static_assert(BindsOnlyItsOwn(WindowId::Time, kEvents));

}  // namespace

const WindowBehaviour kBehaviour{
    .load = Form_Load, .activate = nullptr, .unload = nullptr, .events = kEvents};

}  // namespace skarvel::kivtime
