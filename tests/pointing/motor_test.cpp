// SPDX-License-Identifier: GPL-3.0-or-later
// The DiSEqC 1.2 / USALS motor angle and its goto-angle command.
#include "pointing/motor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace skarvel::motor {
namespace {

struct Worked {
  double lat, siteWest, satEast;
  double angle;
  Direction direction;
  const char* command;
};

// The published worked values at 40 N, 76.5 W, and the same satellites from
// 40 S, where east and west swap; each satellite given both ways round the
// globe, the site's longitude too.
// clang-format off
constexpr Worked kWorked[] = {
    {40.0, 76.5, -94.86, 20.708, Direction::kWest, "E0 31 6E D1 4B"},
    {40.0, 76.5, 265.14, 20.708, Direction::kWest, "E0 31 6E D1 4B"},
    {40.0, 76.5, -50.11, 29.679, Direction::kEast, "E0 31 6E E1 DB"},
    {40.0, -283.5, 309.89, 29.679, Direction::kEast, "E0 31 6E E1 DB"},
    {-40.0, 76.5, -94.86, 20.708, Direction::kEast, "E0 31 6E E1 4B"},
    {-40.0, 76.5, -50.11, 29.679, Direction::kWest, "E0 31 6E D1 DB"},
};
// clang-format on

TEST(MotorAngle, GivesTheWorkedValues) {
  for (const Worked& w : kWorked) {
    SCOPED_TRACE(testing::Message() << w.lat << " " << w.siteWest << " W, sat " << w.satEast);
    const MotorAngle m = MotorAngleFor(w.lat, w.siteWest, w.satEast);
    ASSERT_EQ(m.status, MotorStatus::kOk);
    EXPECT_NEAR(m.angleDeg, w.angle, 0.0005);  // as given, to three places
    EXPECT_EQ(m.direction, w.direction);
    EXPECT_EQ(CommandText(m.command), w.command);
  }
}

// A satellite due south (or north) of the site needs no turn; one as far east
// as another is west needs the same turn the other way; and the turn grows
// with the satellite's distance from the site's meridian.
TEST(MotorAngle, IsZeroOnTheMeridianSymmetricAndGrowing) {
  for (double lat : {0.0, 40.0, -33.9, 70.0}) {
    SCOPED_TRACE(lat);
    const MotorAngle zero = MotorAngleFor(lat, 76.5, -76.5);
    ASSERT_EQ(zero.status, MotorStatus::kOk);
    EXPECT_EQ(zero.angleDeg, 0.0);
    EXPECT_EQ(CommandText(zero.command), "E0 31 6E E0 00");
    double last = 0.0;
    for (double d : {1.0, 5.0, 20.0, 40.0}) {
      SCOPED_TRACE(d);
      const MotorAngle east = MotorAngleFor(lat, 76.5, -76.5 + d);
      const MotorAngle west = MotorAngleFor(lat, 76.5, -76.5 - d);
      ASSERT_EQ(east.status, MotorStatus::kOk);
      ASSERT_EQ(west.status, MotorStatus::kOk);
      EXPECT_NEAR(east.angleDeg, west.angleDeg, 1e-12);
      EXPECT_NE(east.direction, west.direction);
      EXPECT_EQ(east.direction, lat >= 0 ? Direction::kEast : Direction::kWest);
      EXPECT_GT(east.angleDeg, last);
      EXPECT_GT(east.angleDeg, d);  // a polar mount turns further than the longitude step
      last = east.angleDeg;
    }
  }
}

// No turn points the dish at a satellite beyond the horizon. On the equator
// the horizon is at arccos(Re / Rc) = 81.30 degrees of longitude; along the
// site's meridian, at that latitude.
TEST(MotorAngle, RefusesSatellitesBelowTheHorizon) {
  struct Case {
    double lat, dLonEast;
    MotorStatus status;
  };
  // clang-format off
  const Case cases[] = {
      {0.0, 81.2, MotorStatus::kOk},
      {0.0, 81.4, MotorStatus::kBelowHorizon},
      {0.0, -81.4, MotorStatus::kBelowHorizon},
      {81.2, 0.0, MotorStatus::kOk},
      {-81.4, 0.0, MotorStatus::kBelowHorizon},
      {90.0, 0.0, MotorStatus::kBelowHorizon},
      {40.0, 90.0, MotorStatus::kBelowHorizon},
      {40.0, 180.0, MotorStatus::kBelowHorizon},
      {40.0, 75.0, MotorStatus::kOk},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lat " << c.lat << " dLon " << c.dLonEast);
    const MotorAngle m = MotorAngleFor(c.lat, 0.0, c.dLonEast);
    EXPECT_EQ(m.status, c.status);
    if (m.status == MotorStatus::kOk) {
      EXPECT_LT(m.angleDeg, 90.0);
    } else {
      EXPECT_EQ(m.command[0], 0) << "no command for a satellite out of sight";
    }
  }
  // Near the horizon on the equator the turn comes close to a right angle.
  EXPECT_GT(MotorAngleFor(0.0, 0.0, 81.2).angleDeg, 85.0);
  EXPECT_EQ(MotorStatusText(MotorStatus::kBelowHorizon),
            "the satellite is below the horizon: no motor angle points at it");
}

TEST(MotorAngle, RefusesWhatIsNotASite) {
  const double nan = std::nan("");
  struct Case {
    const char* what;
    double lat, siteWest, satEast;
  };
  // clang-format off
  const Case cases[] = {
      {"latitude past the pole", 90.5, 76.5, -94.86},
      {"latitude not a number", nan, 76.5, -94.86},
      {"site longitude infinite", 40.0, HUGE_VAL, -94.86},
      {"satellite longitude not a number", 40.0, 76.5, nan},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MotorAngle m = MotorAngleFor(c.lat, c.siteWest, c.satEast);
    EXPECT_EQ(m.status, MotorStatus::kInvalidInput);
    EXPECT_EQ(m.angleDeg, 0.0);
  }
  EXPECT_EQ(MotorStatusText(MotorStatus::kInvalidInput),
            "the site's latitude or a longitude is not a usable number");
}

// D1 D2: E or D, then twelve bits of rounded sixteenths of a degree.
TEST(GotoAngle, EncodesSixteenthsRoundedInTwelveBits) {
  struct Case {
    double angle;
    Direction direction;
    MotorStatus status;
    const char* command;  // with kOk
  };
  // clang-format off
  const Case cases[] = {
      {0.0, Direction::kEast, MotorStatus::kOk, "E0 31 6E E0 00"},
      {0.03, Direction::kWest, MotorStatus::kOk, "E0 31 6E E0 00"},  // rounds to nothing
      {0.032, Direction::kWest, MotorStatus::kOk, "E0 31 6E D0 01"},
      {1.0, Direction::kEast, MotorStatus::kOk, "E0 31 6E E0 10"},
      {16.0, Direction::kWest, MotorStatus::kOk, "E0 31 6E D1 00"},      // the ninth bit
      {20.71875, Direction::kEast, MotorStatus::kOk, "E0 31 6E E1 4C"},  // 331.5: half up
      {90.0, Direction::kWest, MotorStatus::kOk, "E0 31 6E D5 A0"},
      {255.9375, Direction::kEast, MotorStatus::kOk, "E0 31 6E EF FF"},  // 0xFFF exactly
      {255.96, Direction::kWest, MotorStatus::kOk, "E0 31 6E DF FF"},    // 4095.36 rounds down
      {255.97, Direction::kEast, MotorStatus::kOutOfRange, ""},          // 4095.52 rounds up
      {300.0, Direction::kWest, MotorStatus::kOutOfRange, ""},
      {1e300, Direction::kWest, MotorStatus::kOutOfRange, ""},
      {-1.0, Direction::kEast, MotorStatus::kInvalidInput, ""},
      {std::nan(""), Direction::kEast, MotorStatus::kInvalidInput, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    const MotorAngle m = EncodeGotoAngle(c.angle, c.direction);
    EXPECT_EQ(m.status, c.status);
    if (c.status == MotorStatus::kOk) {
      EXPECT_EQ(CommandText(m.command), c.command);
    } else {
      EXPECT_EQ(CommandText(m.command), "00 00 00 00 00");
    }
  }
  EXPECT_EQ(MotorStatusText(MotorStatus::kOutOfRange),
            "the angle is beyond the 255.9 degrees a goto-angle command carries");
  EXPECT_EQ(MotorStatusText(MotorStatus::kOk), "");
  EXPECT_EQ(DirectionText(Direction::kEast), "east");
  EXPECT_EQ(DirectionText(Direction::kWest), "west");
}

}  // namespace
}  // namespace skarvel::motor
