// SPDX-License-Identifier: GPL-3.0-or-later
// The comment lines of a saved track: what the track is of, every line one
// '#' line whatever the name holds, and no figure written as "nan".
#include "sky/track_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <variant>

#include "catalogue/element_set.h"
#include "generated/version.h"
#include "support/no_number_word.h"

namespace skarvel::sky {
namespace {

// The first sample element set, AMC-6: epoch 26220.48216117, day 220 of
// 2026 (8 August) and 0.48216117 x 86400 = 41658.725 s, 11:34:18.725 UTC.
TrackFileFacts Amc6() {
  const ElementSetParse parse =
      ParseElementSet("1 26580U 00067A   26220.48216117  .00000084  00000+0  00000+0 0  9996",
                      "2 26580   0.2804  83.9510 0004045  56.5474 215.0237  1.00273017 94416");
  const ElementSet& set = std::get<ElementSet>(parse);
  return TrackFileFacts{.satelliteName = "AMC-6                   ",
                        .catalogueNumber = std::to_string(set.catalogueNumber),
                        .epoch = set.epoch,
                        .latitudeDeg = 40,
                        .westLongitudeDeg = 76.5,
                        .diameterM = 1.2,
                        .frequencyGHz = 11.7,
                        .aim = {248.75061, 15.36059}};
}

TEST(TrackFile, NamesTheSatelliteTheSiteTheDishAndTheAim) {
  // The beamwidth 70 lambda / D: 70 x (299792458 / 11.7e9) / 1.2 = 1.4947 deg.
  EXPECT_EQ(TrackFileComments(Amc6()),
            "# Skarvel " + std::string(kVersion) +
                " sky track\n"
                "# satellite: AMC-6, catalogue number 26580\n"
                "# element set epoch: 2026-08-08 11:34:19 UTC\n"
                "# site: latitude 40, longitude 76.5 (north and west positive): 40 N, 76.5 W\n"
                "# dish: 1.2 m at 11.7 GHz, 3 dB beamwidth 1.495 deg\n"
                "# aim: azimuth 248.7506 deg true, elevation 15.3606 deg\n");
}

TEST(TrackFile, TheSiteKeepsEveryDigitAndItsHemispheres) {
  TrackFileFacts f = Amc6();
  f.latitudeDeg = -33.87;
  f.westLongitudeDeg = -151.21;
  const std::string text = TrackFileComments(f);
  EXPECT_NE(text.find("# site: latitude -33.87, longitude -151.21 (north and west positive): "
                      "33.87 S, 151.21 E\n"),
            std::string::npos)
      << text;
}

TEST(TrackFile, EveryLineIsOneCommentWhateverTheFactsHold) {
  TrackFileFacts f = Amc6();
  f.satelliteName = "EVIL\r\nUTC,Azimuth (deg)\n# \x7F";
  f.catalogueNumber = "1\n2";
  f.diameterM = 0;  // no beam
  f.frequencyGHz = std::nan("");
  f.aim = {INFINITY, -INFINITY};
  f.latitudeDeg = std::nan("");
  f.epoch = UtcInstant{std::nan(""), 0};
  const std::string text = TrackFileComments(f);
  std::istringstream in(text);
  int lines = 0;
  for (std::string line; std::getline(in, line); ++lines) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(line.starts_with("# "));
    for (char c : line) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F);
  }
  EXPECT_EQ(lines, 6);
  EXPECT_TRUE(text.ends_with('\n'));
  EXPECT_FALSE(test::HoldsNoNumberWord(text)) << text;
  EXPECT_NE(text.find("# satellite: EVIL  UTC,Azimuth (deg) #, catalogue number 1 2\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("# dish: 0 m at unknown GHz, 3 dB beamwidth unknown deg\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace skarvel::sky
