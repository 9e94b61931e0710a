// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue of element sets and the selected entry, as every window
// reads them. Each entry is parsed once, when its file is read, into its
// element set and one propagator model, which every window that computes the
// satellite's position uses, whatever form the file gave it in: two lines
// or an OMM record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/element_set.h"
#include "model/window_set.h"
#include "propagation/sgp4.h"
#include "sky/track.h"

namespace skarvel {

// The catalogue keeps at most 299 element sets, numbered 1 to 299.
inline constexpr int kCatalogueSize = 299;

// The mark of every field filled from the selected element set, and so of
// every result computed from them, while the catalogue holds none: after a
// start without an element-set file, and after a read that found none.
inline constexpr std::string_view kNoElementSet = "no element set: choose a file with FILE OPEN";

struct CatalogueEntry {
  std::string name;   // name line, OBJECT_NAME, or the catalogue number
  std::string line1;  // element-set line 1; for an OMM record, the line it is equivalent to
  std::string line2;  // element-set line 2
  // The two lines as the read parsed them, once: the set, or nothing when
  // a field cannot be read; and what is wrong with them, for the mark on
  // Text24 (empty when nothing is).
  std::optional<ElementSet> set;
  std::vector<std::string> problems;
  // Where no set could be had: the first field that cannot be read, as the
  // parse says it (empty when it names none).
  std::string unreadable;
  // An OMM record that two lines cannot hold (a catalogue number above
  // 339999): why, as a clause; its lines are then empty, and its set is
  // what every window computes from.
  std::string noLines;
  // The set's propagator model, made once when the entry is read and shared
  // by every window; none when there is no set, or the set cannot be
  // propagated, which unpropagatable then says. The cursor gives the same
  // position for a time whatever it was asked before.
  std::shared_ptr<Sgp4Cursor> model;
  std::string unpropagatable;
  // The model as the sky computations take it: TEME positions by instant.
  sky::TemeSource source;
};

// An entry of three lines as a read finds them: parsed, its model made.
CatalogueEntry MakeEntry(std::string name, std::string line1, std::string line2);
// An entry as the file reader gives it (catalogue/catalogue_file.h): its set
// as the reader parsed it, from two lines or an OMM record, its model made.
CatalogueEntry MakeEntry(CatalogueFileEntry read);
// The entry as the file reader gives it, for writing the file back.
CatalogueFileEntry FileEntryOf(const CatalogueEntry& entry);

// Whether an entry holds anything: a name, a line or a set.
inline bool Filled(const CatalogueEntry& e) {
  return !e.name.empty() || !e.line1.empty() || !e.line2.empty() || e.set.has_value();
}

// The catalogue number as the windows show it: the digits of line 1's
// columns 3-7 as the file gives them ("19548", "00005"), and the number in
// full where the columns give it in the letter form ("A0056" is 100056) or
// the entry has no lines; empty when neither a line nor a set gives one.
std::string CatalogueNumberText(const CatalogueEntry& entry);
// The same for line 1 and the set of an entry as the file reader gives it.
std::string CatalogueNumberText(std::string_view line1, const std::optional<ElementSet>& set);

// The one line Text24 shows in place of the two lines of an entry that two
// lines cannot hold: "100000123: two lines cannot hold this element set:
// the catalogue number ...".
std::string NoLinesText(const CatalogueEntry& entry);

// The entry base with the element set `set` in place of its own (its lines
// and their problems stay), its model made by the same checks.
CatalogueEntry WithElements(const CatalogueEntry& base, ElementSet set);

struct Catalogue {
  std::array<CatalogueEntry, kCatalogueSize> satlist;  // entry n at satlist[n - 1]
  int reads = 0;                                       // the reads that replaced the catalogue
  // The last read that replaced the catalogue, for writing its file back:
  // the file as Text3 named it, its form, the entries it filled, the
  // records the file holds (more than count when the catalogue is full),
  // and whether the file cut its last record short.
  std::string file;
  CatalogueForm form = CatalogueForm::None;
  std::size_t count = 0;
  std::size_t held = 0;
  bool lastRecordCut = false;
};

// The entry the main window's browser selected: its number and its lines.
struct Selection {
  std::int16_t satidx = 0;             // the entry the browser last accepted
  std::string satnam, tleln1, tleln2;  // the selected entry
  // For an entry that two lines cannot hold (tleln1 and tleln2 are empty):
  // why (CatalogueEntry::noLines).
  std::string noLines;
  // What tells the selected set from another: its two lines, or for one
  // without lines, why and every value of its set.
  std::string key;
  // The selected entry as the track window's element fields give it, once
  // the user has edited one of them (windows/shared/element_edits.h): what
  // every window computes the satellite from, until an entry is selected
  // again; and a count of its changes, for a window that keeps what it
  // made from the selected entry.
  std::shared_ptr<const CatalogueEntry> edited;
  int edits = 0;
  // The element fields' texts as tlefld last wrote them, and whether it is
  // writing them: its writes are no edits.
  std::vector<std::string> filled;
  bool filling = false;
};

// The selected entry as Selection takes it.
void Select(Selection& s, const CatalogueEntry& entry);

// Whether the selected entry has element lines or a record in their place:
// false only while the catalogue is empty, since the browser selects no
// entry without them.
inline bool HasElementSet(const Selection& s) {
  return !s.tleln1.empty() || !s.tleln2.empty() || !s.noLines.empty();
}
// Whether it has a line 1, or a record in place of its lines: what the sky
// figures start from.
inline bool HasFirstLine(const Selection& s) { return !s.tleln1.empty() || !s.noLines.empty(); }

// The shared catalogue and selection (windows/shared/state.h).
Catalogue& CatalogueOf(WindowSet& ws);
Selection& SelectionOf(WindowSet& ws);

// The entry the selection stands at, as the track window's edits left it
// (Selection::edited), or nullptr while it stands at none.
const CatalogueEntry* SelectedEntry(WindowSet& ws);

}  // namespace skarvel
