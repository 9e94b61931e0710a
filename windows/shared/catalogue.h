// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue of element sets and the selected entry, as every window
// reads them. Each entry is parsed once, when its file is read, into its
// element set and one propagator model, which every window that computes the
// satellite's position uses.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  std::string name;   // name line
  std::string line1;  // element-set line 1
  std::string line2;  // element-set line 2
  // The two lines as the read parsed them, once: the set, or nothing when
  // a field cannot be read; and what is wrong with them, for the mark on
  // Text24 (empty when nothing is).
  std::optional<ElementSet> set;
  std::vector<std::string> problems;
  // Where no set could be had: the first field that cannot be read, as the
  // parse says it (empty when it names none).
  std::string unreadable;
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

// The entry base with the element set `set` in place of its own (its lines
// and their problems stay), its model made by the same checks.
CatalogueEntry WithElements(const CatalogueEntry& base, ElementSet set);

struct Catalogue {
  std::array<CatalogueEntry, kCatalogueSize> satlist;  // entry n at satlist[n - 1]
  int reads = 0;                                       // the reads that replaced the catalogue
};

// The entry the main window's browser selected: its number and its lines.
struct Selection {
  std::int16_t satidx = 0;             // the entry the browser last accepted
  std::string satnam, tleln1, tleln2;  // the selected entry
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

// Whether the selected entry has element lines: false only while the
// catalogue is empty, since the browser selects no entry without them.
inline bool HasElementSet(const Selection& s) { return !s.tleln1.empty() || !s.tleln2.empty(); }

// The shared catalogue and selection (windows/shared/state.h).
Catalogue& CatalogueOf(WindowSet& ws);
Selection& SelectionOf(WindowSet& ws);

// The entry the selection stands at, as the track window's edits left it
// (Selection::edited), or nullptr while it stands at none.
const CatalogueEntry* SelectedEntry(WindowSet& ws);

}  // namespace skarvel
