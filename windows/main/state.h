// Window-level variables of the main window.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/window_set.h"
#include "windows/window_id.h"

namespace skarvel {

// The catalogue keeps at most 299 element sets, numbered 1 to 299.
inline constexpr int kCatalogueSize = 299;

struct CatalogueEntry {
  std::string name;   // name line
  std::string line1;  // element-set line 1
  std::string line2;  // element-set line 2
};

struct MainVars {
  std::array<CatalogueEntry, kCatalogueSize> satlist;  // entry n at satlist[n - 1]
  std::int16_t satidx = 0;  // the entry the browser last accepted
  std::string satnam, tleln1, tleln2;  // the selected entry
  std::string crlf;
  std::string zonenm;  // local time-zone label
  std::string fpath;   // the chooser's directory as of its last event
  std::string fname;   // the chooser's selected file as of its last event
};

namespace kivtle {
// The main window's variables; touches the window.
inline MainVars& Vars(WindowSet& ws) { return VarsOf<MainVars>(ws, WindowId::Main); }
}  // namespace kivtle

}  // namespace skarvel
