// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/catalogue.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/health.h"
#include "catalogue/line_notes.h"
#include "catalogue/line_reader.h"
#include "clock/clock_reading.h"
#include "model/marks.h"
#include "values/quoted.h"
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

// A record is a name line, line 1 and line 2; the 299 records of a full
// catalogue take 897 lines. No line after those is kept: one more is read to
// know whether the file goes on, and the rest are only counted.
constexpr std::size_t kLinesPerRecord = 3;
constexpr std::size_t kMaxLines = std::size_t{kCatalogueSize} * kLinesPerRecord;

// Element lines are 69 characters and name lines 24. A longer line is kept
// up to this length, so that a file of huge lines cannot exhaust memory; the
// element columns all lie well inside it.
constexpr std::size_t kKeptLineLength = 65536;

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

// The selected entry as Text24 shows it: three lines, no end after the last.
std::string Shown(const Selection& s, const std::string& crlf) {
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

void Select(Selection& s, const CatalogueEntry& entry) {
  s.satnam = entry.name;
  s.tleln1 = entry.line1;
  s.tleln2 = entry.line2;
}

std::string QuotedName(const std::string& name) { return Quoted(name, 200); }

std::string CutLinesNote(const std::string& name, const std::vector<std::size_t>& cut) {
  const std::string keep = std::to_string(kKeptLineLength);
  if (cut.size() == 1)
    return "The element-set file " + QuotedName(name) + ": line " + std::to_string(cut.front()) +
           " is longer than " + keep + " characters; only its first " + keep + " are kept.";
  return "The element-set file " + QuotedName(name) + ": " + std::to_string(cut.size()) +
         " lines, the first of them line " + std::to_string(cut.front()) + ", are longer than " +
         keep + " characters; only the first " + keep + " characters of each are kept.";
}

}  // namespace

void readtle(WindowSet& ws) {
  const std::string name = ws.text(kivtle::Text3);

  // The whole of what the catalogue needs is read and parsed before anything
  // changes, so that a file that cannot be opened, fails part way or holds
  // no element set leaves the catalogue, the selection and every field as
  // they were.
  // One line past a full catalogue says whether the file goes on.
  TextLines file = ReadLinesOf(name, kMaxLines + 1, kKeptLineLength);
  // A refused file is not the file in use: Text3 names that one again.
  MainVars& in = kivtle::Vars(ws);
  const auto refused = [&] { ws.setText(kivtle::Text3, in.catalogueFile); };
  if (file.failure) {
    ws.message("Cannot read the element-set file " + QuotedName(name) + ": " + *file.failure + ".");
    return refused();
  }
  // A file of element sets without name lines is read two lines a record.
  const bool twoLine = IsTwoLineForm(file.lines);
  const std::size_t perRecord = twoLine ? 2 : kLinesPerRecord;

  // Records are found by counting lines; an incomplete last record (a name
  // line alone, or a name line and line 1) is dropped, with a note.
  const std::size_t records =
      std::min(file.lines.size() / perRecord, static_cast<std::size_t>(kCatalogueSize));
  // The notes on the lines, before the kept lines move into the entries;
  // lines past the last record kept are no concern of theirs.
  const std::size_t linesRead = file.lines.size();
  if (records == static_cast<std::size_t>(kCatalogueSize)) file.lines.resize(records * perRecord);
  const std::vector<std::string> notes = LineNotes(file, perRecord, QuotedName(name));

  std::vector<CatalogueEntry> read(records);
  bool anyElementSet = false;
  for (std::size_t i = 0; i < records; ++i) {
    // Each entry is parsed here, once, and its propagator model made, for
    // every window that computes from it.
    const std::size_t first = perRecord * i;
    std::string line1 = std::move(file.lines[first + perRecord - 2]);
    std::string line2 = std::move(file.lines[first + perRecord - 1]);
    std::string entryName = twoLine ? TwoLineName(line1) : std::move(file.lines[first]);
    read[i] = MakeEntry(std::move(entryName), std::move(line1), std::move(line2));
    const CatalogueEntry& entry = read[i];
    // A record whose lines read as an element set, or one of whose lines is
    // an element line with a checksum that agrees: a set with a fault in
    // one field is still the user's, while a web page or a picture that
    // happens to hold a line beginning with "1" is not.
    anyElementSet = anyElementSet || entry.set || IsCheckedElementLine(entry.line1, 1) ||
                    IsCheckedElementLine(entry.line2, 2);
  }
  for (const std::string& note : notes) ws.message(note);
  if (records > 0 && !anyElementSet) {
    ws.message("The element-set file " + QuotedName(name) +
               " is not read: none of its records is an element set (a name line, then a line "
               "starting with 1 and a line starting with 2); the catalogue stays as it was.");
    return refused();
  }

  Catalogue& catalogue = CatalogueOf(ws);
  Selection& selection = SelectionOf(ws);
  for (std::size_t i = 0; i < catalogue.satlist.size(); ++i) {
    // Entries beyond the new file's records are emptied, so that no
    // satellite of an earlier file can be browsed as if it belonged to this
    // one.
    catalogue.satlist[i] = i < records ? std::move(read[i]) : CatalogueEntry{};
  }
  ++catalogue.reads;
  in.catalogueFile = name;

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

  if (records == 0)
    ws.message("The element-set file " + QuotedName(name) +
               " holds no complete element set; the catalogue is now empty.");
  std::vector<std::size_t> cut;
  for (std::size_t line : file.cut)
    if (line <= records * perRecord) cut.push_back(line);
  if (!cut.empty()) ws.message(CutLinesNote(name, cut));

  // The limit: a file that may hold more records than are kept has the rest
  // counted, never kept.
  if (records == static_cast<std::size_t>(kCatalogueSize)) {
    const std::size_t lines =
        linesRead <= kMaxLines ? linesRead : CountLinesOf(name).value_or(linesRead);
    const std::size_t held = lines / perRecord;
    if (held > records)
      ws.message("The element-set file " + QuotedName(name) + ": the file holds " +
                 std::to_string(held) + " element sets; the first " + std::to_string(records) +
                 " are read.");
  }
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
  const bool acceptable =
      at >= 1 && at <= kCatalogueSize &&
      catalogue.satlist[static_cast<std::size_t>(at - 1)].line1.starts_with('1');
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
