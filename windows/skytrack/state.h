// SPDX-License-Identifier: GPL-3.0-or-later
// Window-level variables of the sky track window.
#pragma once

#include <string>

#include "model/window_set.h"
#include "sky/day.h"
#include "sky/look.h"
#include "sun/outages.h"
#include "values/instant.h"
#include "windows/layouts/window_id.h"

namespace skarvel::skytrack {

// What the day's figures were computed from: when one of them changes, they
// are computed again.
struct DayInputs {
  std::string line1, line2;
  int edits = 0;  // Selection::edits: the track window's edits of the entry
  double latitudeDeg = 0, westLongitudeDeg = 0;
  bool siteOk = false;  // the site was accepted (SkySite::ok)
  double diameterM = 0, frequencyGHz = 0;
  sky::AzEl aim;
  friend bool operator==(const DayInputs& a, const DayInputs& b) {
    return a.line1 == b.line1 && a.line2 == b.line2 && a.edits == b.edits &&
           a.latitudeDeg == b.latitudeDeg && a.westLongitudeDeg == b.westLongitudeDeg &&
           a.siteOk == b.siteOk && a.diameterM == b.diameterM && a.frequencyGHz == b.frequencyGHz &&
           a.aim.azimuthDeg == b.aim.azimuthDeg && a.aim.elevationDeg == b.aim.elevationDeg;
  }
};

struct Vars {
  bool aimSet = false;  // the aim is set once a true direction is known
  sky::AzEl aim;
  bool writingAim = false;  // the window itself writes AIMAZ and AIMEL

  bool dayMade = false;
  DayInputs dayInputs;
  UtcInstant dayStart;
  sky::DaySky day;
  double declinationDeg = 0;  // at the site, for the day
  bool declinationKnown = false;
  bool declinationOutOfPeriod = false;

  bool outagesMade = false;
  DayInputs outageInputs;   // the aim plays no part
  UtcInstant outagesUntil;  // searched again once the first listed outage is over
};

// The window's variables; touches the window.
inline Vars& SkyVars(WindowSet& ws) { return VarsOf<Vars>(ws, WindowId::Sky); }

}  // namespace skarvel::skytrack
