// SPDX-License-Identifier: GPL-3.0-or-later
// The interpolated sun against the exact one, over a year and at the nodes.
#include "sun/sun_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

namespace skarvel::sun {
namespace {

constexpr double kDegPerRad = 57.29577951308232;

TEST(SunTrack, MatchesTheExactSunOverAYear) {
  struct SiteCase {
    Site site;
  };
  const SiteCase sites[] = {{{40.0, 76.5}}, {{-77.85, -166.67}}, {{0, 0}}};
  for (const SiteCase& c : sites) {
    SCOPED_TRACE(testing::Message() << c.site.latitudeDeg << ", " << c.site.westLongitudeDeg);
    const SiteFrame site = std::get<SiteFrame>(MakeSiteFrame(c.site));
    SunTrack track(site);
    const UtcInstant from = UtcInstant::FromCalendar(2026, 8, 8);
    double worstDeg = 0, worstKm = 0;
    // Every 7.3 hours for a year: every phase between the nodes, and the nodes
    // themselves (every 2 days is a multiple of 0.1 hour from midnight).
    for (double h = 0; h <= 365 * 24; h += 7.3) {
      const UtcInstant t = from.plusSeconds(h * 3600);
      const auto exact = std::get<SunSighting>(SightSun(t, site));
      const auto fast = std::get<SunSighting>(track.at(t));
      worstDeg = std::max(worstDeg, AngleBetween(exact.unit, fast.unit) * kDegPerRad);
      worstKm = std::max(worstKm, std::abs(exact.distanceKm - fast.distanceKm));
      EXPECT_NEAR(fast.angularRadiusDeg, exact.angularRadiusDeg, 5e-8);
      EXPECT_NEAR(fast.elevationDeg, exact.elevationDeg, 1e-5);
    }
    // The Earth's monthly swing about the Earth-Moon barycentre (4700 km) is
    // what the cubics follow least well.
    EXPECT_LT(worstDeg, 1e-5);
    EXPECT_LT(worstKm, 25);
    // One exact place every two days of the year, and a few about its ends.
    EXPECT_LE(track.nodes(), 365 / 2 + 5u);
  }
}

TEST(SunTrack, FailsAsTheExactSunDoesNearTheEphemerisEnd) {
  const SiteFrame site = std::get<SiteFrame>(MakeSiteFrame({40.0, 76.5}));
  SunTrack track(site);
  // ERFA's Earth ephemeris ends a century after J2000, 2100 January 1 12:00.
  // A week before, the nodes about the instant are still inside; a day before,
  // the last of them is beyond.
  EXPECT_TRUE(
      std::holds_alternative<SunSighting>(track.at(UtcInstant::FromCalendar(2099, 12, 24, 12))));
  const auto late = track.at(UtcInstant::FromCalendar(2099, 12, 31, 12));
  ASSERT_TRUE(std::holds_alternative<std::string>(late));
  EXPECT_EQ(std::get<std::string>(late),
            "the sun's position is computed for the years 1900 to 2100 only");
  const auto none = track.at(UtcInstant{std::nan(""), 0});
  ASSERT_TRUE(std::holds_alternative<std::string>(none));
  EXPECT_EQ(std::get<std::string>(none), "the instant is no number");
}

}  // namespace
}  // namespace skarvel::sun
