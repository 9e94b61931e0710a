// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/beam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/no_number_word.h"

namespace skarvel::sky {
namespace {

// theta = 70 c / (f D), worked by hand: 11.7 GHz has a wavelength of
// 299792458 / 11.7e9 = 0.025623287 m.
TEST(SkyBeam, BeamwidthFromDiameterAndFrequency) {
  struct Case {
    double diameterM, frequencyGHz, beamwidthDeg;
  };
  // clang-format off
  const Case cases[] = {
      {1.2, 11.7, 1.494691742},      // the start values
      {0.6, 11.7, 2.989383484},      // half the dish, twice the beam
      {1.2, 23.4, 0.747345871},      // twice the frequency, half the beam
      {3.0, 4.0, 1.748789338},       // a C-band dish: 70 * 0.0749481145 / 3
      {100.0, 100.0, 0.0020985472},  // the largest inputs
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.diameterM << " m, " << c.frequencyGHz << " GHz");
    EXPECT_NEAR(BeamwidthDeg(c.diameterM, c.frequencyGHz), c.beamwidthDeg, 1e-9);
  }
  EXPECT_DOUBLE_EQ(WavelengthM(11.7), 299792458.0 / 11.7e9);
}

// A dish narrower than its wavelength forms no beam: its beamwidth is not
// computable, whatever 70 lambda / D would give, and says why.
TEST(SkyBeam, ADishNarrowerThanTheWavelengthHasNoBeam) {
  struct Case {
    double diameterM, frequencyGHz;
    const char* problem;  // empty: the beam is the rule's
  };
  // clang-format off
  const Case cases[] = {
      {1.2, 11.7, ""},
      {0.0257, 11.7, ""},  // just wider than 25.62 mm: 69.8 degrees
      {0.0256, 11.7, "the dish of 0.0256 m is narrower than the wavelength, 25.6 mm at 11.7 GHz, and forms no beam"},
      {1e-300, 11.7, "the dish of 1e-300 m is narrower than the wavelength, 25.6 mm at 11.7 GHz, and forms no beam"},
      {0.2, 1.0, "the dish of 0.2 m is narrower than the wavelength, 300 mm at 1 GHz, and forms no beam"},
      {100, 1e-300, "the dish of 100 m is narrower than the wavelength, 3e+302 mm at 1e-300 GHz, and forms no beam"},
      {0, 11.7, "the dish has no diameter and frequency to compute a beam from"},
      {1.2, 0, "the dish has no diameter and frequency to compute a beam from"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.diameterM << " m, " << c.frequencyGHz << " GHz");
    const Beam beam = BeamOf(c.diameterM, c.frequencyGHz);
    EXPECT_EQ(beam.problem, c.problem);
    if (beam.problem.empty()) {
      EXPECT_DOUBLE_EQ(beam.widthDeg, BeamwidthDeg(c.diameterM, c.frequencyGHz));
      EXPECT_LE(beam.widthDeg, 70.0);
    }
  }
}

// 12 (x / theta)^2 and its inverse: 3 dB at half the beamwidth, 1 dB at
// theta / sqrt(12), 12 dB at the full beamwidth.
TEST(SkyBeam, PointingLossAndItsInverse) {
  const double theta = 1.494691742;
  struct Case {
    double offAxisDeg, lossDb;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0},
      {theta / 2, 3},
      {theta / std::sqrt(12.0), 1},
      {theta, 12},
      {0.1, 12 * (0.1 / theta) * (0.1 / theta)},
      {-theta / 2, 3},  // the side does not matter
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offAxisDeg);
    EXPECT_NEAR(PointingLossDb(c.offAxisDeg, theta), c.lossDb, 1e-12);
    if (c.offAxisDeg >= 0) {
      EXPECT_NEAR(OffAxisForLossDeg(c.lossDb, theta), c.offAxisDeg, 1e-12);
    }
  }
  EXPECT_NEAR(OffAxisForLossDeg(1, theta), 0.431480, 1e-6);  // theta * sqrt(1/12)
  EXPECT_EQ(OffAxisForLossDeg(-2, theta), 0);
}

// Bad input is refused with a message that says what is accepted, and a
// refused value is never handed on as a number to show.
TEST(SkyBeam, InputsAreCheckedWithClearMessages) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::string dRange = "The dish diameter must be above 0 and at most 100 m.";
  const std::string dWord = "The dish diameter is no number: it must be above 0 and at most 100 m.";
  const std::string fRange = "The downlink frequency must be above 0 and at most 100 GHz.";
  const std::string fWord =
      "The downlink frequency is no number: it must be above 0 and at most 100 GHz.";
  struct Case {
    double value;
    std::string diameter, frequency;
  };
  // clang-format off
  const Case cases[] = {
      {1.2, "", ""},          {100, "", ""},          {1e-9, "", ""},
      {0, dRange, fRange},    {-1.2, dRange, fRange}, {100.0000001, dRange, fRange},
      {-0.0, dRange, fRange}, {nan, dWord, fWord},    {inf, dWord, fWord},
      {-inf, dWord, fWord},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(DiameterError(c.value), c.diameter);
    EXPECT_EQ(FrequencyError(c.value), c.frequency);
  }
}

TEST(SkyBeam, FieldTextIsReadAndChecked) {
  struct Case {
    const char* text;
    double value;  // when accepted
    bool accepted;
    const char* diameterError;
  };
  // clang-format off
  const Case cases[] = {
      {"1.2", 1.2, true, ""},
      {"  0.75 ", 0.75, true, ""},
      {"1E2", 100, true, ""},
      {"1,2", 1.2, true, ""},
      {" 0,75", 0.75, true, ""},
      {"1,200", 0, false, "The dish diameter \"1,200\" may be 1.2 or 1200: type 1.2 or 1200 m."},
      {"1,", 0, false, "The dish diameter is no number: it must be above 0 and at most 100 m."},
      {"0", 0, false, "The dish diameter must be above 0 and at most 100 m."},
      {"-3", 0, false, "The dish diameter must be above 0 and at most 100 m."},
      {"120", 0, false, "The dish diameter must be above 0 and at most 100 m."},
      {"", 0, false, "The dish diameter is no number: it must be above 0 and at most 100 m."},
      {"abc", 0, false, "The dish diameter is no number: it must be above 0 and at most 100 m."},
      {"1.2 m", 0, false, "The dish diameter is no number: it must be above 0 and at most 100 m."},
      {"nan", 0, false, "The dish diameter is no number: it must be above 0 and at most 100 m."},
      {"inf", 0, false, "The dish diameter is no number: it must be above 0 and at most 100 m."},
      {"1e999", 0, false, "The dish diameter is no number: it must be above 0 and at most 100 m."},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DishInput d = ReadDiameter(c.text);
    EXPECT_EQ(d.error, c.diameterError);
    EXPECT_EQ(d.value, c.value);
    EXPECT_FALSE(skarvel::test::HoldsNoNumberWord(d.error));
    const DishInput f = ReadFrequency(c.text);
    EXPECT_EQ(f.error.empty(), c.accepted);
    if (!c.accepted) {
      EXPECT_NE(f.error.find("downlink frequency"), std::string::npos);
    }
    if (!c.accepted) {
      EXPECT_NE(f.error.find("GHz"), std::string::npos);
    }
  }
  EXPECT_EQ(ReadFrequency("11.7").value, 11.7);
}

}  // namespace
}  // namespace skarvel::sky
