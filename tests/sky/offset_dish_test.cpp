// SPDX-License-Identifier: GPL-3.0-or-later
// The offset dish's scale reading: the true elevation less the offset, the
// way the face tilts, and the checks of the offset typed.
#include "sky/offset_dish.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace skarvel::sky {
namespace {

TEST(OffsetDish, ScaleReadingAndTilt) {
  struct Case {
    const char* name;
    double elevationDeg, offsetDeg, readingDeg;
    FaceTilt tilt;
  };
  // clang-format off
  const Case cases[] = {
      {"prime focus reads the true elevation", 30.0, 0.0, 30.0, FaceTilt::kUp},
      {"a 22.3 degree offset, worked by hand", 42.75, 22.3, 20.45, FaceTilt::kUp},
      {"elevation equal to the offset", 17.3, 17.3, 0.0, FaceTilt::kVertical},
      {"within half a hundredth is vertical", 22.304, 22.3, 0.004, FaceTilt::kVertical},
      {"and on the other side", 22.296, 22.3, -0.004, FaceTilt::kVertical},
      {"just past it tilts up", 22.306, 22.3, 0.006, FaceTilt::kUp},
      {"just below it tilts down", 22.294, 22.3, -0.006, FaceTilt::kDown},
      {"a low satellite faces the dish down", 10.0, 26.0, -16.0, FaceTilt::kDown},
      {"the zenith", 90.0, 45.0, 45.0, FaceTilt::kUp},
      {"below the horizon", -2.0, 17.3, -19.3, FaceTilt::kDown},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OffsetReading r = OffsetDishReading(c.elevationDeg, c.offsetDeg);
    EXPECT_EQ(r.error, "");
    EXPECT_NEAR(r.scaleElevationDeg, c.readingDeg, 1e-12);
    EXPECT_EQ(r.tilt, c.tilt);
    EXPECT_EQ(r.facesDown, c.tilt == FaceTilt::kDown);
  }
  EXPECT_EQ(FaceTiltText(FaceTilt::kUp), "the face tilts up");
  EXPECT_EQ(FaceTiltText(FaceTilt::kVertical), "the face stands vertical");
  EXPECT_EQ(FaceTiltText(FaceTilt::kDown), "the face tilts down");
}

TEST(OffsetDish, InputsThatGiveNoReadingSayWhy) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double elevationDeg, offsetDeg;
    const char* why;
  };
  // clang-format off
  const Case cases[] = {
      {nan, 20, "no reading for the dish's scale: the elevation is no number"},
      {inf, 20, "no reading for the dish's scale: the elevation is no number"},
      {90.5, 20, "no reading for the dish's scale: the elevation is no number"},
      {30, -0.1, "no reading for the dish's scale: The offset angle must be from 0 to 45 degrees (0 for a prime-focus dish)."},
      {30, 45.01, "no reading for the dish's scale: The offset angle must be from 0 to 45 degrees (0 for a prime-focus dish)."},
      {30, nan, "no reading for the dish's scale: The offset angle is no number: it must be from 0 to 45 degrees (0 for a prime-focus dish)."},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const OffsetReading r = OffsetDishReading(c.elevationDeg, c.offsetDeg);
    EXPECT_EQ(r.error, c.why);
    EXPECT_FALSE(r.facesDown);
  }
}

TEST(OffsetDish, ReadsTheTypedOffset) {
  struct Case {
    const char* text;
    double value;
    const char* error;
  };
  // clang-format off
  const Case cases[] = {
      {"22.3", 22.3, ""},
      {" 0 ", 0, ""},
      {"45", 45, ""},
      {"17.3\t", 17.3, ""},
      {"", 0, "The offset angle is no number: it must be from 0 to 45 degrees (0 for a prime-focus dish)."},
      {"22 deg", 0, "The offset angle is no number: it must be from 0 to 45 degrees (0 for a prime-focus dish)."},
      {"-3", 0, "The offset angle must be from 0 to 45 degrees (0 for a prime-focus dish)."},
      {"1e3", 0, "The offset angle must be from 0 to 45 degrees (0 for a prime-focus dish)."},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const OffsetInput in = ReadOffset(c.text);
    EXPECT_EQ(in.error, c.error);
    EXPECT_DOUBLE_EQ(in.value, c.value);
  }
}

}  // namespace
}  // namespace skarvel::sky
