// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's handlers: start-up, site scroll bars, file chooser, About
// text, timer and window switching.
#include <optional>
#include <string>

#include "model/marks.h"
#include "model/window_set.h"
#include "platform/chooser.h"
#include "values/field_text.h"
#include "windows/layouts/main.h"
#include "windows/layouts/time.h"
#include "windows/layouts/track.h"
#include "windows/main/about.h"
#include "windows/main/calcaim.h"
#include "windows/main/catalogue.h"
#include "windows/main/fixed_aim.h"
#include "windows/main/rddef.h"
#include "windows/main/save_site.h"
#include "windows/main/state.h"
#include "windows/main/window.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/orbcalc.h"
#include "windows/shared/site.h"
#include "windows/shared/tlefld.h"
#include "windows/shared/topics.h"

namespace skarvel::kivtle {

namespace {

// With nothing read at start-up (the first run of an installed Skarvel, in a
// folder without the files), the file chooser starts at the sample files.
void PointChooserAtSamples(WindowSet& ws) {
  const std::optional<std::string> samples = chooser::SamplesDirectory();
  if (!samples) return;
  ws.setText(Drive1, chooser::DriveOf(*samples));
  ws.setText(Dir1, *samples);
  ws.message("Sample files are in " + *samples +
             ": \"FILE\" \"OPEN\" shows them. Copy defaults.txt and tvro.tle into the folder "
             "you start Skarvel in, and edit them for your own site, to have them read at start.");
}

void Form_Load(WindowSet& ws) {
  MainVars& v = kivtle::Vars(ws);
  v.crlf = "\r\n";
  ws.setSize(kivabout, 7875, 4035);
  Selection& selection = SelectionOf(ws);
  selection.satidx = static_cast<std::int16_t>(ws.value(VScroll1));
  for (ControlRef c : {ESCC, Drive1, Dir1, File1}) ws.setVisible(c, false);
  ws.setText(lates, NumText(0.1 * ws.value(latessc)));
  ws.setText(lones, NumText(0.1 * ws.value(lonessc)));
  ws.setText(Text3, "tvro.tle");
  rddef(ws);
  v.catalogueFile = ws.text(Text3);
  readtle(ws);
  if (CatalogueOf(ws).satlist[0].line1.empty()) PointChooserAtSamples(ws);
  // Without an element set, every result says so from the start, before the
  // first tick could compute one from the fields' first texts.
  if (!HasElementSet(selection)) {
    tlefld(ws);
    MarkCause(ws, Text24, kNoElementSet);
    ComputeForSelection(ws);
  }
  // The read's entry's orbit is derived before the first tick points at it,
  // so that no result is ever computed from the fields' first texts; the
  // results that need the present time wait for the clocks' first tick.
  if (HasElementSet(selection)) orbcalc(ws);
  ws.setText(kivabout, AboutText(v.crlf));
  // The keyboard starts on the first site field (the west longitude, left of
  // the latitude), so that a key pressed first, Alt+F above all, types into
  // no file name.
  ws.setFocus(lones);
}

void Timer1_Timer(WindowSet& ws) {
  calcaim(ws);
  MarkFixedAim(ws);
  ShowElementHealth(ws);
}

// The site's text, however it changed (typed, a scroll bar, defaults.txt,
// the time window's longitude), is read once for every window, which are
// told of it when the site moved or is refused for another reason.
void lates_Change(WindowSet& ws) {
  if (ReadSiteLatitude(ws)) ws.tell(Topic::Site);
}
void lones_Change(WindowSet& ws) {
  if (ReadSiteLongitude(ws)) ws.tell(Topic::Site);
}

// A bar the user moves writes its tenths into the field, and so into the
// site, which leaves the digits defaults.txt gave.
void latessc_Change(WindowSet& ws) { ws.setText(lates, NumText(0.1 * ws.value(latessc))); }
void lonessc_Change(WindowSet& ws) { ws.setText(lones, NumText(0.1 * ws.value(lonessc))); }

// When the typing ends, a site typed with a hemisphere letter is shown in
// the window's own form, west positive ("151.21E" as -151.21).
void lates_LostFocus(WindowSet& ws) { ShowSiteFieldInWindowForm(ws, lates); }
void lones_LostFocus(WindowSet& ws) { ShowSiteFieldInWindowForm(ws, lones); }

// File chooser

void HideChooser(WindowSet& ws) {
  for (ControlRef c : {Drive1, Dir1, File1, ESCC}) ws.setVisible(c, false);
}

void OPEN_Click(WindowSet& ws) {
  for (ControlRef c : {ESCC, Drive1, Dir1, File1}) ws.setVisible(c, true);
  for (ControlRef c : {Drive1, Dir1, File1}) ws.bringToFront(c);
}

// Points the file list at a directory; a new directory has no file selected.
void SetFileListPath(WindowSet& ws, const std::string& path) {
  if (ws.text(File1) == path) return;
  ws.setText(File1, path);
  ws.setSelection(File1, "");
}

// The file list follows the directory list, and the chooser's two texts
// take what the lists now show.
void FollowDirectory(WindowSet& ws) {
  const std::string dir = ws.text(Dir1);
  SetFileListPath(ws, dir);
  MainVars& v = kivtle::Vars(ws);
  v.fpath = dir;
  v.fname = ws.selection(File1);
}

void Drive1_Change(WindowSet& ws) {
  const std::string drive = ws.text(Drive1);
  ws.setText(Dir1, drive);
  FollowDirectory(ws);
}

void Dir1_Change(WindowSet& ws) { FollowDirectory(ws); }

void File1_Click(WindowSet& ws) {
  MainVars& v = kivtle::Vars(ws);
  v.fpath = ws.text(Dir1);
  v.fname = ws.selection(File1);
}

void File1_DblClick(WindowSet& ws) {
  MainVars& v = kivtle::Vars(ws);
  // The directory and the file name are joined by the platform's rules, so
  // that the name always lands in the directory the list shows.
  ws.setText(Text3, chooser::Join(v.fpath, v.fname));
  readtle(ws);
  ComputeForSelection(ws);
  HideChooser(ws);
}

void ESCC_Click(WindowSet& ws) { HideChooser(ws); }

// About text

void ABOUT_Click(WindowSet& ws) {
  ws.setVisible(kivabout, true);
  ws.setVisible(Command2, true);
  ws.setFocus(kivabout);
}

void kivabout_KeyDown(WindowSet& ws) { ws.setVisible(kivabout, false); }
void kivabout_LostFocus(WindowSet& ws) { ws.setVisible(kivabout, false); }

void Command2_Click(WindowSet& ws) {
  ws.setVisible(kivabout, false);
  ws.setVisible(Command2, false);
}

void Command1_Click(WindowSet&) {}

// Switching

void GOTIME_Click(WindowSet& ws) { ws.switchTo(WindowId::Main, WindowId::Time); }
void gotrack_Click(WindowSet& ws) { ws.switchTo(WindowId::Main, WindowId::Track); }
// The sky track window opens beside the main window, which stays shown; open
// already, it comes in front.
void gosky_Click(WindowSet& ws) {
  ws.bringForward(WindowId::Sky);
  ws.focusWindow(WindowId::Sky);
}
// The list opens beside the main window, which stays shown; open already, it
// comes in front.
void goallsats_Click(WindowSet& ws) { ws.bringForward(WindowId::AllSats); }

void SAVESITE_Click(WindowSet& ws) { SaveSite(ws); }

// The sheet is written where the user says: the desktop's save dialog, or
// the driver's save command, reach it through the window's registry row.
void PRINTSHEET_Click(WindowSet& ws) {
  ws.message(
      "PRINT SHEET: the desktop asks where to save the pointing sheet; headless, use "
      "\"save KIVTLE.PRINTSHEET PATH\".");
}

// clang-format off
constexpr EventBinding kEvents[] = {
    {Timer1, Event::Timer, Timer1_Timer},
    {VScroll1, Event::Change, VScroll1_Change},
    {latessc, Event::Change, latessc_Change},
    {lonessc, Event::Change, lonessc_Change},
    {lates, Event::Change, lates_Change},
    {lones, Event::Change, lones_Change},
    {lates, Event::LostFocus, lates_LostFocus},
    {lones, Event::LostFocus, lones_LostFocus},
    {OPEN, Event::Click, OPEN_Click},
    {ESCC, Event::Click, ESCC_Click},
    {Drive1, Event::Change, Drive1_Change},
    {Dir1, Event::Change, Dir1_Change},
    {File1, Event::Click, File1_Click},
    {File1, Event::DblClick, File1_DblClick},
    {ABOUT, Event::Click, ABOUT_Click},
    {kivabout, Event::KeyDown, kivabout_KeyDown},
    {kivabout, Event::LostFocus, kivabout_LostFocus},
    {Command2, Event::Click, Command2_Click},
    {Command1, Event::Click, Command1_Click},
    {GOTIME, Event::Click, GOTIME_Click},
    {gotrack, Event::Click, gotrack_Click},
    {gosky, Event::Click, gosky_Click},
    {goallsats, Event::Click, goallsats_Click},
    {SAVESITE, Event::Click, SAVESITE_Click},
    {PRINTSHEET, Event::Click, PRINTSHEET_Click},
};
// clang-format on
static_assert(BindsOnlyItsOwn(WindowId::Main, kEvents));

}  // namespace

const WindowBehaviour kBehaviour{
    .load = Form_Load, .activate = nullptr, .unload = nullptr, .events = kEvents};

}  // namespace skarvel::kivtle
