// SPDX-License-Identifier: GPL-3.0-or-later
// The compass mark of the model's blackout and caution zones: at NOAA's own
// test points near the magnetic poles (WMM2025_TestValues.txt, whose H is
// the reference), at the dip poles at sea level, at the zones' edges, and
// nowhere a compass is reliable.
#include "magnetic/compass_mark.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace skarvel::magnetic {
namespace {

std::string Blackout(const char* nt) {
  return std::string("a compass cannot be trusted here: the horizontal field is ") + nt +
         " nT, inside the World Magnetic Model's blackout zone (below 2000 nT)";
}
std::string Caution(const char* nt) {
  return std::string("a compass may be unreliable here: the horizontal field is ") + nt +
         " nT, inside the World Magnetic Model's caution zone (2000 to 6000 nT)";
}

TEST(CompassMark, AtTheModelsOwnTestPointsNearThePoles) {
  struct Case {
    double year, heightKm, lat, lon;
    std::optional<std::string> mark;  // from the published H
  };
  // The rows of WMM2025_TestValues.txt with H below 8000 nT, and one far
  // from the poles; the published H is given beside each.
  const Case cases[] = {
      {2025.0, 28, 89, -121, Blackout("1504")},  // H 1504.298146
      {2029.0, 50, 87, -154, Blackout("906")},   // H 906.920459
      {2025.0, 48, 80, -96, Caution("2164")},    // H 2164.285547
      {2025.0, 54, 82, 87, Caution("2302")},     // H 2302.427342
      {2026.0, 83, 86, -46, Caution("3000")},    // H 3000.255301
      {2027.0, 67, 72, -115, Caution("5026")},   // H 5026.868699
      {2028.0, 75, 79, 125, Caution("2582")},    // H 2582.332595
      {2028.5, 55, 86, 70, Caution("2370")},     // H 2370.361097
      {2029.5, 63, 88, 26, Caution("2539")},     // H 2539.900024
      {2025.0, 65, 43, 93, std::nullopt},        // H 24300.764692
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.lon));
    const std::optional<MagneticField> f = WmmField({c.lat, c.lon, c.heightKm}, c.year);
    ASSERT_TRUE(f);
    EXPECT_EQ(CompassMark(*f), c.mark);
  }
}

TEST(CompassMark, AtTheDipPolesAndAroundThem) {
  // Sea level in 2026: the north dip pole lies near 85.5 N 134 E, the south
  // one near 63.8 S 135 E, where the field is all but vertical; a few
  // degrees away the horizontal field is still weak; at the sample site and
  // in Sydney a compass is reliable.
  struct Case {
    double lat, lon;
    CompassZone zone;
  };
  const Case cases[] = {
      {85.5, 134, CompassZone::kBlackout}, {-63.8, 135, CompassZone::kBlackout},
      {75, -100, CompassZone::kCaution},   {-60, 136, CompassZone::kCaution},
      {40, -76.5, CompassZone::kReliable}, {-33.87, 151.21, CompassZone::kReliable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.lon));
    const std::optional<MagneticField> f = WmmField({c.lat, c.lon, 0}, 2026.5);
    ASSERT_TRUE(f);
    const std::optional<std::string> mark = CompassMark(*f);
    switch (c.zone) {
      case CompassZone::kBlackout:
        ASSERT_TRUE(mark);
        EXPECT_TRUE(mark->starts_with("a compass cannot be trusted here")) << *mark;
        break;
      case CompassZone::kCaution:
        ASSERT_TRUE(mark);
        EXPECT_TRUE(mark->starts_with("a compass may be unreliable here")) << *mark;
        break;
      case CompassZone::kReliable: EXPECT_EQ(mark, std::nullopt) << mark.value_or(""); break;
    }
  }
}

TEST(CompassMark, TheZonesEdges) {
  struct Case {
    double h;
    std::optional<std::string> mark;
  };
  // The field shown is cut to whole nT, never rounded up across an edge.
  const Case cases[] = {
      {0.0, Blackout("0")},      {1999.9, Blackout("1999")}, {2000.0, Caution("2000")},
      {5999.9, Caution("5999")}, {6000.0, std::nullopt},     {39000.0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    MagneticField f;
    f.horizontalNt = c.h;
    EXPECT_EQ(CompassMark(f), c.mark);
  }
}

}  // namespace
}  // namespace skarvel::magnetic
