// SPDX-License-Identifier: GPL-3.0-or-later
// Window-level variables of the main window: what it alone keeps. The
// catalogue, the selection, the dish and the zone label it shares with the
// other windows (windows/shared/state.h).
#pragma once

#include <array>
#include <string>

#include "model/window_set.h"
#include "pointing/site_file.h"
#include "windows/layouts/window_id.h"

namespace skarvel {

struct MainVars {
  std::string crlf;
  std::string fpath;  // the chooser's directory as of its last event
  std::string fname;  // the chooser's selected file as of its last event
  // The remarks of the records of the defaults file that was read (empty for
  // a record it did not hold), kept so that "SAVE SITE" writes them back.
  std::array<std::string, kSiteRecords> defaultsRemarks;
  // The selected lines as the fixed-aim mark last saw them, and its ticks
  // with them: on the first, the fixed-slot aim may still be that of the
  // entry before (windows/main/fixed_aim.h).
  std::string aimMarkLines;
  int aimMarkTicks = 0;
  // The element-set file whose entries are in the catalogue: the one
  // defaults.txt names (read or not), then each file a read took. Text3
  // shows it again when a file is refused, and "SAVE SITE" saves it.
  std::string catalogueFile;
};

namespace kivtle {
// The main window's variables; touches the window.
inline MainVars& Vars(WindowSet& ws) { return VarsOf<MainVars>(ws, WindowId::Main); }
}  // namespace kivtle

}  // namespace skarvel
