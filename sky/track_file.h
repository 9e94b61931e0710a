// SPDX-License-Identifier: GPL-3.0-or-later
// The comment lines that open a saved track file: what the track is of and
// for, so that one file can be told from another and a positioner's log says
// what it followed. Each line begins with '#', as comment lines of
// comma-separated values commonly do; the header line of the columns and the
// rows follow them.
#pragma once

#include <string>

#include "sky/look.h"
#include "values/instant.h"

namespace skarvel::sky {

// What the track was computed from.
struct TrackFileFacts {
  std::string satelliteName;    // the entry's name line
  std::string catalogueNumber;  // as the element set gives it ("26580")
  UtcInstant epoch;             // the element set's
  double latitudeDeg = 0;       // north positive, as the site was given
  double westLongitudeDeg = 0;  // west positive
  double diameterM = 0;
  double frequencyGHz = 0;
  AzEl aim;  // the dish's aim the loss column is measured from
};

// The comment lines, each ending in a line feed:
//   # Skarvel 1.4.0 sky track
//   # satellite: AMC-6, catalogue number 26580
//   # element set epoch: 2026-08-08 11:34:18 UTC
//   # site: latitude 40, longitude 76.5 (north and west positive): 40 N, 76.5 W
//   # dish: 1.2 m at 11.7 GHz, 3 dB beamwidth 1.495 deg
//   # aim: azimuth 248.7506 deg true, elevation 15.3606 deg
// The site keeps every digit it was given. A control character of the name
// (a line end above all) is written as a space, so that every comment stays
// one line; trailing blanks of the name line are dropped. A figure that is
// not a finite number is written "unknown".
std::string TrackFileComments(const TrackFileFacts& facts);

}  // namespace skarvel::sky
