// SPDX-License-Identifier: GPL-3.0-or-later
// The sub-satellite longitude of an Earth-fixed position.
#include "sky/survey.h"

#include <gtest/gtest.h>

namespace skarvel::sky {
namespace {

TEST(Survey, LongitudeEastOfAnEarthFixedPosition) {
  struct Case {
    Vec3 position;
    double eastDeg;
  };
  const Case cases[] = {
      {{42164, 0, 0}, 0},       {{0, 42164, 0}, 90}, {{0, -42164, 5}, -90}, {{-42164, 0, 0}, 180},
      {{-42164, -0.0, 0}, 180}, {{1, -1, 0}, -45},   {{-1, 1, 3}, 135},     {{0, 0, 6378}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position.x << " " << c.position.y);
    EXPECT_NEAR(LongitudeEastDeg(c.position), c.eastDeg, 1e-9);
  }
}

}  // namespace
}  // namespace skarvel::sky
