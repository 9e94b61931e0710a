// SPDX-License-Identifier: GPL-3.0-or-later
// The site, read once for every window: the site as the user gave it, to
// every digit (read from defaults.txt, typed into the main window's latitude
// or longitude field, with or without a hemisphere letter, or the tenths of a
// scroll bar the user moved), and, while the text in a field now is refused,
// why. Only this reads the site's text (pointing/site_text.h): the main
// window reads a field whenever its text changes (ReadSiteLatitude,
// ReadSiteLongitude) and tells Topic::Site; every figure of the true sky
// takes the site from SiteOf, and while the site is refused, computes
// nothing and carries the mark SiteMark gives.
//
// The main window's own texts and figures keep its scroll bars' tenths:
// defaults.txt's -33.87 shows -33.9 there, its pointing and its fixed-slot
// aim (FixedSlotAim) are computed from that text (MainWindowSite), while the
// true sky is computed for -33.87.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/window_set.h"
#include "sky/look.h"

namespace skarvel {

struct SkySite {
  // The site as given: latitude north from -90 to 90 and longitude west
  // from -180 to 180, degrees, the last each field accepted.
  double latitudeDeg = 0, westLongitudeDeg = 0;
  sky::SiteFrame frame;   // on the WGS-84 ellipsoid
  bool accepted = false;  // both fields have given a site since the start
  // Why the fields' text now is refused ("the site's longitude is not a
  // number"), the latitude's reason first; empty while both are accepted.
  std::string refused;
  // Whether the figures may be computed from the site: one was accepted, and
  // the fields' text now is.
  bool ok() const { return accepted && refused.empty(); }

  // Each field's part of the above.
  bool latitudeGiven = false, longitudeGiven = false;
  std::string latitudeRefused, longitudeRefused;
};

// The shared site (windows/shared/state.h).
const SkySite& SiteOf(WindowSet& ws);

// Reads the main window's lates (lones) into the shared site: an accepted
// text replaces that coordinate, to every digit it holds; a refused one
// keeps the last and says why. Says whether the site or why it is refused
// changed, for the caller to tell Topic::Site. It marks no field: the main
// window marks its own at its next computation.
bool ReadSiteLatitude(WindowSet& ws);
bool ReadSiteLongitude(WindowSet& ws);

// The site as defaults.txt gives it, to every digit, once the defaults
// reader has put its tenths into the main window's bar and field: the
// coordinate takes the value when it is a site's (within 90 or 180
// degrees; a value the bar's floor brought within, such as 90.04, keeps the
// field's tenths) and the field's text is accepted. Says whether the site
// changed.
bool TakeSiteLatitudeAsRead(WindowSet& ws, double latitudeDeg);
bool TakeSiteLongitudeAsRead(WindowSet& ws, double westLongitudeDeg);

// The main window's lates and lones as its own figures read them: the
// degrees each text gives by the site's rule, or nullopt for a text that is
// refused.
struct MainWindowSiteDeg {
  std::optional<double> latitudeDeg, westLongitudeDeg;
};
MainWindowSiteDeg MainWindowSite(WindowSet& ws);

// Marks the main window's lates and lones with what is wrong with them, by
// the rule the site is read with (pointing/site_text.h: "not a number: the
// latitude is taken in degrees, north positive ...", or the range with the
// forms taken); a good field loses its mark, and a mark about the field's
// source or a cause elsewhere stays. The main window's pointing runs it
// first, so that its look angles follow the marks in the same run
// (model/marks.h); they are computed from what it gives.
MainWindowSiteDeg CheckSiteFields(WindowSet& ws);

// When the user ends the typing in lates or lones (the field loses the
// focus), a text that the site's rule takes but that is not a plain number
// ("33.87S", "151.21 E", "40,5") is written in the window's own form: the
// signed number, north and west positive ("-33.87", "-151.21", "40.5"). A
// plain number stays as typed, and a refused text stays for the user to
// mend.
void ShowSiteFieldInWindowForm(WindowSet& ws, ControlRef field);

// The mark of every figure computed from the site while it is refused:
// "cannot be computed: the site's longitude is not a number"; empty while it
// is accepted.
std::string SiteMark(WindowSet& ws);

// The main window's fixed-slot aim, as its own look-angle figures compute it
// from the track window's node longitude and its site fields' texts, the
// azimuth brought into 0 to 360; none while a field is refused, when the
// node longitude is no number or when the aim is not finite.
std::optional<sky::AzEl> FixedSlotAim(WindowSet& ws);

}  // namespace skarvel
