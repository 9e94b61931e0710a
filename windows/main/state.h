// SPDX-License-Identifier: GPL-3.0-or-later
// Window-level variables of the main window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/element_set.h"
#include "model/window_set.h"
#include "windows/layouts/window_id.h"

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
};

struct MainVars {
  std::array<CatalogueEntry, kCatalogueSize> satlist;  // entry n at satlist[n - 1]
  std::int16_t satidx = 0;                             // the entry the browser last accepted
  std::string satnam, tleln1, tleln2;                  // the selected entry
  std::string crlf;
  std::string zonenm;      // local time-zone label
  std::string fpath;       // the chooser's directory as of its last event
  std::string fname;       // the chooser's selected file as of its last event
  int catalogueReads = 0;  // counts the reads that replaced the catalogue

  // The dish, as the sky window's inputs hold it: its start values come from
  // the optional sixth and seventh records of defaults.txt, and "SAVE SITE"
  // writes them back.
  double dishDiameterM = 1.2;
  double dishFrequencyGHz = 11.7;
  // The remarks of the records of the defaults file that was read (empty for
  // a record it did not hold), kept so that "SAVE SITE" writes them back.
  std::array<std::string, 7> defaultsRemarks;
};

// Whether the selected entry has element lines: false only while the
// catalogue is empty, since the browser selects no entry without them.
inline bool HasElementSet(const MainVars& v) { return !v.tleln1.empty() || !v.tleln2.empty(); }

namespace kivtle {
// The main window's variables; touches the window.
inline MainVars& Vars(WindowSet& ws) { return VarsOf<MainVars>(ws, WindowId::Main); }
}  // namespace kivtle

}  // namespace skarvel
