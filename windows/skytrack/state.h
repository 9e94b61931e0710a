// SPDX-License-Identifier: GPL-3.0-or-later
// Window-level variables of the sky track window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/window_set.h"
#include "plot/sky_plot.h"
#include "sky/day.h"
#include "sky/look.h"
#include "sun/outages.h"
#include "values/instant.h"
#include "windows/layouts/window_id.h"

namespace skarvel::rotator {
class RotatorControl;
}  // namespace skarvel::rotator

namespace skarvel::skytrack {

// What the day's figures were computed from: when one of them changes, they
// are computed again.
struct DayInputs {
  std::string set;  // the selected set (Selection::key): its lines, or its values
  int edits = 0;    // Selection::edits: the track window's edits of the entry
  double latitudeDeg = 0, westLongitudeDeg = 0;
  bool siteOk = false;  // the site was accepted (SkySite::ok)
  double diameterM = 0, frequencyGHz = 0;
  sky::AzEl aim;
  friend bool operator==(const DayInputs& a, const DayInputs& b) {
    return a.set == b.set && a.edits == b.edits && a.latitudeDeg == b.latitudeDeg &&
           a.westLongitudeDeg == b.westLongitudeDeg && a.siteOk == b.siteOk &&
           a.diameterM == b.diameterM && a.frequencyGHz == b.frequencyGHz &&
           a.aim.azimuthDeg == b.aim.azimuthDeg && a.aim.elevationDeg == b.aim.elevationDeg;
  }
};

// The figures of now as the window's fields show them, without the fields'
// captions: what the pointing sheet takes, so that the sheet and the window
// agree to the digit. Written with the fields, every second.
struct NowTexts {
  bool position = false;  // the satellite has a position now; else the rest are empty
  std::string azimuth;    // "227.80°", true
  std::string elevation;  // "34.83°", with ": below the horizon" when it is
  std::string range;      // "38184.6 km"
  std::string skew;       // "34.62°"
  double skewDeg = 0;
  std::string compass;        // "238.95°"; empty when the magnetic model does not cover the site
  std::string declination;    // "-11.15°"
  std::string magneticModel;  // the model's name, with its mark when out of its period
  std::string motor;          // "37.510° west, E0 31 6E D2 58", or why there is none
  std::string beamwidth;      // "1.495°", the 3 dB beamwidth
  std::string oneDbAngle;     // "0.431°", the 1 dB angle off the axis
  std::string offset;         // "22.30°", the dish's offset angle
  // The reading of the offset dish's scale: "12.53°", and "the face tilts
  // up"; empty while the satellite is below the horizon.
  std::string scaleElevation, faceTilt;
  bool facesDown = false;
};

struct Vars {
  bool aimSet = false;  // the aim is set once a true direction is known
  sky::AzEl aim;

  bool dayMade = false;
  DayInputs dayInputs;
  UtcInstant dayStart;
  sky::DaySky day;
  plot::SkyPlot plot;         // the day's plot laid out, which the present label is placed on
  double declinationDeg = 0;  // at the site, for the day
  bool declinationKnown = false;
  bool declinationOutOfPeriod = false;
  std::string compassMark;  // magnetic/compass_mark.h; empty where a compass can be trusted

  NowTexts now;
  // The installation column's texts of the day, for the pointing sheet: what
  // the clearance table is for, a note on it (the beam's edge below the
  // horizontal), and what the shadow times are for, or why there are none.
  std::string clearanceFor, clearanceNote, shadowsNote;

  bool outagesMade = false;
  DayInputs outageInputs;   // the aim plays no part
  UtcInstant outagesUntil;  // searched again once the first listed outage is over
  // The start of each outage in the OUTAGES table, row for row.
  std::vector<UtcInstant> outageStarts;

  // The rotator (rotator/control.h), made by the first rotator button and
  // dropped when the window closes, which stops it and ends its worker.
  std::shared_ptr<rotator::RotatorControl> rotator;
};

// The window's variables; touches the window.
inline Vars& SkyVars(WindowSet& ws) { return VarsOf<Vars>(ws, WindowId::Sky); }

}  // namespace skarvel::skytrack
