// SPDX-License-Identifier: GPL-3.0-or-later
// The track window's handlers: recomputation on activation and every second,
// the copies of four element fields into the main window, the edits of the
// element fields for every window, and switching.
#include "model/window_set.h"
#include "windows/layouts/main.h"
#include "windows/layouts/track.h"
#include "windows/shared/element_edits.h"
#include "windows/shared/orbcalc.h"
#include "windows/shared/trkcur.h"
#include "windows/track/window.h"

namespace skarvel::kivtletk3 {

namespace {

void Form_Activate(WindowSet& ws) { orbcalc(ws); }

void Timer1_Timer(WindowSet& ws) {
  orbcalc(ws);
  trkcur(ws);
}

// Four element fields are copied into the main window as they change; an
// edit of any of the nine reaches every window that computes the satellite
// (windows/shared/element_edits.h).
void epoctim_Change(WindowSet& ws) {
  ws.setText(kivtle::ept, ws.text(epoctim));
  ElementFieldEdited(ws);
}
void raofnode_Change(WindowSet& ws) {
  ws.setText(kivtle::raon, ws.text(raofnode));
  ElementFieldEdited(ws);
}
void arcofper_Change(WindowSet& ws) {
  ws.setText(kivtle::aop, ws.text(arcofper));
  ElementFieldEdited(ws);
}
void meananom_Change(WindowSet& ws) {
  ws.setText(kivtle::mnan, ws.text(meananom));
  ElementFieldEdited(ws);
}
void Element_Change(WindowSet& ws) { ElementFieldEdited(ws); }

void RETURN_Click(WindowSet& ws) { ws.switchTo(WindowId::Track, WindowId::Main); }
void GOTIME_Click(WindowSet& ws) { ws.switchTo(WindowId::Track, WindowId::Time); }

// clang-format off
constexpr EventBinding kEvents[] = {
    {Timer1, Event::Timer, Timer1_Timer},
    {epoctim, Event::Change, epoctim_Change},
    {raofnode, Event::Change, raofnode_Change},
    {arcofper, Event::Change, arcofper_Change},
    {meananom, Event::Change, meananom_Change},
    {incl, Event::Change, Element_Change},
    {ecc, Event::Change, Element_Change},
    {meanmot, Event::Change, Element_Change},
    {decayrt, Event::Change, Element_Change},
    {epocrev, Event::Change, Element_Change},
    {RETURN, Event::Click, RETURN_Click},
    {GOTIME, Event::Click, GOTIME_Click},
};
// clang-format on
static_assert(BindsOnlyItsOwn(WindowId::Track, kEvents));

}  // namespace

const WindowBehaviour kBehaviour{
    .load = nullptr, .activate = Form_Activate, .unload = nullptr, .events = kEvents};

}  // namespace skarvel::kivtletk3
