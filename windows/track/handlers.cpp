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

void epoctim_Change(WindowSet& ws) { ws.setText(kivtle::ept, ws.text(epoctim)); }
void raofnode_Change(WindowSet& ws) { ws.setText(kivtle::raon, ws.text(raofnode)); }
void arcofper_Change(WindowSet& ws) { ws.setText(kivtle::aop, ws.text(arcofper)); }
void meananom_Change(WindowSet& ws) { ws.setText(kivtle::mnan, ws.text(meananom)); }

// An edit of any of the nine element fields, once the user ends it, reaches
// every window that computes the satellite (windows/shared/element_edits.h);
// the four copies above follow every keystroke.
void Element_Commit(WindowSet& ws) { ElementFieldEdited(ws); }

void RETURN_Click(WindowSet& ws) { ws.switchTo(WindowId::Track, WindowId::Main); }
void GOTIME_Click(WindowSet& ws) { ws.switchTo(WindowId::Track, WindowId::Time); }

// clang-format off
constexpr EventBinding kEvents[] = {
    {Timer1, Event::Timer, Timer1_Timer},
    {epoctim, Event::Change, epoctim_Change},
    {raofnode, Event::Change, raofnode_Change},
    {arcofper, Event::Change, arcofper_Change},
    {meananom, Event::Change, meananom_Change},
    {epoctim, Event::Commit, Element_Commit},
    {incl, Event::Commit, Element_Commit},
    {raofnode, Event::Commit, Element_Commit},
    {ecc, Event::Commit, Element_Commit},
    {arcofper, Event::Commit, Element_Commit},
    {meananom, Event::Commit, Element_Commit},
    {meanmot, Event::Commit, Element_Commit},
    {decayrt, Event::Commit, Element_Commit},
    {epocrev, Event::Commit, Element_Commit},
    {RETURN, Event::Click, RETURN_Click},
    {GOTIME, Event::Click, GOTIME_Click},
};
// clang-format on
static_assert(BindsOnlyItsOwn(WindowId::Track, kEvents));

}  // namespace

const WindowBehaviour kBehaviour{
    .load = nullptr, .activate = Form_Activate, .unload = nullptr, .events = kEvents};

}  // namespace skarvel::kivtletk3
