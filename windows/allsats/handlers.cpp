// SPDX-License-Identifier: GPL-3.0-or-later
// The ALL SATELLITES window's handlers: the table made when the window
// loads, refreshed by its timer, its search box, and the site and the
// catalogue it hears of (Topic::Site, Topic::Catalogue), and the selected
// entry's row as the track window's edits change it (Topic::Selection); a
// double-click on a row selects that entry in the main window, as moving its
// VScroll1 there would.
#include <cmath>
#include <optional>
#include <string>

#include "values/calendar_text.h"
#include "values/date_serial.h"
#include "values/field_text.h"
#include "values/fixed_text.h"
#include "windows/allsats/state.h"
#include "windows/allsats/window.h"
#include "windows/layouts/allsats.h"
#include "windows/layouts/main.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/site.h"
#include "windows/shared/time_base.h"
#include "windows/shared/topics.h"

namespace skarvel::allsats {

namespace {

AllSatsVars& Vars(WindowSet& ws) { return VarsOf<AllSatsVars>(ws, kId); }

// "40.0 N", "76.5 W": a tenth of a degree and the hemisphere.
std::string Degrees(double deg, char positive, char negative) {
  return FixedText(std::fabs(deg), 1) + " " + (deg < 0 ? negative : positive);
}

// The summary's present instant, to the minute.
std::string SummaryUtc(UtcInstant t) {
  if (!SerialInRange(t.serial())) return "an instant the calendar cannot show";
  return UtcText(t, TextTo::kMinute);
}

void Refresh(WindowSet& ws) {
  AllSatsVars& v = Vars(ws);
  const Catalogue& catalogue = CatalogueOf(ws);
  const Selection& selection = SelectionOf(ws);
  if (v.satellitesOf != catalogue.reads || v.editsOf != selection.edits) {
    v.satellites = SatellitesOf(catalogue.satlist);
    v.satellitesOf = catalogue.reads;
    v.editsOf = selection.edits;
    // The selected entry as the track window's edits left it.
    if (selection.edited) {
      for (Satellite& s : v.satellites) {
        if (s.entry != selection.satidx) continue;
        s = SatelliteOf(*selection.edited, selection.satidx);
        if (!selection.edited->set) s.noModel = selection.edited->unreadable;
      }
    }
  }
  // The site as every window takes it; while the main window refuses it,
  // nothing that depends on it is computed, and the summary says why.
  const SkySite& site = SiteOf(ws);
  const std::string noSite = SiteMark(ws);
  std::optional<Site> from;
  if (site.ok()) from = Site{site.latitudeDeg, site.westLongitudeDeg};
  const UtcInstant now = PresentUtc(ws);
  Table table = MakeTable(v.satellites, from, now, ws.text(search), noSite);
  v.rowEntries = std::move(table.entries);
  const std::size_t shown = table.rows.size();
  ws.setTable(List, std::move(table.rows));

  std::string text =
      std::to_string(shown) + " of " + std::to_string(v.satellites.size()) + " satellites";
  if (from) {
    text += ", " + std::to_string(table.aboveHorizon) + " above the horizon, from " +
            Degrees(from->latitudeDeg, 'N', 'S') + ", " +
            Degrees(from->westLongitudeDeg, 'W', 'E') + " at " + SummaryUtc(now);
  } else {
    text += " at " + SummaryUtc(now) + "; no directions: " +
            (site.refused.empty() ? std::string("no site has been given") : site.refused);
  }
  if (table.declinationDeg) {
    text += "; magnetic declination " + Degrees(*table.declinationDeg, 'E', 'W');
    if (table.outOfPeriod) text += " (the model is out of its period)";
    if (table.compassMark) text += "; " + *table.compassMark;
  }
  ws.setText(summary, text);
  ws.markProblem(summary, noSite);
}

void Form_Load(WindowSet& ws) { Refresh(ws); }
// The figures at once when the site's scroll bars move or another file is read.
void Site_Heard(WindowSet& ws) { Refresh(ws); }
void Catalogue_Heard(WindowSet& ws) { Refresh(ws); }
// The selected entry's row anew when the track window's edits changed it;
// a selection alone changes no row.
void Selection_Heard(WindowSet& ws) {
  if (Vars(ws).editsOf != SelectionOf(ws).edits) Refresh(ws);
}
void Minute_Timer(WindowSet& ws) { Refresh(ws); }
void search_Change(WindowSet& ws) { Refresh(ws); }

void List_DblClick(WindowSet& ws) {
  const AllSatsVars& v = Vars(ws);
  const int row = ws.activeRow(List);
  if (row < 0 || static_cast<std::size_t>(row) >= v.rowEntries.size()) return;
  ws.setValue(kivtle::VScroll1, v.rowEntries[static_cast<std::size_t>(row)]);
  // The main window, whose selection it changed, comes in front.
  ws.bringForward(WindowId::Main);
}

// clang-format off
constexpr EventBinding kEvents[] = {
    {Minute, Event::Timer, Minute_Timer},
    {search, Event::Change, search_Change},
    {List, Event::DblClick, List_DblClick},
};
// clang-format on
static_assert(BindsOnlyItsOwn(kId, kEvents));

constexpr TopicBinding kHears[] = {
    {Topic::Site, Site_Heard},
    {Topic::Catalogue, Catalogue_Heard},
    {Topic::Selection, Selection_Heard},
};

}  // namespace

const WindowBehaviour kBehaviour{.load = Form_Load, .events = kEvents, .hears = kHears};

}  // namespace skarvel::allsats
