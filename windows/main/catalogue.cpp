// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/catalogue.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/health.h"
#include "clock/clock_reading.h"
#include "model/marks.h"
#include "windows/layouts/main.h"
#include "windows/layouts/time.h"
#include "windows/main/calcaim.h"
#include "windows/main/state.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/orbcalc.h"
#include "windows/shared/time_base.h"
#include "windows/shared/tlefld.h"
#include "windows/shared/topics.h"
#include "windows/shared/trkcur.h"

namespace skarvel {

namespace {

// The window set whose read is moving the browser back to entry 1, if any.
// See readtle: the read selects entry 1 itself, so the browser stays out of it.
const WindowSet* placingBar = nullptr;

class PlacingBar {
 public:
  explicit PlacingBar(const WindowSet& ws) : previous_(placingBar) { placingBar = &ws; }
  ~PlacingBar() { placingBar = previous_; }
  PlacingBar(const PlacingBar&) = delete;
  PlacingBar& operator=(const PlacingBar&) = delete;

 private:
  const WindowSet* previous_;
};

// The selected entry as Text24 shows it: three lines, no end after the last;
// for a record that two lines cannot hold, its name and one line that says so.
std::string Shown(const Selection& s, const std::string& crlf) {
  if (!s.noLines.empty())
    return s.satnam + crlf + "two lines cannot hold this element set: " + s.noLines;
  return s.satnam + crlf + s.tleln1 + crlf + s.tleln2;
}

// Shows the selected entry; while there is none, Text24 says so.
void ShowSelection(WindowSet& ws, const Selection& s) {
  ws.setText(kivtle::Text24, Shown(s, kivtle::Vars(ws).crlf));
  if (HasElementSet(s)) {
    ws.clearProblem(kivtle::Text24);
  } else {
    MarkCause(ws, kivtle::Text24, kNoElementSet);
  }
}

}  // namespace

void readtle(WindowSet& ws) {
  const std::string name = ws.text(kivtle::Text3);

  // The whole of what the catalogue needs is read and parsed before anything
  // changes, so that a file that cannot be opened, fails part way or is
  // refused leaves the catalogue, the selection and every field as they
  // were. Its form is found from its content: three-line records, element
  // sets without name lines, or OMM (catalogue/catalogue_file.h).
  CatalogueReadOptions options;
  options.maxRecords = static_cast<std::size_t>(kCatalogueSize);
  CatalogueFileRead read = ReadCatalogueFile(name, options);
  MainVars& in = kivtle::Vars(ws);
  if (!read.accepted()) {
    for (const std::string& m : read.messages) ws.message(m);
    // A refused file is not the file in use: Text3 names that one again.
    ws.setText(kivtle::Text3, in.catalogueFile);
    return;
  }

  // Each entry is made here, once, from the set the read parsed, and its
  // propagator model with it, for every window that computes from it.
  const std::size_t records = read.entries.size();
  Catalogue& catalogue = CatalogueOf(ws);
  Selection& selection = SelectionOf(ws);
  for (std::size_t i = 0; i < catalogue.satlist.size(); ++i) {
    // Entries beyond the new file's records are emptied, so that no
    // satellite of an earlier file can be browsed as if it belonged to this
    // one.
    catalogue.satlist[i] = i < records ? MakeEntry(std::move(read.entries[i])) : CatalogueEntry{};
  }
  ++catalogue.reads;
  in.catalogueFile = name;
  catalogue.file = name;
  catalogue.form = read.form;
  catalogue.count = records;
  catalogue.held = read.held;
  catalogue.lastRecordCut = read.lastRecordCut;

  // The browser stands at entry 1 after a read, so that the bar agrees with
  // the selection the read makes. Moving the bar fires VScroll1_Change when
  // it stood elsewhere; that run is kept out (see PlacingBar), because the
  // read selects entry 1 whatever it holds, while the browser would test its
  // line 1 and, for an entry it cannot accept, put the bar back again. With
  // satidx set first, bar, satidx and selection all agree on entry 1.
  selection.satidx = 1;
  {
    const PlacingBar guard(ws);
    ws.setValue(kivtle::VScroll1, 1);
  }

  Select(selection, catalogue.satlist[0]);
  tlefld(ws);
  ShowSelection(ws, selection);
  ShowElementHealth(ws);

  // The notes on the lines, then what the read did, in the reader's order.
  for (const std::string& m : read.messages) ws.message(m);
  ws.tell(Topic::Catalogue);
}

void ShowElementHealth(WindowSet& ws) {
  const CatalogueEntry* entry = SelectedEntry(ws);
  // An empty catalogue keeps the mark that says so.
  if (entry != nullptr && !entry->problems.empty()) {
    std::string all;
    for (const std::string& p : entry->problems) all += (all.empty() ? "" : "; ") + p;
    ws.markProblem(kivtle::Text24, all);
  } else if (HasElementSet(SelectionOf(ws))) {
    ws.clearProblem(kivtle::Text24);
  }
  if (entry == nullptr || !entry->set) {
    // An edit in the track window that gives no element set says which.
    const bool edited = entry != nullptr && entry == SelectionOf(ws).edited.get();
    ws.setText(kivtle::tleage, edited ? "element set age unknown: " + entry->unreadable
                               : entry != nullptr && !entry->line1.empty()
                                   ? "element set age unknown: its lines cannot be read"
                                   : std::string());
    ws.clearProblem(kivtle::tleage);
    return;
  }
  const double age = PresentUtc(ws).daysSince(entry->set->epoch);
  ws.setText(kivtle::tleage, AgeText(age));
  if (const std::optional<std::string> mark = AgeMark(age)) {
    ws.markProblem(kivtle::tleage, *mark);
  } else {
    ws.clearProblem(kivtle::tleage);
  }
}

void kivtle::VScroll1_Change(WindowSet& ws) {
  if (placingBar == &ws) return;  // readtle is moving the bar to the entry it selected

  kivtle::Vars(ws).crlf = "\r\n";
  const Catalogue& catalogue = CatalogueOf(ws);
  Selection& selection = SelectionOf(ws);
  const int at = ws.value(VScroll1);
  // An entry is taken when its line 1 is one, or it has a set (an OMM
  // record, whose lines two may not hold).
  const auto accepts = [](const CatalogueEntry& e) { return e.line1.starts_with('1') || e.set; };
  const bool acceptable = at >= 1 && at <= kCatalogueSize &&
                          accepts(catalogue.satlist[static_cast<std::size_t>(at - 1)]);
  if (!acceptable) {
    // Back to the last accepted entry. When this moves the bar, the browser
    // runs again, nested, for that entry; a nested run that rejects it too
    // assigns the Value the bar already has, which runs nothing.
    ws.setValue(VScroll1, selection.satidx);
  } else {
    selection.satidx = static_cast<std::int16_t>(at);
    Select(selection, catalogue.satlist[static_cast<std::size_t>(at - 1)]);
    ShowSelection(ws, selection);
    tlefld(ws);
    ShowElementHealth(ws);
  }
  ComputeForSelection(ws);
  if (acceptable) ws.tell(Topic::Selection);
}

void ComputeForSelection(WindowSet& ws) {
  orbcalc(ws);
  trkcur(ws);
  calcaim(ws);
}

}  // namespace skarvel
