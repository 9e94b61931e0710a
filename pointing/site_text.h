// SPDX-License-Identifier: GPL-3.0-or-later
// The site's latitude and longitude as a person types them: a signed number
// of degrees in the program's own convention (latitude north positive,
// longitude WEST positive), or a number of degrees with a hemisphere letter
// ("33.87S", "33.87 S", "151.21E", "13.4E", "40N", "76.5W"). A bare number is
// always read in the program's convention, so that an east longitude typed
// as a bare positive number is a west one, as it always was. The window shows
// the value read in its own form (NumText: "-33.87", "-151.21").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skarvel {

struct SiteReading {
  std::optional<double> degrees;  // north or west positive; nullopt: refused
  std::string problem;            // why it is refused, for the field's mark
};

// The text read as a latitude, -90 to 90 degrees, north positive.
//
// Taken: a number (values/typed_number.h: a decimal comma where it cannot
// group thousands), then optionally a degree sign and then optionally blanks
// and one letter N or S (either case); blanks around it all. A letter comes
// with an unsigned number. Refused, with the problem:
//  - no number: "not a number: " and the forms (kLatitudeForms);
//  - beyond +-90: kLatitudeRange, ": " and the forms;
//  - E or W: the letter belongs to a longitude;
//  - a sign and a letter together ("-33.87S").
SiteReading ReadLatitudeText(std::string_view text);

// The text read as a longitude, -180 to 180 degrees, WEST positive: as the
// latitude, with the letters E and W; E turns the sign, W keeps it.
SiteReading ReadWestLongitudeText(std::string_view text);

// What the refusals say the fields take.
inline constexpr std::string_view kLatitudeForms =
    "the latitude is taken in degrees, north positive (40.5, or -33.87 south), or with N or S "
    "(33.87S, 33.87 S)";
inline constexpr std::string_view kWestLongitudeForms =
    "the longitude is taken in degrees, WEST positive (76.5, or -151.21 east), or with E or W "
    "(151.21E, 151.21 E, 76.5W)";

}  // namespace skarvel
