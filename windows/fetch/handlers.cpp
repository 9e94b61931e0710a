// SPDX-License-Identifier: GPL-3.0-or-later
// The FETCH SATELLITES window's handlers: the group of the settings fetched
// when the window loads, FETCH (REFRESH, CANCEL while it runs) asking the GP
// service off the window thread, polled each tick; the table with the
// satellites above the horizon ticked, a double-click ticking or unticking
// a row; the figures anew when the site changes; and SAVE writing the
// ticked ones as a new file.
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "fetch/gp_service.h"
#include "platform/atomic_file.h"
#include "values/calendar_text.h"
#include "values/date_serial.h"
#include "values/fixed_text.h"
#include "windows/fetch/state.h"
#include "windows/fetch/window.h"
#include "windows/layouts/fetch.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/site.h"
#include "windows/shared/time_base.h"
#include "windows/shared/topics.h"

namespace skarvel::fetch {

namespace {

FetchVars& Vars(WindowSet& ws) { return VarsOf<FetchVars>(ws, kId); }

// The poll's interval while a fetch runs, the layout's.
constexpr int kPollMs = kControls[Poll.index].interval;

std::string BytesText(std::uint64_t bytes) {
  if (bytes < 1000) return std::to_string(bytes) + " bytes";
  if (bytes < 1'000'000) return std::to_string((bytes + 500) / 1000) + " kB";
  const std::uint64_t tenths = (bytes + 50'000) / 100'000;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

// The group of a query ("GROUP=geo&FORMAT=csv" gives "geo"); empty when it
// names none.
std::string GroupOf(std::string_view query) {
  const std::size_t at = query.find("GROUP=");
  if (at == std::string_view::npos || (at > 0 && query[at - 1] != '&')) return {};
  const std::string_view rest = query.substr(at + 6);
  return std::string(rest.substr(0, rest.find('&')));
}

std::string Trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}

std::optional<Site> SiteNow(WindowSet& ws) {
  const SkySite& site = SiteOf(ws);
  if (!site.ok()) return std::nullopt;
  return Site{site.latitudeDeg, site.westLongitudeDeg};
}

std::string Degrees(double deg, char positive, char negative) {
  return FixedText(std::fabs(deg), 1) + " " + (deg < 0 ? negative : positive);
}

// The status line once a group is shown: how many, from where, how many
// above the horizon from the site, and how many ticked.
void ShowStatus(WindowSet& ws) {
  const FetchVars& v = Vars(ws);
  std::size_t ticked = 0, above = 0;
  for (const Candidate& c : v.candidates) {
    ticked += c.ticked;
    above += c.above;
  }
  const UtcInstant now = PresentUtc(ws);
  std::string text = std::to_string(v.candidates.size()) + " satellites: " + v.source + ". ";
  if (const std::optional<Site> site = SiteNow(ws)) {
    text += std::to_string(above) + " above the horizon from " +
            Degrees(site->latitudeDeg, 'N', 'S') + ", " +
            Degrees(site->westLongitudeDeg, 'W', 'E') + " at " +
            (SerialInRange(now.serial()) ? UtcText(now, TextTo::kMinute) : std::string("now"));
  } else {
    text += "No elevations: " + SiteOf(ws).refused;
  }
  text +=
      "; " + std::to_string(ticked) + " ticked to SAVE (a double-click ticks or unticks a row).";
  ws.setText(status, text);
  ws.clearProblem(status);
}

void ShowTable(WindowSet& ws) {
  FetchVars& v = Vars(ws);
  Refigure(v.candidates, SiteNow(ws), PresentUtc(ws), SiteMark(ws));
  ws.setTable(List, RowsOf(v.candidates));
  ShowStatus(ws);
}

void ShowProgress(WindowSet& ws) {
  const FetchVars& v = Vars(ws);
  const HttpProgress p = v.fetch->progress().bytes;
  std::string text = (v.cancelling ? "Cancelling the fetch of " : "Asking " + v.service + " for ") +
                     v.query + ": " + BytesText(p.receivedBytes);
  if (p.totalBytes) text += " of " + BytesText(*p.totalBytes);
  ws.setText(status, text + " received; CANCEL stops it.");
}

// A fetch's end: its group shown, every satellite above the horizon ticked
// (on a refresh, those the user has not ticked or unticked); or what went
// wrong, and the table as it was.
void Finish(WindowSet& ws) {
  FetchVars& v = Vars(ws);
  const GpResult result = v.fetch->wait();
  v.fetch.reset();
  v.cancelling = false;
  ws.setInterval(Poll, 0);
  ws.setText(FETCHNOW, v.candidates.empty() ? "FETCH" : "REFRESH");
  if (result.failure) {
    ws.setText(status, result.failure->message);
    ws.markProblem(status, "the group is not fetched");
    ws.message("FETCH SATELLITES: " + result.failure->message);
    return;
  }
  const GpAnswer& answer = result.answers.front();
  v.source = answer.fromCache
                 ? "the answer of " + v.service + " to " + answer.query + " of " +
                       GpAgeText(answer.ageSeconds) +
                       " ago, kept (the same query is not asked again within 2 hours)"
                 : "the answer of " + v.service + " to " + answer.query + ", asked now";
  // A refresh of the same group keeps the ticks the user set; a satellite
  // new to it is ticked when it is above the horizon.
  std::map<int, bool> kept;
  if (answer.query == v.shownQuery)
    for (const Candidate& c : v.candidates)
      if (c.entry.set) kept[c.entry.set->catalogueNumber] = c.ticked;
  v.candidates = CandidatesOf(result.entries());
  v.shownQuery = answer.query;
  Refigure(v.candidates, SiteNow(ws), PresentUtc(ws), SiteMark(ws));
  for (Candidate& c : v.candidates) {
    const auto at = c.entry.set ? kept.find(c.entry.set->catalogueNumber) : kept.end();
    c.ticked = at != kept.end() ? at->second : c.above;
  }
  ws.setText(FETCHNOW, "REFRESH");
  ws.setTable(List, RowsOf(v.candidates));
  ShowStatus(ws);
}

void StartFetch(WindowSet& ws) {
  FetchVars& v = Vars(ws);
  const std::string group = Trimmed(ws.text(GROUP));
  if (group.empty()) {
    ws.setText(status, "Type a group of the GP service (geo, intelsat, ses ...), then FETCH.");
    ws.markProblem(status, "no group is given");
    return;
  }
  // The settings are read at each fetch, never at the start.
  GpSettings settings = GpSettingsFromEnvironment();
  settings.queries = {GpGroupQuery(group, "csv")};
  v.query = settings.queries.front();
  v.service = settings.serviceUrl;
  v.fetch = std::make_shared<GpFetch>(std::move(settings), ws.utcNowS());
  ws.setText(FETCHNOW, "CANCEL");
  ws.clearProblem(status);
  ws.setInterval(Poll, kPollMs);
  ShowProgress(ws);
}

void Form_Load(WindowSet& ws) {
  ws.setInterval(Poll, 0);  // until a fetch runs
  const GpSettings settings = GpSettingsFromEnvironment();
  std::string group = settings.queries.empty() ? std::string() : GroupOf(settings.queries.front());
  ws.setText(GROUP, group.empty() ? std::string("geo") : group);
  StartFetch(ws);
}

void FETCHNOW_Click(WindowSet& ws) {
  FetchVars& v = Vars(ws);
  if (v.fetch) {
    v.fetch->cancel();
    v.cancelling = true;
    ShowProgress(ws);
    return;
  }
  StartFetch(ws);
}

void Poll_Timer(WindowSet& ws) {
  FetchVars& v = Vars(ws);
  if (!v.fetch) return ws.setInterval(Poll, 0);
  if (v.fetch->done()) return Finish(ws);
  ShowProgress(ws);
}

void List_DblClick(WindowSet& ws) {
  FetchVars& v = Vars(ws);
  const int row = ws.activeRow(List);
  if (row < 0 || static_cast<std::size_t>(row) >= v.candidates.size()) return;
  Candidate& c = v.candidates[static_cast<std::size_t>(row)];
  c.ticked = !c.ticked;
  ws.setTable(List, RowsOf(v.candidates));
  if (!v.fetch) ShowStatus(ws);
}

// The elevations anew from another site; the ticks stay as the user left them.
void Site_Heard(WindowSet& ws) {
  if (!Vars(ws).candidates.empty()) ShowTable(ws);
}

std::string SaveSet(WindowSet& ws, const std::string& path, Overwrite overwrite) {
  if (!ws.loaded(kId)) return "SAVE: the FETCH SATELLITES window is not open.";
  const auto file = TickedFile(Vars(ws).candidates, static_cast<std::size_t>(kCatalogueSize));
  if (const auto* why = std::get_if<std::string>(&file)) return "SAVE: " + *why + ".";
  const SavedSet& saved = std::get<SavedSet>(file);
  if (const std::string error = WriteFileAtomically(path, saved.text.text, overwrite);
      !error.empty())
    return "SAVE " + error + ".";
  const std::optional<OmmForm> omm = OmmFormOf(saved.text.form);
  return "The " + std::to_string(saved.count) + " ticked satellite" +
         (saved.count == 1 ? " is" : "s are") + " saved in " + path + " as " +
         (omm ? std::string(OmmFormName(*omm)) + ", since two lines cannot hold every one of them"
              : std::string("three-line records")) +
         "; FILE OPEN reads them.";
}

// clang-format off
constexpr EventBinding kEvents[] = {
    {FETCHNOW, Event::Click, FETCHNOW_Click},
    {Poll, Event::Timer, Poll_Timer},
    {List, Event::DblClick, List_DblClick},
};
// clang-format on
static_assert(BindsOnlyItsOwn(kId, kEvents));

constexpr TopicBinding kHears[] = {
    {Topic::Site, Site_Heard},
};

}  // namespace

const WindowBehaviour kBehaviour{.load = Form_Load, .events = kEvents, .hears = kHears};

const FileSave kSaveSet{.control = SAVE,
                        .what = "the ticked satellites",
                        .suggestedName = "satellites.tle",
                        .filter = "Element sets (*.tle *.txt *.csv);;All files (*)",
                        .save = SaveSet};

void FinishFetch(WindowSet& ws) {
  if (Vars(ws).fetch) Finish(ws);
}

}  // namespace skarvel::fetch
